/*
 * Keeps the revival count in the save record and mirrors it in the RebornAbleCnt field, the label
 * and the revive button. A press on revive takes one off the record, while a rewarded video adds
 * one through the callback and GetAdReward. Both save the record before the field follows, so the
 * record leads and the screen is a copy of it.
 */
#include "game/ui/battle/PlayerDeathUIController.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/GameManager.h"
#include "game/frontend/RewardVideoController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/ScreenSwitch.h"

void PlayerDeathUIController::Start() { UpdateRebornInfomation(); }

GameManager* PlayerDeathUIController::Gm() {
  // Looked up by tag on first need and then kept. The result is null while no tagged object
  // exists, so callers test it.
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  return E_GM.get();
}

std::string PlayerDeathUIController::StockText(int stock) { return "復活可能回数:" + std::to_string(stock); }

void PlayerDeathUIController::UpdateRebornInfomation() {
  SaveData& save = SaveData::Instance();
  // A count of -1 marks a record whose stock was never set. It is replaced once by the default and
  // saved, so a later 0 really means used up.
  if (save.RebornAbleCnt == -1) {
    save.RebornAbleCnt = Const::CO::DEFAULT_REBORN_CNT;
    save.Save();
  }
  RebornAbleCnt = save.RebornAbleCnt;
  if (auto* t = RebornAbleCntTx.get()) t->text = StockText(RebornAbleCnt);
  screens::SetPressable(RebornBtn.get(), RebornAbleCnt > 0);
}

void PlayerDeathUIController::PushRebornBtn() {
  SaveData& save = SaveData::Instance();
  // A stale press after the stock ran out revives nobody.
  if (save.RebornAbleCnt <= 0) return;
  save.RebornAbleCnt -= 1;
  save.Save();
  RebornAbleCnt = save.RebornAbleCnt;
  if (GameManager* gm = Gm()) gm->PushRebornBtn();
  screens::Show(&gameObject(), false);
}

void PlayerDeathUIController::PushAdWatchBtn() {
  // The callback holds a Ref instead of the bare pointer, so a result that comes after this
  // controller is gone is dropped.
  engine::Ref<PlayerDeathUIController> self = this;
  RewardVideoController::Offer(world(), [self](int result) {
    if (auto* s = self.get()) s->CallBackFromRewardVideoController(result);
  });
}

void PlayerDeathUIController::CallBackFromRewardVideoController(int result) {
  if (result == RewardVideoController::RESULT_REWARD) GetAdReward();
}

void PlayerDeathUIController::GetAdReward() {
  SaveData& save = SaveData::Instance();
  // Start has already turned a -1 into the default, so this adds to a real stock.
  save.RebornAbleCnt += 1;
  save.Save();
  UpdateRebornInfomation();
}

void PlayerDeathUIController::PushBackBtn() {
  if (GameManager* gm = Gm()) {
    gm->EndRunRecord(RunEnd::Abandoned);
    gm->ResetLevelProc();
    gm->PushPaueseEscapeBtn();
  }
}

void PlayerDeathUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = screens::IsShown(&gameObject());
  out["RebornAbleCnt"] = RebornAbleCnt;
  out["RebornAbleCntTx"] = RebornAbleCntTx ? RebornAbleCntTx->text : "";
  out["rebornPressable"] = screens::IsPressable(RebornBtn.get());
}

ENGINE_METHODS(PlayerDeathUIController, ENGINE_METHOD(PlayerDeathUIController, PushRebornBtn),
               ENGINE_METHOD(PlayerDeathUIController, PushAdWatchBtn),
               ENGINE_METHOD(PlayerDeathUIController, PushBackBtn),
               ENGINE_METHOD(PlayerDeathUIController, CallBackFromRewardVideoController),
               ENGINE_METHOD(PlayerDeathUIController, UpdateRebornInfomation));
