/*
 * Fills the rows of the enhancement panel and makes a row glow after its level has risen.
 * CreateKyokaUI sets the icons and calls UpdateKyokaLv, which writes the labels and marks the rows
 * whose level is higher than the one last shown. Update turns such a mark into a punch and a
 * fading glow, but only when the panel is visible and no dialog covers it. The per-row state is
 * kept in shownLevels_, risen_ and glowLeft_, which share the index of KyokaElements.
 */
#include "game/training/KyokaUIController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/training/KyokaIconController.h"
#include "game/training/KyokaInfoDialogController.h"
#include "game/training/TrainingUi.h"
#include "game/ui/battle/ValuePunch.h"

using Const::CO;

namespace {
// Gives nullptr when the element, the child or its text is missing, so callers can skip an
// incomplete row.
engine::ui::Text* ChildText(const engine::Ref<engine::GameObject>& element, const char* name) {
  engine::GameObject* e = element.get();
  engine::Transform* child = e ? e->transform().Find(name) : nullptr;
  return child ? child->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}
engine::ui::Text* LvLabel(const engine::Ref<engine::GameObject>& element) { return ChildText(element, "Lv"); }
}  // namespace

void KyokaUIController::CreateKyokaUI() {
  UpdateMtKyokaTx();
  // Bounded by both the elements set up and the number of kinds, so extra elements are left alone.
  for (int k = 0; k < static_cast<int>(KyokaElements.size()) && k < CO::KYOKAYOSO_NUM; ++k) {
    if (engine::GameObject* e = KyokaElements[k].get())
      if (engine::Transform* icon = e->transform().Find("KyokaIcon"))
        if (auto* c = icon->gameObject().GetComponent<KyokaIconController>()) c->InitSetup(0, k);
  }
  UpdateKyokaLv();
}

void KyokaUIController::UpdateMtKyokaTx() {
  training::SetText(MtKyokaTx, std::to_string(SaveData::Instance().MtKyoka));
}

std::string KyokaUIController::ValueText(int kind, int level) {
  // The soldiers' level multiplies their strength; the others add a bonus (none at level 1).
  const auto at = [kind](int lv) -> std::string {
    // Soldier kinds show the level itself as the factor, so level 2 reads "x2 → x3".
    if (kind >= 7) return fmt::format("x{}", lv);
    // BonusText is empty at level 1, so a zero with the kind's own sign and unit stands in. Attack
    // speed at level 1 starts with "+0% → ".
    if (lv <= 1) return kind == 3 ? "+0%" : kind == 6 ? "-0%" : "+0";
    return KyokaInfoDialogController::BonusText(kind, lv);
  };
  // Tested before the next level is worked out, so nothing beyond KYOKA_LV_MAX is ever shown.
  if (level >= CO::KYOKA_LV_MAX) return fmt::format("{} (最大)", at(level));
  return fmt::format("{} → {}", at(level), at(level + 1));
}

void KyokaUIController::UpdateKyokaLv() {
  const size_t rows = KyokaElements.size();
  // Resizing keeps the rows already known and gives new ones a shown level of 0, meaning not shown
  // yet.
  shownLevels_.resize(rows, 0);
  risen_.resize(rows, false);
  glowLeft_.resize(rows, 0.0f);
  for (int k = 0; k < static_cast<int>(rows) && k < CO::KYOKAYOSO_NUM; ++k) {
    const int level = CO::GetKyokaLv(k);
    // A first fill from 0 to 3 is no rise, while 3 to 4 is. Without the test for 0, opening the
    // panel would make every row glow.
    if (shownLevels_[k] > 0 && level > shownLevels_[k]) risen_[k] = true;
    shownLevels_[k] = level;
    if (engine::ui::Text* t = LvLabel(KyokaElements[k])) t->text = LvText(level);
    if (engine::ui::Text* t = ChildText(KyokaElements[k], "ValueLb")) t->text = ValueText(k, level);
  }
}

// A rise bought behind the dialog keeps its mark until the panel is in sight, so the effect plays
// after the dialog closes.
void KyokaUIController::Update() {
  const bool inSight = training::CanvasShown(&gameObject()) && !training::CanvasShown(InfoDialog.get());
  // Unscaled time lets the glow fade at the same pace when game time is slowed or paused.
  const float dt = world().time().unscaledDeltaTime();
  for (size_t k = 0; k < glowLeft_.size(); ++k) {
    if (risen_[k] && inSight) {
      risen_[k] = false;
      glowLeft_[k] = kGlowSeconds;
      for (const char* name : {"Lv", "ValueLb"})
        if (engine::ui::Text* t = ChildText(KyokaElements[k], name))
          if (auto* punch = t->gameObject().GetComponent<ValuePunch>()) punch->Punch();
    }
    if (glowLeft_[k] <= 0.0f) continue;
    // Held at zero, so the last step writes an alpha of exactly 0 and later frames skip the row.
    // Halfway through, the alpha is half of kGlowAlpha.
    glowLeft_[k] = std::max(0.0f, glowLeft_[k] - dt);
    engine::GameObject* e = KyokaElements[k].get();
    engine::Transform* glow = e ? e->transform().Find("Glow") : nullptr;
    if (auto* img = glow ? glow->gameObject().GetComponent<engine::ui::Image>() : nullptr)
      img->color.a = kGlowAlpha * glowLeft_[k] / kGlowSeconds;
  }
}

// Accepts any number: one outside the rows, or asked before the first UpdateKyokaLv, is simply not
// glowing.
bool KyokaUIController::Glowing(int kind) const {
  return kind >= 0 && static_cast<size_t>(kind) < glowLeft_.size() && glowLeft_[static_cast<size_t>(kind)] > 0.0f;
}

void KyokaUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["MtKyoka"] = training::TextOf(MtKyokaTx);
  nlohmann::ordered_json lv = nlohmann::ordered_json::array();
  for (const auto& e : KyokaElements) {
    const engine::ui::Text* t = LvLabel(e);
    lv.push_back(t ? t->text : "");
  }
  out["levels"] = lv;
  nlohmann::ordered_json values = nlohmann::ordered_json::array();
  for (const auto& e : KyokaElements) {
    const engine::ui::Text* t = ChildText(e, "ValueLb");
    values.push_back(t ? t->text : "");
  }
  out["values"] = values;
  nlohmann::ordered_json glowing = nlohmann::ordered_json::array();
  for (size_t k = 0; k < KyokaElements.size(); ++k)
    if (Glowing(static_cast<int>(k))) glowing.push_back(k);
  out["glowing"] = glowing;
}

ENGINE_METHODS(KyokaUIController, ENGINE_METHOD(KyokaUIController, CreateKyokaUI),
               ENGINE_METHOD(KyokaUIController, UpdateMtKyokaTx), ENGINE_METHOD(KyokaUIController, UpdateKyokaLv));
