// Placeholder until the UI module lands; replaced by the SDL_ttf implementation.
#include "engine/ui/Font.h"

namespace engine::ui {
Fonts& Fonts::Instance() {
  static Fonts f;
  return f;
}
bool Fonts::available() const { return false; }
TextLayout Fonts::Layout(std::string_view, const TextLayoutOptions&) { return {}; }
int Fonts::pageCount() const { return 0; }
const AtlasPage& Fonts::page(int) const {
  static AtlasPage empty;
  return empty;
}
}  // namespace engine::ui
