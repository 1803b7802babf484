// The sky: a vertical gradient on the far plane, drawn after the opaque meshes so that it costs
// only the pixels that show it.
#include "engine/render/gl/GlRenderer.h"

namespace engine::render::gl {

Vec3 GlRenderer::HorizonColor(Vec3 background) { return glm::mix(background, Vec3(1.0f), 0.15f); }

void GlRenderer::DrawSkyPass(Vec3 background) {
  // Deeper blue overhead, a paler background colour at the bottom.
  const Vec4 top(glm::mix(background, Vec3(0.30f, 0.55f, 0.88f), 0.45f), 1.0f);
  const Vec4 bottom(HorizonColor(background), 1.0f);
  BillboardBuffer& buf = sky_;
  buf.Clear();
  // On the far plane, where the depth test lets it through only what nothing covers.
  buf.AddQuad({{-1, -1, 1}, {0, 0}, bottom}, {{1, -1, 1}, {0, 0}, bottom}, {{1, 1, 1}, {0, 0}, top},
              {{-1, 1, 1}, {0, 0}, top});
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawSprites(buf, white_, Mat4(1.0f), plain_);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::render::gl
