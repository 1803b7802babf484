/*
 * Sorts physics events into plain methods. Triggers go to MissileEnter, which turns a missile hit
 * into lost hp on the BuildObjectController beside it; collisions go to ContactBegin and
 * ContactEnd, which record soldiers and the hero. When the hp runs out, BuildObjectController
 * calls NofCollisionExitOnObj before it destroys the object, and the recorded characters'
 * OnStairsControl is told to drop it.
 */
#include "game/defences/BuildObjCollisionManager.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/defences/BuildObjectController.h"
#include "game/player/ArrowMove.h"
#include "game/player/OnStairsControl.h"
#include "game/rules/CO.h"

void BuildObjCollisionManager::OnTriggerEnter(engine::Collider& other) { MissileEnter(other.gameObject()); }

void BuildObjCollisionManager::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) ContactBegin(*collision.gameObject);
}

void BuildObjCollisionManager::OnCollisionExit(const engine::Collision& collision) {
  if (collision.gameObject) ContactEnd(*collision.gameObject);
}

void BuildObjCollisionManager::MissileEnter(engine::GameObject& other) {
  if (!other.CompareTag("Missile")) return;
  const auto* missile = other.GetComponent<ArrowMove>();
  auto* self = gameObject().GetComponent<BuildObjectController>();
  // Only missiles with ArrowKbn 1 do damage. The IsDestroyed test covers a further hit in the
  // frame in which the object broke, which would otherwise break it again.
  if (!missile || missile->ArrowKbn != 1 || !self || gameObject().IsDestroyed()) return;
  // UpdateHp adds its argument, so damage goes in as a negative number.
  self->UpdateHp(-Const::CO::DamageCalc(missile->Atk, self->Def));
}

void BuildObjCollisionManager::ContactBegin(engine::GameObject& other) {
  if (other.CompareTag("Soldier")) m_hitSoldier.emplace_back(&other);
  if (other.CompareTag("Player")) PlayerTouchFlg = true;
}

void BuildObjCollisionManager::ContactEnd(engine::GameObject& other) {
  if (other.CompareTag("Player")) PlayerTouchFlg = false;
}

void BuildObjCollisionManager::NofCollisionExitOnObj() {
  for (auto& soldier : m_hitSoldier)
    if (engine::GameObject* s = soldier.get())
      if (auto* stairs = s->GetComponent<OnStairsControl>()) stairs->BuildObjRemove(&gameObject());
  if (!PlayerTouchFlg) return;
  auto* self = gameObject().GetComponent<BuildObjectController>();
  // The hero known to the BuildObjectController is used; the tag search runs only if that
  // component is absent.
  if (engine::GameObject* hero = self ? self->playerObj.get() : world().FindWithTag("Player"))
    if (auto* stairs = hero->GetComponent<OnStairsControl>()) stairs->BuildObjRemove(&gameObject());
}

void BuildObjCollisionManager::DumpFields(nlohmann::ordered_json& out) const {
  out["hitSoldiers"] = m_hitSoldier.size();
  out["PlayerTouchFlg"] = PlayerTouchFlg;
}
