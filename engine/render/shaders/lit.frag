#version 300 es
// Light worked out per pixel, for meshes with smooth normals.
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
in vec3 vWorld;
flat in vec2 vParams;
#include "light.glsl"
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 outColor;
#ifdef SHADOWS
#include "shadow_lookup.glsl"
#endif
void main() {
  vec3 c = vColor.rgb;
  if (vParams.x < 0.5) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
#ifdef SHADOWS
    // Software GL runs both sides of a branch, so a frame without shadows uses the program
    // built without them.
    if (ndl > 0.0 && vParams.y > 0.5) lit = mix(1.0 - uShadowStrength, 1.0, ShadowAt(vShadow.xyz / vShadow.w * 0.5 + 0.5));
#endif
    // Hemisphere light: faces turned up catch the sky, faces turned down the ground.
    vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    c *= ambient + uLightColor * (ndl * lit);
  }
  if (uFog.y > uFog.x) {
    float f = clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  outColor = vec4(c, vColor.a);
}
