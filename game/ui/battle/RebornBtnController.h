// A revival countdown on a button: "復活まで N" while seconds are left, then "復活" and pressable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class RebornBtnController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> btnTx;
  float nokoriTime = 0;

  void Update() override;
  void RebornCntStart(int rebornTime);
  void DumpFields(nlohmann::ordered_json& out) const override;
};
