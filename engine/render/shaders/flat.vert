#version 300 es
// The light of lit.frag for meshes whose triangles are flat (the three corners of every triangle
// share a normal, as in every mesh the engine builds): the light is then constant over a
// triangle, so the vertices work it out and the pixels only add the shadow and the fog.
#include "mesh_inputs.glsl"
#include "light.glsl"
out vec4 vBase;    // rgb: the colour in shade (all of it when unlit), a: alpha
out vec4 vSun;     // rgb: what the sun adds, w: how much of it a shadow takes away
out vec3 vShadow;  // the shadow map's texture coordinates and depth
out vec3 vView;    // from the eye
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vec3 n = normalize(WorldNormal(m));
  vec4 color = aColor * iColor;
  if (iParams.x < 0.5) {
    float ndl = max(dot(n, -uLightDir), 0.0);
    vBase = vec4(color.rgb * mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y), color.a);
    vSun = vec4(color.rgb * uLightColor * ndl, iParams.y > 0.5 ? uShadowStrength : 0.0);
  } else {
    vBase = color;
    vSun = vec4(0.0);
  }
  vShadow = (uLightViewProj * vec4(w.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
  vView = w.xyz - uEye;
  gl_Position = uViewProj * w;
}
