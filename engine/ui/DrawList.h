// What the UI asks the renderer to draw this frame: textured, coloured triangles in screen pixels
// (origin top left, y down), in back-to-front order, grouped into batches by texture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

enum class TextureKind { White, FontAtlas, Sprite };

struct DrawVertex {
  Vec2 position;
  Vec2 uv;
  Vec4 color;
};

struct DrawBatch {
  TextureKind texture = TextureKind::White;
  int textureId = 0;  // atlas page index or sprite id
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct DrawList {
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawBatch> batches;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

// RGBA pictures the UI shows (icons, faces): loaded from PNG files under assets/ or made in code.
struct SpriteImage {
  int id = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 0;
};

}  // namespace engine::ui
