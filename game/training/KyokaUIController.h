// The enhancement panel: the nine enhancement kinds with their levels and the material held; a
// tap on a kind opens the enhancement dialog through the training hub.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class KyokaUIController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> MtKyokaTx;
  // One element per kind, in kind order; each has a child "KyokaIcon" and a child text "Lv".
  std::vector<engine::Ref<engine::GameObject>> KyokaElements;

  void CreateKyokaUI();
  void UpdateMtKyokaTx();
  void UpdateKyokaLv();
  static std::string LvText(int level) { return "Lv." + std::to_string(level); }
  // What kind `kind` gives now and at the next level ("+50 → +100"), or now and that it is full.
  static std::string ValueText(int kind, int level);

  void DumpFields(nlohmann::ordered_json& out) const override;
};
