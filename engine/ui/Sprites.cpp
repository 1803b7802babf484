/*
 * Keeps pictures as tightly packed RGBA in one registry for the process, found by name or by id.
 * Load decodes an asset and hands its pixels to Register under its path, so files and pictures
 * made in code share one set of names.
 */
#include "engine/ui/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AssetReader.h"

namespace engine::ui {

namespace {
struct Registry {
  // Held by pointer so that a SpriteImage handed out by Get stays where it is when the vector
  // grows.
  std::vector<std::unique_ptr<SpriteImage>> images;  // id - 1
  std::map<std::string, int, std::less<>> byName;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

int Sprites::Register(std::string_view name, int width, int height, std::vector<uint8_t> rgba) {
  // The width is widened before multiplying, so a large picture does not overflow int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    LogError(LogCategory::Render, "sprite '{}': {}x{} does not match {} bytes of RGBA", name, width, height,
             rgba.size());
    return 0;
  }
  Registry& r = Reg();
  SpriteImage* img = nullptr;
  if (auto it = r.byName.find(name); it != r.byName.end()) {
    img = r.images[it->second - 1].get();
  } else {
    r.images.push_back(std::make_unique<SpriteImage>());
    img = r.images.back().get();
    // Taken after the push, so the first picture gets id 1 and 0 stays free to mean none.
    img->id = static_cast<int>(r.images.size());
    r.byName.emplace(std::string(name), img->id);
  }
  img->width = width;
  img->height = height;
  img->rgba = std::move(rgba);
  ++img->version;
  return img->id;
}

int Sprites::Load(std::string_view path) {
  if (int id = Find(path)) return id;
  std::string error;
  SDL_RWops* rw = platform::OpenAsset(path, &error);
  if (!rw) {
    LogError(LogCategory::Render, "cannot load picture: {}", error);
    return 0;
  }
  // The 1 makes SDL_image close the stream, on failure as well.
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) {
    LogError(LogCategory::Render, "cannot load picture '{}': {}", path, IMG_GetError());
    return 0;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return 0;
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface may pad its rows: pitch is the distance between rows in
  // memory, while the registry expects exactly width * 4 bytes for each.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  const int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  return Register(path, w, h, std::move(px));
}

int Sprites::Find(std::string_view nameOrPath) {
  auto& m = Reg().byName;
  auto it = m.find(nameOrPath);
  return it == m.end() ? 0 : it->second;
}

const SpriteImage* Sprites::Get(int id) {
  auto& v = Reg().images;
  if (id <= 0 || id > static_cast<int>(v.size())) return nullptr;
  return v[id - 1].get();
}

}  // namespace engine::ui
