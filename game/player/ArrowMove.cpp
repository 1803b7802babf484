#include "game/player/ArrowMove.h"

#include <array>
#include <string_view>

#include "engine/core/World.h"

void ArrowMove::Awake() { PassTime = 0; }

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

void ArrowMove::Launch(engine::Vec3 force) { pendingForce += force; }

void ArrowMove::FixedUpdate() {
  PassTime += world().time().deltaTime();
  if (PassTime > AliveTime) world().Destroy(&gameObject());
}

bool ArrowMove::EndsOn(const engine::GameObject& other) {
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
