// Shows a button only while its object is within 2 units of the egg.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ActionBtnDispController : public engine::Behaviour {
 public:
  static constexpr float kShowDistance = 2.0f;
  static constexpr const char* kReleaseBtnName = "EnemyReleaseBtn";

  engine::Ref<engine::GameObject> LifeObj;
  engine::Ref<engine::GameObject> EnemyReleaseBtn;
  bool DispFlg = false;

  void Start() override;
  void Update() override;
};
