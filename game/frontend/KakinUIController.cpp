/*
 * Hands out the shop's two free crystal rewards: one per local calendar day and one per watched
 * video after a waiting time. StartProc reads the saved moments and sets both buttons; while the
 * video button is locked, Update rechecks the clock every so many frames and either unlocks it or
 * redraws the countdown. Both payouts go through AddCrystal, then store their own moment in
 * SaveData, which decides when the next one is due.
 */
#include "game/frontend/KakinUIController.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/RewardVideoController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace {

using std::chrono::duration_cast;
using std::chrono::minutes;
using std::chrono::seconds;

// Checks of the countdown run once every this many frames and a frame.
constexpr int kTimerCheckFrames = 30;
// Set to draw the countdown on the very next frame.
constexpr int kTimerCheckNow = 999;

}  // namespace

void KakinUIController::Awake() {
  engine::World& w = world();
  // The lookups fill just the references that are not set yet.
  if (!E_GM)
    if (engine::GameObject* gm = w.FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
  if (!E_MUC) E_MUC = w.FindObjectOfType<MenuUIController>(true);
  if (!M_RewardVideoController) M_RewardVideoController = w.FindObjectOfType<RewardVideoController>(true);
}

// Packs the local date into one number that sorts like the date: 5 March 2024 gives 20240305. The
// UTC offset is added before cutting to whole days, so the day changes at local midnight. At
// UTC+9, 20:00 UTC on 5 March already counts as 20240306.
int KakinUIController::GetYMDInt(TimePoint targetDate) {
  const auto offset = engine::platform::WallClock::Get().UtcOffset(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(targetDate));
  const auto day = std::chrono::floor<std::chrono::days>(targetDate + offset);
  const std::chrono::year_month_day ymd{std::chrono::sys_days(day)};
  return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(ymd.day()));
}

KakinUIController::TimePoint KakinUIController::ReadMoment(const std::string& text, TimePoint now) {
  const std::optional<TimePoint> saved = TimeText::Decode(text);
  if (saved) return *saved;
  // An unreadable moment counts as a day ago, as in a new record: the reward is there.
  engine::LogWarning("shop: a saved moment could not be read; the reward is offered");
  return now - std::chrono::hours(24);
}

// A last video ahead of the clock counts as zero time passed, so the wait goes on.
KakinUIController::TimeSpan KakinUIController::SinceLastVideo(TimePoint now) const {
  return now - std::min(LastTimeVideo, now);
}

void KakinUIController::StartProc() {
  WatchVideoCnter = 0;
  const TimePoint now = TimeText::Now();
  // Moments ahead of a clock set back stay as they are: the rewards wait until the clock has
  // passed them again, so that setting the clock back and forth never pays twice.
  LastTimeVideo = ReadMoment(SaveData::Instance().LastTimeOfCrystalWatchVideo, now);
  screens::SetPressable(DayFreeCrystalBtn.get(), FreeCrystalsDue(now));
  if (SinceLastVideo(now) >= minutes(INTERVA_AD_WATCH)) {
    UpdateMovieWatchBtn(true);
  } else {
    UpdateMovieWatchBtn(false);
    // Any value above kTimerCheckFrames gets past the frame count in Update, so the label is
    // redrawn at once instead of showing its old text for a while.
    WatchVideoCnter = kTimerCheckNow;
  }
}

void KakinUIController::Update() {
  if (AbleWatchVideo) return;
  // Starting from 0, thirty-one calls only count up and the next one reads the clock.
  if (WatchVideoCnter <= kTimerCheckFrames) {
    ++WatchVideoCnter;
    return;
  }
  WatchVideoCnter = 0;
  const TimePoint now = TimeText::Now();
  if (SinceLastVideo(now) >= minutes(INTERVA_AD_WATCH))
    UpdateMovieWatchBtn(true);
  else
    // The wait still to come, as the clock shows it: 30 s set back after a reward reads 01:30.
    UpdateAdWatchTimer(now - LastTimeVideo);
}

// Keeps the flag, the button and the countdown in step: the label shows exactly while the button
// is locked. Setting the flag also stops the checks in Update.
void KakinUIController::UpdateMovieWatchBtn(bool ableBtn) {
  AbleWatchVideo = ableBtn;
  screens::SetPressable(AdWatchBtn.get(), ableBtn);
  ShowCountdown(!ableBtn);
}

void KakinUIController::ShowCountdown(bool show) {
  if (engine::GameObject* label = TimeToAdLabel.get()) label->SetActive(show);
}

// Counts down from 60 seconds: 15.9 s after a video is cut to 15, leaves 45 and reads 00:45. The
// 60 is separate from INTERVA_AD_WATCH, so a change to that wait needs a change here too.
std::string KakinUIController::AdWatchTimerText(TimeSpan ts) {
  // 64 bits: a clock set back by years leaves that long to wait.
  const long long left = 60 - static_cast<long long>(duration_cast<seconds>(ts).count());
  const long long m = left / 60;
  const long long s = left - m * 60;
  return fmt::format("{:02}:{:02}", m, s);
}

