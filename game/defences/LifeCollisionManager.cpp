/*
 * Turns a missile's entry into the egg's trigger into a life change on the run controller, which
 * does the clamping and the game over.
 */
#include "game/defences/LifeCollisionManager.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/CheckedNumbers.h"
#include "game/battle/GameManager.h"
#include "game/player/ArrowMove.h"

void LifeCollisionManager::Awake() {
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void LifeCollisionManager::OnTriggerEnter(engine::Collider& other) { TriggerBegin(other.gameObject()); }

void LifeCollisionManager::TriggerBegin(engine::GameObject& other) {
  if (!other.CompareTag("Missile")) return;
  const auto* missile = other.GetComponent<ArrowMove>();
  if (!missile || missile->ArrowKbn != 1) return;
  // Looked up again in case the controller was not there yet at Awake.
  if (!E_GM)
    if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
  // updateBaseLife takes a signed change, so a mstAtk of 12 is passed as -12.
  if (GameManager* gm = E_GM.get())
    gm->updateBaseLife(engine::platform::CheckedInt(-static_cast<double>(missile->mstAtk)));
}
