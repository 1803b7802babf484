// Drag of a hero or soldier standing on build objects: high while resting on them so that it does
// not slide off steps, none while the hero jumps against them, normal elsewhere.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Animator;
}  // namespace engine
class PlayerMoveController;

class OnStairsControl : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> playerRb;
  engine::Ref<engine::Animator> playerAnim;
  float onStairsDrug = 10.0f;
  bool onStairs = false;
  engine::Ref<PlayerMoveController> E_PMC;
  bool PmcFlg = false;
  std::vector<engine::Ref<engine::GameObject>> m_hitObjects;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void ContactBegin(engine::GameObject& other);
  void BuildObjRemove(engine::GameObject* buildObj);
  void CheckOnStairs() { onStairs = !m_hitObjects.empty(); }
  // The drag this frame asks for.
  float WantedDrag() const;
};