void KakinUIController::UpdateAdWatchTimer(TimeSpan ts) {
  if (engine::GameObject* label = TimeToAdLabel.get())
    if (auto* text = label->GetComponent<engine::ui::Text>()) text->text = AdWatchTimerText(ts);
}

// Compares calendar days, not hours: a reward taken at 23:59 is due again two minutes later, at
// 00:01. A saved moment in the future is cut to now, which makes both days equal and the reward
// not due.
bool KakinUIController::FreeCrystalsDue(TimePoint now) {
  const TimePoint last = ReadMoment(SaveData::Instance().LastDayOfDayFreeCrystal, now);
  return GetYMDInt(std::min(last, now)) < GetYMDInt(now);
}

// Saves the new amount itself. Without a GameManager the crystals are still added and just the
// sound is left out.
void KakinUIController::AddCrystal(int addZobun) {
  SaveData& save = SaveData::Instance();
  save.MtCrystal = Const::CO::GetMaterialZogen(save.MtCrystal, addZobun);
  save.Save();
  if (GameManager* gm = E_GM.get())
    if (SFXManager* sfx = gm->E_SFXManager.get()) sfx->PlayPurchase();
}

// Call this after AddCrystal, because the battle's counters are refreshed from the save.
void KakinUIController::RefreshCounters() {
  if (GameManager* gm = E_GM.get()) gm->UpdateMtSozaiBySave();
  if (MenuUIController* menu = E_MUC.get()) menu->UpdateMaterialValue();
}

void KakinUIController::PushDairyFreeBtn() {
  const TimePoint now = TimeText::Now();
  // Once a day, however the button was reached.
  if (!FreeCrystalsDue(now)) {
    screens::SetPressable(DayFreeCrystalBtn.get(), false);
    return;
  }
  AddCrystal(DAIRY_FREE_CRYSTAL);
  screens::SetPressable(DayFreeCrystalBtn.get(), false);
  RefreshCounters();
  // A second save is needed, since the one in AddCrystal ran before this moment was set.
  SaveData& save = SaveData::Instance();
  save.LastDayOfDayFreeCrystal = TimeText::Encode(now);
  save.Save();
}

void KakinUIController::PushAdWatchBtn() {
  if (!AbleWatchVideo) return;
  // The video can outlast the shop, so the callback holds a Ref and does nothing once that is
  // empty.
  engine::Ref<KakinUIController> self = this;
  RewardVideoController::Offer(world(), [self](int result) {
    if (KakinUIController* shop = self.get()) shop->CallBackFromRewardVideoController(result);
  });
}

// Other results change nothing: the shop stays open and the button can be pressed again.
void KakinUIController::CallBackFromRewardVideoController(int result) {
  if (result == RewardVideoController::RESULT_REWARD) GetAdReward();
}

// One reading of the clock serves both the running countdown and the saved moment, so reopening
// the shop continues the same wait. Locking the button sets AbleWatchVideo to false, which lets
// Update count again, and the raised counter makes its next call draw the new time.
void KakinUIController::GetAdReward() {
  const TimePoint now = TimeText::Now();
  AddCrystal(AD_WATCH_CRYSTAL);
  LastTimeVideo = now;
  WatchVideoCnter = kTimerCheckNow;
  UpdateMovieWatchBtn(false);
  RefreshCounters();
  SaveData& save = SaveData::Instance();
  save.LastTimeOfCrystalWatchVideo = TimeText::Encode(now);
  save.Save();
}

void KakinUIController::PushCloseBtn() { screens::Show(&gameObject(), false); }

bool KakinUIController::IsShown() const { return screens::IsShown(&gameObject()); }

void KakinUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  out["freePressable"] = screens::IsPressable(DayFreeCrystalBtn.get());
  out["adPressable"] = screens::IsPressable(AdWatchBtn.get());
  out["AbleWatchVideo"] = AbleWatchVideo;
  out["WatchVideoCnter"] = WatchVideoCnter;
  const engine::GameObject* label = TimeToAdLabel.get();
  out["countdownShown"] = label && label->activeSelf();
  const auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
  // The text is reported even while the label is hidden, so it can be an old time; countdownShown
  // tells whether it is in use.
  out["countdownText"] = text ? text->text : "";
  out["LastTimeVideo"] = TimeText::Encode(LastTimeVideo);
}

ENGINE_METHODS(KakinUIController, ENGINE_METHOD(KakinUIController, StartProc),
               ENGINE_METHOD(KakinUIController, PushDairyFreeBtn), ENGINE_METHOD(KakinUIController, PushAdWatchBtn),
               ENGINE_METHOD(KakinUIController, CallBackFromRewardVideoController),
               ENGINE_METHOD(KakinUIController, GetAdReward), ENGINE_METHOD(KakinUIController, AddCrystal),
               ENGINE_METHOD(KakinUIController, PushCloseBtn));
