// The UI over everything: the UI system's draw list in screen pixels, its glyphs and pictures
// taken from the UI atlas where they fit, its batches that follow each other and agree on a
// texture in one draw call.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace engine::render::gl {

// The texture of a batch that is not plain (0 when its picture is not there), its uv moved into
// the UI atlas when it lies there.
GLuint GlRenderer::UiBatchTexture(const ui::DrawList& list, const ui::DrawBatch& b) {
  std::optional<AtlasPlace> place;
  GLuint texture = 0;
  if (b.texture == ui::TextureKind::FontAtlas) {
    auto& fonts = ui::Fonts::Instance();
    if (b.textureId == 0 && fonts.pageCount() > 0) place = uiAtlas_.FontPage(fonts.page(0));
    texture = place ? uiAtlas_.texture() : AtlasTexture(b.textureId);
  } else if (b.texture == ui::TextureKind::Sprite) {
    if (const ui::SpriteImage* image = ui::FindSprite(b.textureId)) place = uiAtlas_.Sprite(*image);
    texture = place ? uiAtlas_.texture() : SpriteTexture(b.textureId);
  }
  if (!place) return texture;
  // A batch's vertices follow each other: the painter adds them with its triangles.
  uint32_t first = UINT32_MAX, last = 0;
  for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount && i < list.indices.size(); ++i) {
    first = std::min(first, list.indices[i]);
    last = std::max(last, list.indices[i]);
  }
  for (uint32_t v = first; v <= last && v < ui_.vertices.size(); ++v)
    ui_.vertices[v].uv = place->Map(ui_.vertices[v].uv);
  return texture;
}

void GlRenderer::DrawUiPass(World& world, int width, int height) {
  const ui::DrawList* list = ui::CurrentDrawList(world);
  if (!list || list->indices.empty()) return;
  BillboardBuffer& buf = ui_;
  buf.Clear();
  for (const ui::DrawVertex& v : list->vertices) buf.vertices.push_back({Vec3(v.position, 0.0f), v.uv, v.color});
  uiTextures_.assign(list->batches.size(), 0);
  for (size_t k = 0; k < list->batches.size(); ++k) {
    const ui::DrawBatch& b = list->batches[k];
    if (b.texture != ui::TextureKind::White) {
      uiTextures_[k] = UiBatchTexture(*list, b);
      continue;
    }
    // Plain batches take the plain mark, so that they join the textured batches next to them.
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount && i < list->indices.size(); ++i)
      if (list->indices[i] < buf.vertices.size()) buf.vertices[list->indices[i]].uv = kPlainUv;
  }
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
  // Runs of batches that follow each other in the index list and agree on a texture (plain
  // ones agree with any) are drawn in one call.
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
  for (size_t k = 0; k < list->batches.size(); ++k) {
    const ui::DrawBatch& b = list->batches[k];
    if (b.indexCount == 0) continue;
    const GLuint tex = uiTextures_[k];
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
