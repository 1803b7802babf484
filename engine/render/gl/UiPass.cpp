// The UI over everything: the UI system's draw list in screen pixels, its pictures taken from the
// UI's texture arrays where they fit, its batches that follow each other and agree on a texture
// in one draw call.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace engine::render::gl {

// The texture a batch needs of its own; a picture in the arrays needs none, and its vertices learn
// where it lies.
GlRenderer::UiBatchTexture GlRenderer::UiBatchTextureOf(const ui::DrawList& list, const ui::DrawBatch& b) {
  if (b.texture == ui::TextureKind::White) return {};
  if (b.texture == ui::TextureKind::FontAtlas) {
    const GLuint page = AtlasTexture(b.textureId);
    return {page != 0, page};
  }
  const ui::SpriteImage* image = ui::FindSprite(b.textureId);
  if (!image) return {false, 0};
  const std::optional<AtlasPlace> place = uiAtlas_.Sprite(*image);
  if (!place) {
    const GLuint own = SpriteTexture(b.textureId);
    return {own != 0, own};
  }
  const Vec4 packed = place->Packed();
  for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount && i < list.indices.size(); ++i)
    if (list.indices[i] < uiVertices_.size()) uiVertices_[list.indices[i]].place = packed;
  return {};
}

void GlRenderer::BindUiGeometry(const std::vector<uint32_t>& indices) {
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, place)));
}

void GlRenderer::DrawUiPass(World& world, int width, int height) {
  const ui::DrawList* list = ui::CurrentDrawList(world);
  if (!list || list->indices.empty()) return;
  uiVertices_.clear();
  for (const ui::DrawVertex& v : list->vertices) uiVertices_.push_back({Vec3(v.position, 0.0f), v.uv, v.color});
  uiTextures_.assign(list->batches.size(), {});
  for (size_t k = 0; k < list->batches.size(); ++k) {
    const ui::DrawBatch& b = list->batches[k];
    if (b.texture != ui::TextureKind::White) {
      uiTextures_[k] = UiBatchTextureOf(*list, b);
      continue;
    }
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount && i < list->indices.size(); ++i)
      if (list->indices[i] < uiVertices_.size()) uiVertices_[list->indices[i]].uv = kPlainUv;
  }
  const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui_);
  glUniformMatrix4fv(Uniform(ui_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(ortho));
  BindUiGeometry(list->indices);
  // The arrays are bound after every picture found its place: one that grew is a new texture.
  for (int c = 0; c < UiAtlas::kClasses; ++c) {
    glActiveTexture(GL_TEXTURE1 + c);
    glBindTexture(GL_TEXTURE_2D_ARRAY, uiAtlas_.texture(c));
  }
  glActiveTexture(GL_TEXTURE0);
  // Runs of batches that follow each other in the index list and agree on a texture (those that
  // need none agree with any) are drawn in one call.
  GLuint runTexture = 0;  // 0 while no batch of the run needs a texture of its own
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
    const UiBatchTexture& t = uiTextures_[k];
    if (b.indexCount == 0 || !t.there) continue;
    const bool joins =
        runCount > 0 && b.firstIndex == runFirst + runCount && (!t.texture || !runTexture || t.texture == runTexture);
    if (!joins) {
      flush();
      runFirst = b.firstIndex;
    }
    runCount += b.indexCount;
    if (t.texture) runTexture = t.texture;
  }
  flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::render::gl
