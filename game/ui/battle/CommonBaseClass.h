// Base of panels shown and hidden through the fade group on their object.
#pragma once

#include "engine/core/Component.h"

class CommonBaseClass : public engine::Behaviour {
 public:
  // Shown: opaque, interactable and catching touches. Hidden: transparent, letting touches through.
  void CanvasGroupEnable(bool enable);
};
