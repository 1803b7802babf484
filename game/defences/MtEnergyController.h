// A pickup the hero collects by walking into it: material energy (kind 1) or an equipment box
// (kind 2), which stays on the field when the equipment list is full.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"

class MtEnergyController : public engine::Behaviour {
 public:
  int mtKbn = 1;
  int haveMt = 0;
  SobiData M_sobiData;
  engine::Ref<engine::GameObject> playerObj;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void GetProc();
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  bool taken_ = false;
};
