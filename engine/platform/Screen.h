// The drawable surface: its size in pixels and the safe area (the part not covered by notches or
// rounded corners), both with the origin at the top left.
#pragma once

#include "engine/core/Math.h"

namespace engine::platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct Screen {
  int width = 1280;
  int height = 720;
  Rect safeArea{0, 0, 1280, 720};
  // Target frame rate asked for by the game (the desktop runner caps its loop to it).
  int targetFrameRate = 60;

  static Screen& Get();
  // Sets the size; the safe area becomes the whole screen unless a notch is simulated.
  void Resize(int w, int h);
  // Simulates a notch: `inset` pixels taken off the left edge (landscape phone).
  void SimulateNotch(float inset);

 private:
  float notch_ = 0;
};

}  // namespace engine::platform
