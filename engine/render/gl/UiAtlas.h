// One texture for the UI's glyphs and pictures, so that the UI draws in a handful of calls
// instead of one per picture: the font's first atlas page in its top-left quarter (at half scale
// in uv, which maps every glyph's texels exactly), the pictures packed in shelves around it, each
// with a border of its own edge texels so that filtering at its rim reads what a clamped texture
// of its own would. Pictures too large for it keep a texture of their own.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {
struct AtlasPage;
struct SpriteImage;
}  // namespace engine::ui

namespace engine::render::gl {

// uv in the atlas = uv in the picture * scale + offset.
struct AtlasPlace {
  Vec2 scale{1.0f};
  Vec2 offset{0.0f};
  Vec2 Map(Vec2 uv) const { return uv * scale + offset; }
};

class UiAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kFontPageSize = 1024;  // the font's pages (engine/ui/Font.cpp)

  UiAtlas() = default;
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;
  ~UiAtlas();

  GLuint texture() const { return texture_; }
  // The font's first page, copied in when its version moved; nothing for a page of another size.
  std::optional<AtlasPlace> FontPage(const ui::AtlasPage& page);
  // Picture `image`, placed on first sight and copied again when its version moved.
  std::optional<AtlasPlace> Sprite(const ui::SpriteImage& image);

 private:
  struct Slot {
    int x = 0, y = 0, w = 0, h = 0;  // the picture's texels, inside its border
    uint64_t version = 0;
  };
  struct Shelf {
    int x = 0, y = 0, height = 0;
  };
  void Create();
  std::optional<Slot> Allocate(int w, int h);
  void Upload(const Slot& slot, const ui::SpriteImage& image);
  AtlasPlace PlaceOf(const Slot& slot) const;

  GLuint texture_ = 0;
  uint64_t fontVersion_ = 0;
  bool fontUploaded_ = false;
  std::map<int, Slot> slots_;  // by picture id
  std::vector<Shelf> shelves_;
  std::vector<uint8_t> staging_;
};

}  // namespace engine::render::gl
