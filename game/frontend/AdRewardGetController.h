// The bonus chest's reward dialog: grants the reward that was watched for and shows it.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/battle/CommonBaseClass.h"

class AdGetItemDispController;
class GameManager;

class AdRewardGetController : public CommonBaseClass {
 public:
  static constexpr int REWARD_CRYSTAL = 3;
  engine::Ref<GameManager> E_GM;
  engine::Ref<AdGetItemDispController> E_ADItem;

  void SetMtInfo(int mtKbn, int mtValue);
  void PushCloseBtn();
  void DumpFields(nlohmann::ordered_json& out) const override;
};
