#version 300 es
precision highp float;
in vec4 vBase;
in vec4 vSun;
in vec3 vShadow;
in vec3 vView;
uniform vec3 uFogColor;
uniform vec2 uFogLine;  // fog = clamp(distance * x + y, 0, 1); (0, 0) without fog
out vec4 outColor;
#ifdef SHADOWS
#include "shadow_lookup.glsl"
#endif
void main() {
#ifdef SHADOWS
  vec3 c = vBase.rgb + vSun.rgb * (1.0 - vSun.w * (1.0 - ShadowAt(vShadow)));
#else
  vec3 c = vBase.rgb + vSun.rgb;
#endif
  c = mix(c, uFogColor, clamp(length(vView) * uFogLine.x + uFogLine.y, 0.0, 1.0));
  outColor = vec4(c, vBase.a);
}
