#version 300 es
// The sky: its vertices' colours, nothing else.
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
