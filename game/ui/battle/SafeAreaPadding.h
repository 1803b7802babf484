// Keeps its rectangle on the screen's safe area, refitting whenever the orientation changes (every
// frame on a device that reports no orientation, as the desktop).
#pragma once

#include "engine/core/Component.h"

class SafeAreaPadding : public engine::Behaviour {
 public:
  // The orientation seen last; the desktop reports none, so it is never set.
  int postOrientation = -1;

  void Update() override;
};
