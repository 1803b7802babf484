#include "engine/render/gl/UiAtlas.h"

#include <algorithm>

#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"

namespace engine::render::gl {

namespace {
constexpr int kBorder = 2;     // texels of a picture's own edge around it
constexpr int kShelfStep = 8;  // shelf heights are rounded up to this, so that near sizes share one
}  // namespace

UiAtlas::~UiAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void UiAtlas::Create() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::optional<AtlasPlace> UiAtlas::FontPage(const ui::AtlasPage& page) {
  if (page.width != kFontPageSize || page.height != kFontPageSize ||
      page.rgba.size() < static_cast<size_t>(kFontPageSize) * kFontPageSize * 4)
    return std::nullopt;
  if (!texture_) Create();
  if (!fontUploaded_ || fontVersion_ != page.version) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kFontPageSize, kFontPageSize, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
    fontVersion_ = page.version;
    fontUploaded_ = true;
  }
  constexpr float kScale = static_cast<float>(kFontPageSize) / kSize;
  return AtlasPlace{Vec2(kScale), Vec2(0.0f)};
}

std::optional<AtlasPlace> UiAtlas::Sprite(const ui::SpriteImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return std::nullopt;
  if (!texture_) Create();
  auto it = slots_.find(image.id);
  if (it != slots_.end() && (it->second.w != image.width || it->second.h != image.height)) {
    slots_.erase(it);  // a picture replaced by one of another size takes a new place
    it = slots_.end();
  }
  if (it == slots_.end()) {
    const std::optional<Slot> slot = Allocate(image.width, image.height);
    if (!slot) return std::nullopt;
    it = slots_.emplace(image.id, *slot).first;
    Upload(it->second, image);
  } else if (it->second.version != image.version) {
    Upload(it->second, image);
  }
  return PlaceOf(it->second);
}

// Shelves fill the atlas top to bottom; beside the font page they start right of it.
std::optional<UiAtlas::Slot> UiAtlas::Allocate(int w, int h) {
  const int outerW = w + 2 * kBorder, outerH = h + 2 * kBorder;
  for (Shelf& s : shelves_)
    if (outerH <= s.height && s.x + outerW <= kSize) {
      Slot slot{s.x + kBorder, s.y + kBorder, w, h};
      s.x += outerW;
      return slot;
    }
  const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  const int height = (outerH + kShelfStep - 1) / kShelfStep * kShelfStep;
  const int left = top < kFontPageSize ? kFontPageSize : 0;
  if (top + height > kSize || left + outerW > kSize) return std::nullopt;
  shelves_.push_back({left + outerW, top, height});
  return Slot{left + kBorder, top + kBorder, w, h};
}

// The picture with its edge texels repeated `kBorder` times around it.
void UiAtlas::Upload(const Slot& slot, const ui::SpriteImage& image) {
  const int ow = slot.w + 2 * kBorder, oh = slot.h + 2 * kBorder;
  staging_.resize(static_cast<size_t>(ow) * oh * 4);
  for (int y = 0; y < oh; ++y) {
    const int sy = std::clamp(y - kBorder, 0, slot.h - 1);
    for (int x = 0; x < ow; ++x) {
      const int sx = std::clamp(x - kBorder, 0, slot.w - 1);
      std::copy_n(&image.rgba[(static_cast<size_t>(sy) * slot.w + sx) * 4], 4,
                  &staging_[(static_cast<size_t>(y) * ow + x) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - kBorder, slot.y - kBorder, ow, oh, GL_RGBA, GL_UNSIGNED_BYTE,
                  staging_.data());
  slots_[image.id].version = image.version;
}

AtlasPlace UiAtlas::PlaceOf(const Slot& slot) const {
  constexpr float kTexel = 1.0f / kSize;
  return AtlasPlace{Vec2(static_cast<float>(slot.w), static_cast<float>(slot.h)) * kTexel,
                    Vec2(static_cast<float>(slot.x), static_cast<float>(slot.y)) * kTexel};
}

}  // namespace engine::render::gl
