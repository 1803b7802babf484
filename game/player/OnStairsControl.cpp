/*
 * Sets the rigid body's drag every frame from what the object is touching. Collision events add
 * and remove build objects in m_hitObjects, onStairs says whether that list holds anything, and
 * Update writes the result of WantedDrag to the body.
 */
#include "game/player/OnStairsControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Input.h"
#include "game/player/PlayerMoveController.h"

void OnStairsControl::Start() {
  playerRb = gameObject().GetComponent<engine::Rigidbody>();
  playerAnim = gameObject().GetComponentInChildren<engine::Animator>(true);
  E_PMC = gameObject().GetComponent<PlayerMoveController>();
  // Objects without a PlayerMoveController have no jump state, so WantedDrag gives them the full
  // onStairsDrug at rest.
  PmcFlg = E_PMC.get() != nullptr;
}

void OnStairsControl::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) ContactBegin(*collision.gameObject);
}

void OnStairsControl::OnCollisionExit(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("BuildObj")) BuildObjRemove(collision.gameObject);
}

void OnStairsControl::ContactBegin(engine::GameObject& other) {
  if (!other.CompareTag("BuildObj")) return;
  m_hitObjects.emplace_back(&other);
  onStairs = true;
}

void OnStairsControl::BuildObjRemove(engine::GameObject* buildObj) {
  // Walks backwards so that an erase does not shift entries still to be checked. It removes every
  // entry for the object, duplicates included, and references whose object is gone; onStairs is
  // recomputed only afterwards.
  for (int i = static_cast<int>(m_hitObjects.size()) - 1; i >= 0; --i)
    if (m_hitObjects[i].get() == buildObj || !m_hitObjects[i]) m_hitObjects.erase(m_hitObjects.begin() + i);
  CheckOnStairs();
}

float OnStairsControl::WantedDrag() const {
  // The keyboard axes of the desktop; a touch screen has none.
  const engine::ui::Input input(world());
  const bool keys = input.GetKey("w") || input.GetKey("a") || input.GetKey("s") || input.GetKey("d") ||
                    input.GetKey("up") || input.GetKey("down") || input.GetKey("left") || input.GetKey("right");
  // A held movement key restores the normal drag of 1, since 10 would slow walking on steps.
  if (onStairs && !keys) {
    const PlayerMoveController* pmc = E_PMC.get();
    return PmcFlg && pmc && pmc->JumpingFlg ? 0.0f : onStairsDrug;
  }
  return 1.0f;
}

void OnStairsControl::Update() {
  if (auto* rb = playerRb.get()) rb->drag = WantedDrag();
}
