// Fits its rectangle to the screen's safe area once, when created.
#pragma once

#include "engine/core/Component.h"

class SafeAreaAjaster : public engine::Behaviour {
 public:
  void Awake() override;
};
