/*
 * Runs one bonus offer from draw to payout. InitSetup draws the kind and amount and shows them,
 * PushAdWatchBtn starts the video, and its result comes back through a callback that hands the
 * drawn reward to the reward dialog. Offer numbers tie each result to the draw it was started for.
 */
#include "game/frontend/AdWatchController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/frontend/AdGetItemDispController.h"
#include "game/frontend/AdRewardGetController.h"
#include "game/frontend/RewardVideoController.h"
#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "game/rules/MasterDataRepository.h"

void AdWatchController::Awake() {
  try {
    // Data set beforehand is kept. After a failed load masterData stays null, and GetAjKyoka then
    // returns 0.
    if (!masterData) masterData = &MasterDataRepository::Load();
  } catch (const DataError& e) {
    engine::LogError("bonus chest offer: {}", e.what());
  }
}

void AdWatchController::InitSetup(int maxKbn) {
  ++offerNo_;
  // The upper bound is at least 1, so a maxKbn of 0 or less draws from the same range as 1.
  GetItemKbn = world().random().Range(0, std::max(1, maxKbn));
  switch (GetItemKbn) {
    case 0:
      GetItemValue = REWARD_ENERGY;
      break;
    case 1:
      GetItemValue = GetAjKyoka();
      break;
    case 2:
      GetItemValue = REWARD_CRYSTAL;
      break;
    // For kind 3 neither the display nor the payout uses this amount.
    default:
      GetItemValue = 1;
      break;
  }
  if (auto* item = E_ADItem.get()) item->InitSetup(GetItemKbn, GetItemValue);
}

// A fifth of the price of the next level above the hero's best enhancement, rounded down. With a
// best level of 4 the price of level 5 counts, and a need of 34 gives 6. At the top level the
// price of that level itself is used.
int AdWatchController::GetAjKyoka() const {
  int top = 1;
  for (int k = 0; k < Const::CO::KYOKAYOSO_NUM; ++k) top = std::max(top, Const::CO::GetKyokaLv(k));
  const int target = std::min(top + 1, Const::CO::KYOKA_LV_MAX);
  const MstKyokasozairyo* price = masterData ? masterData->GetMstKyokasozairyo(target) : nullptr;
  return price ? static_cast<int>(static_cast<float>(price->need) * 0.2f) : 0;
}

bool AdWatchController::IsShown() const {
  auto* g = gameObject().GetComponent<engine::ui::CanvasGroup>();
  return g && g->alpha() > 0.5f;
}

void AdWatchController::PushAdWatchBtn() {
  // The result may arrive after this object is gone, so the callback holds a Ref and stops when it
  // is empty.
  engine::Ref<AdWatchController> self = this;
  const int offer = offerNo_;
  RewardVideoController::Offer(world(), [self, offer](int result) {
    AdWatchController* s = self.get();
    if (!s) return;
    // The outcome belongs to the offer the video was started for.
    if (result == RewardVideoController::RESULT_REWARD) {
      // If offer 3 is rewarded twice, the second result ends here. If InitSetup has moved on to
      // offer 4 meanwhile, offer 3 is marked as paid but the new draw is not handed out.
      if (s->paidOfferNo_ == offer) return;
      s->paidOfferNo_ = offer;
      if (s->offerNo_ != offer) return;
    }
    s->CallBackFromRewardVideoController(result);
  });
}

void AdWatchController::PushCloseBtn() { CanvasGroupEnable(false); }

void AdWatchController::CallBackFromRewardVideoController(int result) {
  if (result == RewardVideoController::RESULT_CLOSE) {
    CanvasGroupEnable(false);
  } else if (result == RewardVideoController::RESULT_REWARD) {
    GetAdReward();
  }
}

void AdWatchController::GetAdReward() {
  if (engine::GameObject* dialog = AdRewardGetDialog.get())
    if (auto* reward = dialog->GetComponent<AdRewardGetController>()) {
      reward->CanvasGroupEnable(true);
      // This call does the paying; enabling the dialog only makes it visible.
      reward->SetMtInfo(GetItemKbn, GetItemValue);
    }
  CanvasGroupEnable(false);
}

void AdWatchController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  out["GetItemKbn"] = GetItemKbn;
  out["GetItemValue"] = GetItemValue;
}

ENGINE_METHODS(AdWatchController, ENGINE_METHOD(AdWatchController, InitSetup),
               ENGINE_METHOD(AdWatchController, PushAdWatchBtn), ENGINE_METHOD(AdWatchController, PushCloseBtn),
               ENGINE_METHOD(AdWatchController, CallBackFromRewardVideoController));
