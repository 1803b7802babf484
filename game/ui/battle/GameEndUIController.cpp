/*
 * Fills the game-end screen's texts and passes its buttons on to the GameManager. Both continue
 * buttons end in the same RebornFronGameEnd call; the crystal one first checks, deducts and saves
 * the price. The crystal count is read straight from SaveData each time, so the screen keeps no
 * copy that could go stale.
 */
#include "game/ui/battle/GameEndUIController.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/ScreenSwitch.h"

// Looks the manager up by tag on first use and keeps it in E_GM. The result can be null, so
// callers check it.
GameManager* GameEndUIController::Gm() {
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  return E_GM.get();
}

// The placeholders are filled in order, so the arguments must follow the wording; the line break
// splits the text into two rows.
std::string GameEndUIController::SummaryMes(const Summary& s) {
  return fmt::format("到達 Day {}    撃破 {}    勇者の戦闘不能 {}\n卵へのダメージ {}    時間 {}", s.day, s.kills,
                     s.deaths, s.eggDamage, GameManager::PassTimeText(s.seconds));
}

std::string GameEndUIController::KeptMes(const Summary& s) {
  return fmt::format("持ち帰り: 強化素材 +{}   装備 +{}   タマゴポイント +{}", s.material, s.equipment, s.eggPoints);
}

void GameEndUIController::SetSummary(const Summary& s) {
  if (auto* t = SummaryTx.get()) t->text = SummaryMes(s);
  if (auto* t = KeptTx.get()) t->text = KeptMes(s);
}

// Writes the price from the constant, so the label and the amount charged cannot differ.
void GameEndUIController::Start() {
  if (engine::GameObject* btn = UseCrystalBtn.get())
    if (engine::Transform* t = btn->transform().Find("NeedCrystalText"))
      if (auto* text = t->gameObject().GetComponent<engine::ui::Text>())
        text->text = std::to_string(RESTART_CRYSTAL_CNT);
  UpdateBtnAble();
}

// Pressable from exactly 5 crystals: 4 > 4 fails, 5 > 4 passes. Call it again whenever the crystal
// count changes, as nothing here watches it.
void GameEndUIController::UpdateBtnAble() {
  screens::SetPressable(UseCrystalBtn.get(), SaveData::Instance().MtCrystal > RESTART_CRYSTAL_CNT - 1);
}

void GameEndUIController::PushUseCrystalBtn() {
  SaveData& save = SaveData::Instance();
  // Checked again on the press, since the button's state may be older than the crystal count; this
  // keeps the count from going negative.
  if (save.MtCrystal < RESTART_CRYSTAL_CNT) return;
  save.MtCrystal -= RESTART_CRYSTAL_CNT;
  // The payment is saved before the run continues: 12 crystals are stored as 7 by the time the
  // manager acts.
  save.Save();
  if (GameManager* gm = Gm()) gm->RebornFronGameEnd();
}

void GameEndUIController::PushAdRebornBtn() {
  if (GameManager* gm = Gm()) gm->RebornFronGameEnd();
}

void GameEndUIController::PushBackBtn() {
  if (GameManager* gm = Gm()) gm->PushPaueseEscapeBtn();
}

void GameEndUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = screens::IsShown(&gameObject());
  out["crystalPressable"] = screens::IsPressable(UseCrystalBtn.get());
  out["crystals"] = SaveData::Instance().MtCrystal;
}

ENGINE_METHODS(GameEndUIController, ENGINE_METHOD(GameEndUIController, UpdateBtnAble),
               ENGINE_METHOD(GameEndUIController, PushBackBtn), ENGINE_METHOD(GameEndUIController, PushAdRebornBtn),
               ENGINE_METHOD(GameEndUIController, PushUseCrystalBtn));
