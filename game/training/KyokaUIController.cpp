/*
 * Fills the enhancement panel from the save record. An element's position in KyokaElements is its
 * kind number, which selects both its icon and its level. CreateKyokaUI sets up the whole panel,
 * while the two update methods redraw only the material or only the levels, as the dialog needs
 * after a purchase.
 */
#include "game/training/KyokaUIController.h"

#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/training/KyokaIconController.h"
#include "game/training/TrainingUi.h"

using Const::CO;

namespace {
// An empty reference, a missing child "Lv" or a child without a text gives nullptr, and the level
// update then skips that element.
engine::ui::Text* LvLabel(const engine::Ref<engine::GameObject>& element) {
  engine::GameObject* e = element.get();
  engine::Transform* lv = e ? e->transform().Find("Lv") : nullptr;
  return lv ? lv->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}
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

void KyokaUIController::UpdateKyokaLv() {
  for (int k = 0; k < static_cast<int>(KyokaElements.size()) && k < CO::KYOKAYOSO_NUM; ++k)
    if (engine::ui::Text* t = LvLabel(KyokaElements[k])) t->text = LvText(CO::GetKyokaLv(k));
}

void KyokaUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["MtKyoka"] = training::TextOf(MtKyokaTx);
  nlohmann::ordered_json lv = nlohmann::ordered_json::array();
  for (const auto& e : KyokaElements) {
    const engine::ui::Text* t = LvLabel(e);
    // A missing label still adds an empty entry, so a position in the array stays equal to the
    // kind number.
    lv.push_back(t ? t->text : "");
  }
  out["levels"] = lv;
}

ENGINE_METHODS(KyokaUIController, ENGINE_METHOD(KyokaUIController, CreateKyokaUI),
               ENGINE_METHOD(KyokaUIController, UpdateMtKyokaTx), ENGINE_METHOD(KyokaUIController, UpdateKyokaLv));
