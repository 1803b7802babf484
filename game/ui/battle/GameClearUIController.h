// The clear screen: grades the run (time, hero deaths, egg damage, egg destructions) with a rank
// from E to SS, shows the egg points and enhancement material it pays and the reward weapon, lets
// a rewarded video double the two amounts once, and grants them on its get button. When it
// appears the rank comes down as a stamp and the two amounts count up to what is paid.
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
  static constexpr float kStampSeconds = 0.35f;
  static constexpr float kCountSeconds = 1.1f;
  // The stamp's size over its time (big to a little under its own size and back), and what a
  // count shows `t` seconds after the screen appeared.
  static float StampScale(float t);
  static int CountedValue(int value, float t);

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

  void Update() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  float shownFor_ = -1.0f;  // seconds since the screen appeared, -1 while it is not shown
};
