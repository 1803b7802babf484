/*
 * Sparks at the point of contact for missiles and the hero's damage objects, then takes life from
 * the soldier for enemy missiles alone.
 */
#include "game/defences/SoldierCollisionManager.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/defences/SoldierController.h"
#include "game/player/ArrowMove.h"
#include "game/rules/CO.h"

void SoldierCollisionManager::Start() { E_SC = gameObject().GetComponent<SoldierController>(); }

void SoldierCollisionManager::OnTriggerEnter(engine::Collider& other) {
  TriggerBegin(other.gameObject(), other.ClosestPointOnBounds(transform().position()));
}

void SoldierCollisionManager::TriggerBegin(engine::GameObject& other, engine::Vec3 otherBoundsClosest) {
  if (!other.CompareTag("Missile") && !other.CompareTag("PlayerDamageObj")) return;
  if (!AttackEffect.empty() && world().HasTemplate(AttackEffect))
    world().Instantiate(AttackEffect, otherBoundsClosest, engine::IdentityQuat());
  // Stays null for a damage object, which therefore ends with the spark.
  const auto* missile = other.CompareTag("Missile") ? other.GetComponent<ArrowMove>() : nullptr;
  SoldierController* self = E_SC.get();
  // DamageCalc's result is negated because UpdateHp takes a signed change, where a positive one
  // heals.
  if (missile && missile->ArrowKbn == 1 && self) self->UpdateHp(-Const::CO::DamageCalc(missile->Atk, self->def));
}
