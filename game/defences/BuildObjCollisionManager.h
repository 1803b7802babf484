// Contacts of a placed build object: enemy missiles that hit it, and who stands on it (soldiers
// and the hero), so that a broken object stops counting as their ground at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BuildObjCollisionManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> m_hitSoldier;  // never shrunk
  bool PlayerTouchFlg = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  void MissileEnter(engine::GameObject& other);
  void ContactBegin(engine::GameObject& other);
  void ContactEnd(engine::GameObject& other);
  // Everyone standing on the object is told that it is gone.
  void NofCollisionExitOnObj();

  void DumpFields(nlohmann::ordered_json& out) const override;
};
