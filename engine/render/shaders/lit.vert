#version 300 es
#include "mesh_inputs.glsl"
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec3 vWorld;
flat out vec2 vParams;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vNormal = WorldNormal(m);
  vColor = aColor * iColor;
  vParams = iParams.xy;
  vWorld = w.xyz;
  vShadow = uLightViewProj * vec4(w.xyz + normalize(vNormal) * uNormalOffset, 1.0);
  gl_Position = uViewProj * w;
}
