// The swing window of the hero's attack animation: the weapon's collider is on only between
// Attack1Start and Attack1End; a swing that hit nothing releases the strikes of treasures 12, 13.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class BoxCollider;
namespace render {
class TrailRenderer;
}
}  // namespace engine
class SwordCollisionManager;

class SwordAttack : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> SwordObj;
  engine::Ref<engine::BoxCollider> swordCollider;
  engine::Ref<SwordCollisionManager> E_SCM;
  engine::Ref<engine::render::TrailRenderer> SwordTrail;
  std::string SwordWave = "Prefab/SwordWave";

  void Start() override;
  void SetWeapon(engine::GameObject* argObj);
  void SetTrail(engine::render::TrailRenderer* trail);
  void Attack1Start();
  void Attack1End();
  void Hit() {}
};
