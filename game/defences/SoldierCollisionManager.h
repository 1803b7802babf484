// Hits on a soldier: enemy missiles hurt it; the hero's sword and friendly arrows only spark.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SoldierController;

class SoldierCollisionManager : public engine::Behaviour {
 public:
  engine::Ref<SoldierController> E_SC;
  std::string AttackEffect = "Prefab/HitEffect";

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void TriggerBegin(engine::GameObject& other, engine::Vec3 otherBoundsClosest);
};
