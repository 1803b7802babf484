#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
  // uv below -1 marks a plain quad: it shares a draw with the textured ones around it.
  vec4 t = texture(uTex, vUv);
  if (vUv.x < -1.0) t = vec4(1.0);
  vec4 c = t * vColor;
  if (c.a < 0.004) discard;
  outColor = c;
}
