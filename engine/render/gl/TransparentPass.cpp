// Transparent meshes, back to front (CameraView.cpp sorted them), blended over what is drawn
// without writing depth.
#include "engine/render/gl/GlRenderer.h"

namespace engine::render::gl {

void GlRenderer::DrawTransparentPass(bool shadows) {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(transparentBatches_, false, shadows);
}

}  // namespace engine::render::gl
