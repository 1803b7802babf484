// The enhancement panel: the nine enhancement kinds with their levels and the material held; a
// tap on a kind opens the enhancement dialog through the training hub. A row whose level rose
// glows and swells its level and value as soon as it is in sight again (the dialog closed).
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
  // One element per kind, in kind order; each has a child "KyokaIcon", the texts "Lv" and
  // "ValueLb" (each with a ValuePunch told when to swell) and a picture "Glow" over its plate.
  std::vector<engine::Ref<engine::GameObject>> KyokaElements;
  engine::Ref<engine::GameObject> InfoDialog;  // the rows are hidden while it is shown
  static constexpr float kGlowSeconds = 0.8f;
  static constexpr float kGlowAlpha = 0.6f;

  void CreateKyokaUI();
  void UpdateMtKyokaTx();
  void UpdateKyokaLv();
  static std::string LvText(int level) { return "Lv." + std::to_string(level); }
  // What kind `kind` gives now and at the next level ("+50 → +100"), or now and that it is full.
  static std::string ValueText(int kind, int level);

  void Update() override;
  // Whether row `kind` glows for a level just bought.
  bool Glowing(int kind) const;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  std::vector<int> shownLevels_;  // the level each row showed last (0 before the first)
  std::vector<bool> risen_;       // a level rose while the row was out of sight
  std::vector<float> glowLeft_;   // seconds of each row's glow
};
