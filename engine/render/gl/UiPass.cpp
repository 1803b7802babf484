// The UI over everything: the UI system's draw list in screen pixels, its batches that follow
// each other and agree on a texture in one draw call.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine::render::gl {

void GlRenderer::DrawUiPass(World& world, int width, int height) {
  const ui::DrawList* list = ui::CurrentDrawList(world);
  if (!list || list->indices.empty()) return;
  BillboardBuffer& buf = ui_;
  buf.Clear();
  for (const ui::DrawVertex& v : list->vertices) buf.vertices.push_back({Vec3(v.position, 0.0f), v.uv, v.color});
  // Plain batches take the plain mark, so that they join the textured batches next to them.
  for (const ui::DrawBatch& b : list->batches)
    if (b.texture == ui::TextureKind::White)
      for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount && i < list->indices.size(); ++i)
        if (list->indices[i] < buf.vertices.size()) buf.vertices[list->indices[i]].uv = kPlainUv;
  const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(sprite_);
  glUniformMatrix4fv(Uniform(sprite_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(ortho));
  glUniform1i(Uniform(sprite_, "uTex"), 0);
  BindSpriteGeometry(buf.vertices, list->indices);
  glActiveTexture(GL_TEXTURE0);
  GLuint runTexture = 0;  // 0 while the run is plain so far
  uint32_t runFirst = 0, runCount = 0;
  auto flush = [&] {
    if (runCount == 0) return;
    glBindTexture(GL_TEXTURE_2D, runTexture ? runTexture : white_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(runFirst) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    ++stats_.uiDrawCalls;
    stats_.triangles += static_cast<int>(runCount / 3);
    runCount = 0;
    runTexture = 0;
  };
  for (const ui::DrawBatch& b : list->batches) {
    if (b.indexCount == 0) continue;
    GLuint tex = 0;
    if (b.texture == ui::TextureKind::FontAtlas)
      tex = AtlasTexture(b.textureId);
    else if (b.texture == ui::TextureKind::Sprite)
      tex = SpriteTexture(b.textureId);
    if (b.texture != ui::TextureKind::White && !tex) continue;  // a picture that is not there
    const bool joins =
        runCount > 0 && b.firstIndex == runFirst + runCount && (!tex || !runTexture || tex == runTexture);
    if (!joins) {
      flush();
      runFirst = b.firstIndex;
    }
    runCount += b.indexCount;
    if (tex) runTexture = tex;
  }
  flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::render::gl
