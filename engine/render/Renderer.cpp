/*
 * Writes a buffer of RGBA pixels to a PNG file through a temporary SDL surface.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::render {

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The surface borrows the pixels of `rgba` instead of copying them, so freeing it leaves the
  // vector intact.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine::render
