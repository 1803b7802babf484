/*
 * Turns a finished run's figures into a rank and two payouts, animates them and credits them to
 * the save. InitSetup must run first: it stores the level that the payout formulas read, counts
 * the clear and fills the labels. Update then drives the stamp and the counting from shownFor_,
 * which restarts whenever the screen has been hidden. GetEggPt and GetMtKyoka hold the full
 * amounts throughout; the animation only changes what the labels say. PushGetBtn credits those
 * amounts, and GetAdReward can replace them with doubled ones only before that.
 */
#include "game/ui/battle/GameClearUIController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/battle/GameManager.h"
#include "game/frontend/RewardVideoController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/ScreenSwitch.h"

using Const::CO;

// Takes seconds with exclusive upper bounds: 119 earns 10 points, 120 earns 9 and 300 or more
// earns 1.
int GameClearUIController::GetClearTimePoint(int t) {
  if (t < 120) return 10;
  if (t < 180) return 9;
  if (t < 300) return 5;
  return 1;
}

int GameClearUIController::GetDeathCntPoint(int d) {
  if (d <= 0) return 10;
  if (d == 1) return 5;
  if (d <= 3) return 3;
  return 1;
}

int GameClearUIController::GetEggDamagePoint(int g) {
  if (g <= 0) return 10;
  if (g < 50) return 8;
  if (g < 200) return 5;
  return 1;
}

// The three scores add up to between 3 and 30, so SS needs full marks in all of them. Sums below 5
// stay at rank 0, which is E.
int GameClearUIController::GetClearRank(int ptSum, int eggDestroyCnt) {
  int rank = 0;
  if (ptSum >= 30)
    rank = 6;
  else if (ptSum >= 25)
    rank = 5;
  else if (ptSum >= 20)
    rank = 4;
  else if (ptSum >= 15)
    rank = 3;
  else if (ptSum >= 10)
    rank = 2;
  else if (ptSum >= 5)
    rank = 1;
  // Each destroyed egg costs two ranks, never going below E: 10 + 10 + 8 = 28 points give rank 5
  // (S), and one destruction makes that 3 (B).
  if (eggDestroyCnt > 0) rank = std::max(0, rank - 2 * eggDestroyCnt);
  return rank;
}

// Indexed by the same 0 to 6 rank as RankLetter, so the two tables must keep the same order and
// length. A rank outside the range pays nothing.
float GameClearUIController::GetRankTimes(int r) {
  static constexpr float times[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.5f, 2.0f};
  return r >= 0 && r <= 6 ? times[r] : 0.0f;
}

std::string GameClearUIController::RankLetter(int r) {
  static const char* letters[] = {"E", "D", "C", "B", "A", "S", "SS"};
  return r >= 0 && r <= 6 ? letters[r] : "";
}

// Reads targetLevel, so that must be set beforehand. Level 3 at rank 5 pays (300 + 200) * 1.5 =
// 750; the cast drops any fraction.
int GameClearUIController::GetEggPtForRank(int r) const {
  return static_cast<int>(static_cast<float>(targetLevel * 100 + 200) * GetRankTimes(r));
}

int GameClearUIController::GetKyokaMtForRank(int r) const {
  return static_cast<int>(static_cast<float>(targetLevel * 100) * GetRankTimes(r));
}

// Minutes are not folded into hours: 3725 seconds read "62:05".
std::string GameClearUIController::ClearTimeText(int clearTime) {
  return fmt::format("{:02}:{:02}", clearTime / 60, clearTime % 60);
}

namespace {
// A label that is not set is skipped, so a screen lacking some of the texts still works.
void Set(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (auto* t = label.get()) t->text = std::move(text);
}
}  // namespace

// Call it once per clear, since each call adds to the level's clear count and saves it. The
// payouts are only computed here; they reach the save in PushGetBtn.
int GameClearUIController::InitSetup(int clearTime, int deathCnt, int eggDamage, int eggDestroyCnt, int selectedLevel) {
  targetLevel = selectedLevel;
  rewardsTaken = false;
  const int ptSum = GetClearTimePoint(clearTime) + GetDeathCntPoint(deathCnt) + GetEggDamagePoint(eggDamage);
  ClearRank = GetClearRank(ptSum, eggDestroyCnt);
  GetEggPt = GetEggPtForRank(ClearRank);
  GetMtKyoka = GetKyokaMtForRank(ClearRank);
  Set(ClearTimeValue, ClearTimeText(clearTime));
  Set(DeathCntValue, std::to_string(deathCnt) + "回");
  Set(EggDamageValue, std::to_string(eggDamage));
  Set(RankLb, RankLetter(ClearRank));
  UpdateGetMaterialValue();
  SaveData& save = SaveData::Instance();
  // Levels count from 1 and the array from 0; the check keeps an unknown level from writing
  // outside it.
  if (targetLevel >= 1 && targetLevel <= SaveData::kLevelCount) save.ClearCntAtLevel[targetLevel - 1] += 1;
  save.Save();
  auto* ads = world().FindObjectOfType<RewardVideoController>(true);
  // The video button appears only when a controller exists and reports a playable video.
  // GetAdReward later takes a hidden button as a refusal.
  if (engine::GameObject* ad = AdObj.get()) ad->SetActive(ads && ads->GetPlayAbleAdMovie());
  return ClearRank;
}

