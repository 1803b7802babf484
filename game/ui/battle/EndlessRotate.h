// Turns its object about the world's vertical axis, rotateY degrees per second of game time.
#pragma once

#include "engine/core/Component.h"

class EndlessRotate : public engine::Behaviour {
 public:
  float rotateY = 30.0f;
  void Update() override;
};
