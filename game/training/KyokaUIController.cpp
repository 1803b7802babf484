#include "game/training/KyokaUIController.h"

#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/training/KyokaIconController.h"
#include "game/training/KyokaInfoDialogController.h"
#include "game/training/TrainingUi.h"

using Const::CO;

namespace {
engine::ui::Text* ChildText(const engine::Ref<engine::GameObject>& element, const char* name) {
  engine::GameObject* e = element.get();
  engine::Transform* child = e ? e->transform().Find(name) : nullptr;
  return child ? child->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}
engine::ui::Text* LvLabel(const engine::Ref<engine::GameObject>& element) { return ChildText(element, "Lv"); }
}  // namespace

void KyokaUIController::CreateKyokaUI() {
  UpdateMtKyokaTx();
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
    if (kind >= 7) return "x" + std::to_string(lv);
    if (lv <= 1) return kind == 3 ? "+0%" : kind == 6 ? "-0%" : "+0";
    return KyokaInfoDialogController::BonusText(kind, lv);
  };
  if (level >= CO::KYOKA_LV_MAX) return at(level) + " (最大)";
  return at(level) + " → " + at(level + 1);
}

void KyokaUIController::UpdateKyokaLv() {
  for (int k = 0; k < static_cast<int>(KyokaElements.size()) && k < CO::KYOKAYOSO_NUM; ++k) {
    const int level = CO::GetKyokaLv(k);
    if (engine::ui::Text* t = LvLabel(KyokaElements[k])) t->text = LvText(level);
    if (engine::ui::Text* t = ChildText(KyokaElements[k], "ValueLb")) t->text = ValueText(k, level);
  }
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
}

ENGINE_METHODS(KyokaUIController, ENGINE_METHOD(KyokaUIController, CreateKyokaUI),
               ENGINE_METHOD(KyokaUIController, UpdateMtKyokaTx), ENGINE_METHOD(KyokaUIController, UpdateKyokaLv));
