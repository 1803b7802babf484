// The hero-death screen: the revival stock kept in the save record, the revive button, a video
// that adds one revival, and the way back to the title that gives the run up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
class GameManager;

class PlayerDeathUIController : public engine::Behaviour {
 public:
  int RebornAbleCnt = 0;
  engine::Ref<engine::ui::Text> RebornAbleCntTx;
  engine::Ref<engine::GameObject> RebornBtn;
  engine::Ref<GameManager> E_GM;

  void Start() override;
  void UpdateRebornInfomation();
  void PushRebornBtn();
  void PushAdWatchBtn();
  void PushBackBtn();
  void CallBackFromRewardVideoController(int result);
  void GetAdReward();
  static std::string StockText(int stock);
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  GameManager* Gm();
};
