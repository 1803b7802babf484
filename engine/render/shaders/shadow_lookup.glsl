// The shadow map's test at `p` (texture coordinates and depth): 1 lit, 0 in shadow, lit outside
// the map. One filtered comparison (the four nearest texels): on software GL the shadow's cost is
// the number of shadow-sampler reads per pixel, and one keeps a soft edge at the map's resolution.
uniform highp sampler2DShadow uShadowMap;
float ShadowAt(vec3 p) {
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
}
