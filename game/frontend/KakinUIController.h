// The crystal shop: 10 free crystals once per local calendar day and 3 crystals for each rewarded
// video, at most one video reward a minute, with a countdown while the video button is locked.
// Both moments live in the save record, so they outlast the app; dates are read on the device clock.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/TimeText.h"

class GameManager;
class MenuUIController;
class RewardVideoController;

class KakinUIController : public engine::Behaviour {
 public:
  static constexpr int DAIRY_FREE_CRYSTAL = 10;
  static constexpr int AD_WATCH_CRYSTAL = 3;
  static constexpr int INTERVA_AD_WATCH = 1;  // minutes
  using TimePoint = TimeText::TimePoint;
  using TimeSpan = TimeText::Ticks;

  engine::Ref<engine::GameObject> DayFreeCrystalBtn;
  engine::Ref<engine::GameObject> AdWatchBtn;
  // The countdown to the next video (its text is on this object), shown only while locked.
  engine::Ref<engine::GameObject> TimeToAdLabel;
  engine::Ref<GameManager> E_GM;
  engine::Ref<MenuUIController> E_MUC;
  engine::Ref<RewardVideoController> M_RewardVideoController;
  bool AbleWatchVideo = true;
  int WatchVideoCnter = 0;
  TimePoint LastTimeVideo{};

  // Scene references left empty are looked up by tag or type.
  void Awake() override;
  void Update() override;

  // Prepares the dialog each time the shop opens.
  void StartProc();
  // year x 10000 + month x 100 + day of the local date at `targetDate`.
  static int GetYMDInt(TimePoint targetDate);
  void UpdateMovieWatchBtn(bool ableBtn);
  void PushDairyFreeBtn();
  void PushAdWatchBtn();
  void CallBackFromRewardVideoController(int result);
  void GetAdReward();
  void AddCrystal(int addZobun);
  // The countdown's text for `ts` since the last video reward ("01:00" right after it).
  void UpdateAdWatchTimer(TimeSpan ts);
  static std::string AdWatchTimerText(TimeSpan ts);
  void PushCloseBtn();
  bool IsShown() const;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  // The saved moment in `text`, kept as it is even when it lies ahead of `now`.
  static TimePoint ReadMoment(const std::string& text, TimePoint now);
  // Time since the last video reward, a reward ahead of the clock counting as one just now.
  TimeSpan SinceLastVideo(TimePoint now) const;
  // The free crystals were last taken on an earlier local date than `now` (a take ahead of the
  // clock counts as one today).
  static bool FreeCrystalsDue(TimePoint now);
  void ShowCountdown(bool show);
  void RefreshCounters();
};
