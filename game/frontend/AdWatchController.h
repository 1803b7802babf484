// The bonus chest's offer: a random reward (material energy, enhancement material, crystals, or a
// full heal for a wounded hero) paid for by watching a rewarded video.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/battle/CommonBaseClass.h"

class AdGetItemDispController;
class MasterDataRepository;

class AdWatchController : public CommonBaseClass {
 public:
  static constexpr int REWARD_CRYSTAL = 3;
  static constexpr int REWARD_ENERGY = 500;
  engine::Ref<engine::GameObject> AdRewardGetDialog;
  engine::Ref<AdGetItemDispController> E_ADItem;
  int GetItemKbn = 0;
  int GetItemValue = 0;
  const MasterDataRepository* masterData = nullptr;

  void Awake() override;
  void InitSetup(int maxKbn);
  void PushAdWatchBtn();
  void PushCloseBtn();
  void CallBackFromRewardVideoController(int result);
  void GetAdReward();
  int GetAjKyoka() const;
  bool IsShown() const;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  // The offer a video was started for; a second outcome of the same video pays nothing more.
  int offerNo_ = 0;
  int paidOfferNo_ = -1;
};
