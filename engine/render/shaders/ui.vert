#version 300 es
// The UI in screen pixels (`uViewProj` maps them), with where each vertex's picture lies.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aPlace;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vPlace;
void main() {
  vUv = aUv;
  vColor = aColor;
  vPlace = aPlace;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
