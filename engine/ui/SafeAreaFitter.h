// Fits a rectangle to the screen's safe area (the part no notch or rounded corner covers) by
// setting its anchors to the safe area in screen fractions; it follows later changes of the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Screen.h"

namespace engine::ui {

class SafeAreaFitter : public Behaviour {
 public:
  // Sets the anchors now (also done at creation and whenever the safe area changes).
  void Apply();
  void Awake() override { Apply(); }
  void LateUpdate() override;

 private:
  platform::Rect applied_{-1, -1, -1, -1};
  int w_ = -1, h_ = -1;
};

}  // namespace engine::ui
