/*
 * Holds the one shared screen and recomputes its safe area when the size or notch is set.
 */
#include "engine/platform/Screen.h"

namespace engine::platform {

Screen& Screen::Get() {
  static Screen s;
  return s;
}

void Screen::Resize(int w, int h) {
  width = w;
  height = h;
  // With a notch of 80, 1280 x 720 gives x = 80 and width 1200.
  safeArea = {notch_, 0, static_cast<float>(w) - notch_, static_cast<float>(h)};
}

void Screen::SimulateNotch(float inset) {
  notch_ = inset;
  Resize(width, height);
}

}  // namespace engine::platform