// Shrinks linearly from 3.0 to 0.85 during the first 0.35 s, then grows back to 1.0 over the next
// 0.15 s; halfway through the first part it is 1.925.
float GameClearUIController::StampScale(float t) {
  if (t <= 0.0f) return 3.0f;
  if (t >= kStampSeconds + 0.15f) return 1.0f;
  if (t < kStampSeconds) return 3.0f - 2.15f * (t / kStampSeconds);  // down to 0.85
  return 0.85f + 0.15f * ((t - kStampSeconds) / 0.15f);
}

// Stays at 0 until the stamp has landed, then rises linearly for 1.1 s: at t = 0.9 a value of 750
// shows about 375. The clamp holds it at the full value afterwards.
int GameClearUIController::CountedValue(int value, float t) {
  const float f = std::clamp((t - kStampSeconds) / kCountSeconds, 0.0f, 1.0f);
  return static_cast<int>(static_cast<float>(value) * f);
}

void GameClearUIController::Update() {
  if (!screens::IsShown(&gameObject())) {
    shownFor_ = -1.0f;
    return;
  }
  // 0.35 + 1.1 + 0.2 = 1.65 s; past that the labels are left alone until the screen is hidden and
  // shown again.
  const float done = kStampSeconds + kCountSeconds + 0.2f;
  if (shownFor_ > done) return;
  // The first visible frame starts at exactly 0 instead of adding its delta, so a long frame
  // cannot skip the start. Unscaled time keeps the animation going while game time is stopped.
  shownFor_ = shownFor_ < 0.0f ? 0.0f : shownFor_ + world().time().unscaledDeltaTime();
  if (auto* rank = RankLb.get()) rank->transform().SetLocalScale(engine::Vec3(StampScale(shownFor_)));
  // One last write of the exact amounts before the early return above takes over.
  if (shownFor_ > done) {
    UpdateGetMaterialValue();
    return;
  }
  Set(EggPtValue, "x " + std::to_string(CountedValue(GetEggPt, shownFor_)));
  Set(KyokaMtValue, "x " + std::to_string(CountedValue(GetMtKyoka, shownFor_)));
}

void GameClearUIController::UpdateGetMaterialValue() {
  Set(EggPtValue, "x " + std::to_string(GetEggPt));
  Set(KyokaMtValue, "x " + std::to_string(GetMtKyoka));
}

// When no picture is found for the weapon number, the image keeps the one it has.
void GameClearUIController::SetWeapon(const SobiData& argSobi) {
  if (auto* img = GetWeaponImage.get())
    if (int id = engine::ui::Sprites::Find("sword" + std::to_string(argSobi.sobiNo))) img->sprite = id;
  Set(GetWeaponTx, fmt::format("+{}", argSobi.sobiRank));
}

void GameClearUIController::PushGetBtn() {
  // The rewards are granted once, however often the button is hit before the scene goes.
  if (rewardsTaken) return;
  // Set before anything is credited; it also closes the doubling in GetAdReward.
  rewardsTaken = true;
  SaveData& save = SaveData::Instance();
  save.MtKyoka = CO::GetMaterialZogen(save.MtKyoka, GetMtKyoka);
  save.EggPt = CO::GetMaterialZogen(save.EggPt, GetEggPt);
  // The rewards are saved before the game manager is told to resume, so they do not depend on what
  // happens to the scene next.
  save.Save();
  screens::Show(&gameObject(), false);
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  if (GameManager* gm = E_GM.get()) gm->ResumeFromGameClearUI();
}

void GameClearUIController::PushWatchMovie() {
  // The callback holds a Ref and checks it, because the result may arrive when this screen no
  // longer exists.
  engine::Ref<GameClearUIController> self = this;
  RewardVideoController::Offer(world(), [self](int result) {
    if (auto* s = self.get()) s->CallBackFromRewardVideoController(result);
  });
}

void GameClearUIController::CallBackFromRewardVideoController(int result) {
  if (result == RewardVideoController::RESULT_REWARD) GetAdReward();
}

void GameClearUIController::GetAdReward() {
  // Doubling is offered once and only before the rewards were taken.
  if (rewardsTaken || (AdObj && !AdObj->activeSelf())) return;
  // Computed afresh from the rank instead of doubling the current amount, so a repeat cannot
  // compound: 750 becomes 1500 and stays there.
  GetEggPt = 2 * GetEggPtForRank(ClearRank);
  GetMtKyoka = 2 * GetKyokaMtForRank(ClearRank);
  UpdateGetMaterialValue();
  if (engine::GameObject* ad = AdObj.get()) ad->SetActive(false);
}

// The two amounts are the full payouts, even while the labels are still counting up to them.
void GameClearUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = screens::IsShown(&gameObject());
  out["ClearRank"] = ClearRank;
  out["RankLb"] = RankLb ? RankLb->text : "";
  out["ClearTimeValue"] = ClearTimeValue ? ClearTimeValue->text : "";
  out["DeathCntValue"] = DeathCntValue ? DeathCntValue->text : "";
  out["EggDamageValue"] = EggDamageValue ? EggDamageValue->text : "";
  out["GetEggPt"] = GetEggPt;
  out["GetMtKyoka"] = GetMtKyoka;
  out["GetWeaponTx"] = GetWeaponTx ? GetWeaponTx->text : "";
  out["adOffered"] = AdObj && AdObj->activeSelf();
}

ENGINE_METHODS(GameClearUIController, ENGINE_METHOD(GameClearUIController, PushGetBtn),
               ENGINE_METHOD(GameClearUIController, PushWatchMovie),
               ENGINE_METHOD(GameClearUIController, CallBackFromRewardVideoController));
