// The bonus chest: the hero walking into it opens the rewarded-video offer, once; the chest goes.
#pragma once

#include "engine/core/Component.h"

class BonusChestController : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  bool opened = false;
  void DumpFields(nlohmann::ordered_json& out) const override { out["opened"] = opened; }
};
