// Lifetime of an effect object: destroys it once it has lived LifeTime seconds.
#pragma once

#include "engine/core/Component.h"

class EffectController : public engine::Behaviour {
 public:
  float LifeTime = 1.0f;
  float TimeCnt = 0;

  void Start() override { TimeCnt = 0; }
  void Update() override;
};
