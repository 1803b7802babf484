// The egg's jewels: their material shows the difficulty level of the run; they fade with the
// egg at a clear and hide with it at game over.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class EggColorController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> EggJewels;
  std::vector<engine::render::Material> JewelColor;  // one per difficulty level
  int EggTypeNo = 0;

  void Start() override { UpdateEggColor(0); }
  void UpdateEggColor(int argType);
  void EggJewelFadeOut(float time);
  void EggJewelSetActive(bool activeFlg);
};
