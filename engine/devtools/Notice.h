// A short line at the bottom of the screen that goes away by itself after a few seconds of real
// time (so it also goes away while the game is paused).
#pragma once

#include <string>

#include "engine/devtools/OverlayCanvas.h"

namespace engine::devtools {

class Notice {
 public:
  static constexpr double kSeconds = 2.5;

  explicit Notice(World& world);
  void Show(const std::string& text);
  // Hides the line once its time is up (once a frame).
  void Refresh();
  // The line on screen, empty when none is.
  std::string shownText() const { return plate_.shownText(); }

 private:
  World& world_;
  Plate plate_;
  double until_ = 0.0;
};

}  // namespace engine::devtools
