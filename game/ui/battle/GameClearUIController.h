// The clear screen: grades the run (time, hero deaths, egg damage, egg destructions) with a rank
// from E to SS, shows the egg points and enhancement material it pays and the reward weapon, lets
// a rewarded video double the two amounts once, and grants them on its get button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui
struct SobiData;
class GameManager;

class GameClearUIController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> ClearTimeValue, DeathCntValue, EggDamageValue, RankLb, EggPtValue, KyokaMtValue;
  engine::Ref<engine::ui::Image> GetWeaponImage;
  engine::Ref<engine::ui::Text> GetWeaponTx;
  engine::Ref<engine::GameObject> AdObj;
  engine::Ref<GameManager> E_GM;
  int targetLevel = 1;
  int ClearRank = 0;
  int GetEggPt = 0;
  int GetMtKyoka = 0;
  bool rewardsTaken = false;

  int InitSetup(int clearTime, int deathCnt, int eggDamage, int eggDestroyCnt, int selectedLevel);
  void SetWeapon(const SobiData& argSobi);
  void PushGetBtn();
  void PushWatchMovie();
  void CallBackFromRewardVideoController(int result);
  void GetAdReward();
  void UpdateGetMaterialValue();

  static int GetClearTimePoint(int argTime);
  static int GetDeathCntPoint(int argCnt);
  static int GetEggDamagePoint(int argDamage);
  static int GetClearRank(int ptSum, int eggDestroyCnt);
  static float GetRankTimes(int argRank);
  static std::string RankLetter(int argRank);
  int GetEggPtForRank(int argRank) const;
  int GetKyokaMtForRank(int argRank) const;
  static std::string ClearTimeText(int clearTime);

  void DumpFields(nlohmann::ordered_json& out) const override;
};
