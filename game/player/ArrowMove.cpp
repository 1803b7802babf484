/*
 * Carries a missile from launch to removal. SetInit gives it lifetime, place, facing and attack,
 * then SetTargetPos or Launch pushes it once; after that physics moves it, and either FixedUpdate
 * or a trigger contact destroys it. SetInit must come before SetTargetPos, because the aim is
 * taken from the current position and SetInit may overwrite the rotation.
 */
#include "game/player/ArrowMove.h"

#include <array>
#include <string_view>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharaController.h"

void ArrowMove::Awake() {
  rd = gameObject().GetComponent<engine::Rigidbody>();
  PassTime = 0;
}

void ArrowMove::OnTriggerEnter(engine::Collider& other) { TriggerBegin(other.gameObject()); }

void ArrowMove::SetInit(engine::GameObject* myObj, float ArrowAtk, engine::Vec3 initPos, float argTime) {
  AliveTime = argTime;
  transform().SetPosition(initPos);
  if (myObj) transform().SetRotation(myObj->transform().rotation());
  Atk = ArrowAtk;
}

void ArrowMove::SetTargetPos(engine::Vec3 targetPos, float force) {
  transform().LookAt(targetPos);
  Launch(transform().forward() * force);
}

void ArrowMove::Launch(engine::Vec3 force) {
  // The body is looked up in Awake; without one the push is dropped and only lifetime or contact
  // ends the missile.
  if (auto* body = rd.get()) body->AddForce(force, engine::ForceMode::Force);
}

void ArrowMove::FixedUpdate() {
  PassTime += world().time().deltaTime();
  engine::Rigidbody* body = rd.get();
  // Resting is judged once the launch force has acted (it lands with the next physics step).
  if (PassTime > AliveTime || (body && PassTime > 0.1f && body->IsSleeping())) world().Destroy(&gameObject());
}

namespace {
// The hero's body after its death: missiles fly on over it (it would shield the egg for good).
bool FallenHero(const engine::GameObject& o) {
  // The object touched may be a child of the hero, so the search climbs the parents up to the
  // first hero controller.
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (const auto* hero = t->gameObject().GetComponent<MyCharaController>()) return !hero->aliveFlg;
  return false;
}
}  // namespace

bool ArrowMove::EndsOn(const engine::GameObject& other) {
  // Tested before the tag list, which would otherwise end the missile on any object tagged Player.
  if (other.CompareTag("Player") && FallenHero(other)) return false;
  static constexpr std::array<std::string_view, 6> kTags{"Player", "BuildObj", "Life", "Soldier", "Enemy", "Field"};
  for (std::string_view t : kTags)
    if (other.CompareTag(t)) return true;
  return false;
}

void ArrowMove::TriggerBegin(engine::GameObject& other) {
  if (EndsOn(other)) world().Destroy(&gameObject());
}

void ArrowMove::DumpFields(nlohmann::ordered_json& out) const {
  out["Atk"] = Atk;
  out["mstAtk"] = mstAtk;
  out["ArrowKbn"] = ArrowKbn;
  out["enemyNo"] = enemyNo;
  out["PassTime"] = PassTime;
}
