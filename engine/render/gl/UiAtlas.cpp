/*
 * Places UI pictures in layers of texture arrays and copies them again when they change. Sprite is
 * the way in: ClassOf chooses the array, TakeLayer claims a layer, Grow enlarges a full array and
 * Upload copies the texels. slots_ leads from a picture to its layer and an array's owners lead
 * back, so the two have to change together. Grow replaces the texture, so a name read from
 * texture() may be dead after a later Sprite call.
 */
#include "engine/render/gl/UiAtlas.h"

#include <algorithm>

#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine::render::gl {

namespace {
int LayerWidth(int sizeClass) { return UiAtlas::kLayerSizes[static_cast<size_t>(sizeClass)][0]; }
int LayerHeight(int sizeClass) { return UiAtlas::kLayerSizes[static_cast<size_t>(sizeClass)][1]; }
// Upload reads width * height * 4 bytes without checking, so its callers test this first.
bool Whole(const ui::SpriteImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}
}  // namespace

UiAtlas::~UiAtlas() {
  for (Array& a : arrays_)
    if (a.texture) glDeleteTextures(1, &a.texture);
}

// The first fit in list order wins: 200 by 100 gets class 2 (256 by 128), while 100 by 200 is too
// tall for that and gets class 3 (256 by 256).
int UiAtlas::ClassOf(int w, int h) {
  for (int c = 0; c < kClasses; ++c)
    if (w <= LayerWidth(c) && h <= LayerHeight(c)) return c;
  return -1;
}

std::optional<AtlasPlace> UiAtlas::Sprite(const ui::SpriteImage& image) {
  if (!Whole(image)) return std::nullopt;
  auto it = slots_.find(image.id);
  if (it != slots_.end() && (it->second.w != image.width || it->second.h != image.height)) {
    // A picture replaced by one of another size takes a new place.
    arrays_[static_cast<size_t>(it->second.sizeClass)].owners[static_cast<size_t>(it->second.layer)] = -1;
    slots_.erase(it);
    it = slots_.end();
  }
  if (it == slots_.end()) {
    const int sizeClass = ClassOf(image.width, image.height);
    if (sizeClass < 0) return std::nullopt;
    // The slot is added only after this, so if the array grows here, Grow copies just the pictures
    // placed earlier.
    const int layer = TakeLayer(sizeClass, image.id);
    if (layer < 0) return std::nullopt;
    it = slots_.emplace(image.id, Slot{sizeClass, layer, image.width, image.height, 0}).first;
    Upload(it->second, image);
  } else if (it->second.version != image.version) {
    Upload(it->second, image);
  }
  const Slot& s = it->second;
  // A 200 by 100 picture in a 256 by 128 layer has the scale 0.78125 both ways, exact in a float
  // because the divisors are powers of two.
  const Vec2 scale(static_cast<float>(s.w) / static_cast<float>(LayerWidth(s.sizeClass)),
                   static_cast<float>(s.h) / static_cast<float>(LayerHeight(s.sizeClass)));
  return AtlasPlace{scale, s.layer, s.sizeClass};
}

// A free layer of the array, which doubles when it has none (-1 when it may not).
int UiAtlas::TakeLayer(int sizeClass, int id) {
  Array& a = arrays_[static_cast<size_t>(sizeClass)];
  auto free = std::find(a.owners.begin(), a.owners.end(), -1);
  if (free == a.owners.end()) {
    if (!Grow(sizeClass)) return -1;
    // Grow resized owners, which invalidates the old iterator, so the search starts over.
    free = std::find(a.owners.begin(), a.owners.end(), -1);
    if (free == a.owners.end()) return -1;
  }
  *free = id;
  return static_cast<int>(free - a.owners.begin());
}

// A new texture of twice the layers, the pictures copied in again from the UI's own; those the UI
// no longer has (or has at another size) give their layer up. False when the array has as many
// layers as it may.
bool UiAtlas::Grow(int sizeClass) {
  Array& a = arrays_[static_cast<size_t>(sizeClass)];
  if (maxLayers_ == 0) glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers_);
  // An empty array gets 4 layers, then 8, 16 and so on up to the driver's limit. At the limit the
  // call returns before the old texture is touched.
  const size_t layers =
      std::min(std::max<size_t>(4, a.owners.size() * 2), static_cast<size_t>(std::max(maxLayers_, 1)));
  if (layers <= a.owners.size()) return false;
  if (a.texture) glDeleteTextures(1, &a.texture);
  glGenTextures(1, &a.texture);
  glBindTexture(GL_TEXTURE_2D_ARRAY, a.texture);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, LayerWidth(sizeClass), LayerHeight(sizeClass),
               static_cast<GLsizei>(layers), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Layers keep their numbers, so places already handed out stay right for the pictures copied
  // below.
  a.owners.resize(layers, -1);
  for (int& owner : a.owners) {
    if (owner < 0) continue;
    auto it = slots_.find(owner);
    const ui::SpriteImage* image = ui::FindSprite(owner);
    if (it != slots_.end() && image && Whole(*image) && image->width == it->second.w && image->height == it->second.h) {
      Upload(it->second, *image);
      continue;
    }
    // Without its slot, the picture is placed anew if Sprite meets it again.
    if (it != slots_.end()) slots_.erase(it);
    owner = -1;
  }
  return true;
}

void UiAtlas::Upload(Slot& slot, const ui::SpriteImage& image) {
  // A 200 by 100 picture in a 256 by 128 layer is copied as 202 by 102; one 256 wide has no room
  // for a border on that side, and the texture's clamping serves instead.
  const int ow = std::min(slot.w + kBorder, LayerWidth(slot.sizeClass));
  const int oh = std::min(slot.h + kBorder, LayerHeight(slot.sizeClass));
  staging_.resize(static_cast<size_t>(ow) * static_cast<size_t>(oh) * 4);
  for (int y = 0; y < oh; ++y) {
    // Rows past the last repeat it: at height 100, y = 100 and 101 both read row 99.
    const int sy = std::min(y, slot.h - 1);
    for (int x = 0; x < ow; ++x) {
      const int sx = std::min(x, slot.w - 1);
      std::copy_n(&image.rgba[(static_cast<size_t>(sy) * slot.w + sx) * 4], 4,
                  &staging_[(static_cast<size_t>(y) * ow + x) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, arrays_[static_cast<size_t>(slot.sizeClass)].texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The staging rows are packed tightly, which relies on GL_UNPACK_ROW_LENGTH being 0, as
  // MakeTexture leaves it.
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, slot.layer, ow, oh, 1, GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
  slot.version = image.version;
}

}  // namespace engine::render::gl
