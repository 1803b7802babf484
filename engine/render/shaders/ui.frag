#version 300 es
precision mediump float;
precision mediump sampler2DArray;
// uv below -1 marks a plain quad, which shares a draw with the pictures around it.
in highp vec2 vUv;
in vec4 vColor;
// A picture in the UI's arrays: uv scale into its layer, the layer, the array (engine/render/gl/UiAtlas.h);
// an array below 0 means the batch's own texture.
flat in highp vec4 vPlace;
uniform sampler2D uTex;
uniform sampler2DArray uLayers0;
uniform sampler2DArray uLayers1;
uniform sampler2DArray uLayers2;
uniform sampler2DArray uLayers3;
uniform sampler2DArray uLayers4;
uniform sampler2DArray uLayers5;
uniform sampler2DArray uLayers6;
out vec4 outColor;

vec4 Picture() {
  if (vUv.x < -1.0) return vec4(1.0);
  if (vPlace.w < 0.0) return texture(uTex, vUv);
  // Only a power-of-two factor, nothing added: the filter reads what the picture's own texture gives.
  highp vec3 at = vec3(vUv * vPlace.xy, vPlace.z);
  if (vPlace.w < 0.5) return textureLod(uLayers0, at, 0.0);
  if (vPlace.w < 1.5) return textureLod(uLayers1, at, 0.0);
  if (vPlace.w < 2.5) return textureLod(uLayers2, at, 0.0);
  if (vPlace.w < 3.5) return textureLod(uLayers3, at, 0.0);
  if (vPlace.w < 4.5) return textureLod(uLayers4, at, 0.0);
  if (vPlace.w < 5.5) return textureLod(uLayers5, at, 0.0);
  return textureLod(uLayers6, at, 0.0);
}

void main() {
  vec4 c = Picture() * vColor;
  if (c.a < 0.004) discard;
  outColor = c;
}
