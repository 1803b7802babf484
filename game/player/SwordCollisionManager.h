// On each weapon model: remembers whether the current swing touched an enemy.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SwordCollisionManager : public engine::Behaviour {
 public:
  bool hitFlg = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void TriggerBegin(engine::GameObject& other) {
    if (other.CompareTag("Enemy")) hitFlg = true;
  }
};
