// A record read from a file is held within what the game can produce before anything uses it: an
// edited or damaged file cannot overflow a counter, put an object at infinity or past the field,
// or load more objects than a run can place. Each value held says so in the log.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/rules/CO.h"
#include "game/rules/GameManagerConst.h"
#include "game/rules/SaveData.h"

namespace {

using Const::CO;

// The ground is 100 x 100 round the egg; everything stands inside its low border (a unit thick on
// the edge), and nothing far below or above it.
constexpr float kFieldHalf = 49.5f;
constexpr float kFieldBottom = -5.0f;
constexpr float kFieldTop = 30.0f;
// The run clock shows minutes and seconds; 100 hours is far beyond any run.
constexpr float kPassTimeSecMax = 100.0f * 3600.0f - 1.0f;
// No countdown between waves starts above the one before the first wave.
constexpr float kCountdownMax =
    static_cast<float>(std::max({GameManagerConst::STAGE_PRE_TIME, GameManagerConst::NEXT_WAVW_INTERVAL,
                                 GameManagerConst::NEXT_WAVW_BOSS_INTERVAL}));
constexpr int kBuildObjMaxHp = static_cast<int>(CO::BASE_BUILDOBJ_HP * CO::HIHOU_10_PER);
// Far more than the fixed defence of a build object.
constexpr float kBuildObjDefMax = 1000.0f;
// Run states a run under way is saved in: the countdown before the first wave, a wave, between days.
constexpr int kStatePreWave = 5, kStateWave = 10, kStateInterval = 15;

void Int(const std::string& name, int& v, int lo, int hi) {
  if (v >= lo && v <= hi) return;
  const int held = v < lo ? lo : hi;
  engine::LogWarning("save: {} was {}, outside {} to {}: held at {}", name, v, lo, hi, held);
  v = held;
}

void Float(const std::string& name, float& v, float lo, float hi) {
  if (v >= lo && v <= hi) return;  // false for NaN too
  const float held = std::isnan(v) || v < lo ? lo : hi;
  engine::LogWarning("save: {} was {}, outside {} to {}: held at {}", name, v, lo, hi, held);
  v = held;
}

void Position(const std::string& name, engine::Vec3& p) {
  Float(fmt::format("{}.x", name), p.x, -kFieldHalf, kFieldHalf);
  Float(fmt::format("{}.y", name), p.y, kFieldBottom, kFieldTop);
  Float(fmt::format("{}.z", name), p.z, -kFieldHalf, kFieldHalf);
}

// A rotation of unit length; `zeroAllowed` keeps the all-zero "not placed yet" marker.
void Rotation(const std::string& name, engine::Quat& q, bool zeroAllowed) {
  const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (zeroAllowed && len == 0.0f) return;
  if (std::isfinite(len) && std::abs(len - 1.0f) < 1e-3f) return;
  const engine::Quat held = std::isfinite(len) && len > 1e-6f ? q / len : engine::IdentityQuat();
  engine::LogWarning("save: {} was not a rotation: held at ({}, {}, {}, {})", name, held.w, held.x, held.y, held.z);
  q = held;
}

template <class T>
void Limit(const char* name, std::vector<T>& list, size_t limit) {
  if (list.size() <= limit) return;
  engine::LogWarning("save: {} held {} entries, more than {}: the rest are dropped", name, list.size(), limit);
  list.resize(limit);
}

}  // namespace

void SaveData::HoldInRange() {
  using Named = std::pair<const char*, int*>;
  const Named counters[] = {{"EggPt", &EggPt},
                            {"mtValue", &mtValue},
                            {"MtKyoka", &MtKyoka},
                            {"MtCrystal", &MtCrystal},
                            {"playerDeathDCnt", &playerDeathDCnt},
                            {"EggAllDamage", &EggAllDamage},
                            {"EggDestroyCnt", &EggDestroyCnt},
                            {"GameClearCnt", &GameClearCnt},
                            {"CelarCntAll", &CelarCntAll},
                            {"CrHp", &CrHp},
                            {"crNeedExp", &crNeedExp}};
  for (auto [name, counter] : counters) Int(name, *counter, 0, CO::MATERIAL_MAX);
  const Named levels[] = {
      {"Kyoka_Hp", &Kyoka_Hp},         {"Kyoka_Atk", &Kyoka_Atk},           {"Kyoka_Def", &Kyoka_Def},
      {"Kyoka_AtkSp", &Kyoka_AtkSp},   {"Kyoka_Heal", &Kyoka_Heal},         {"Kyoka_Lack", &Kyoka_Lack},
      {"Kyoka_Shigen", &Kyoka_Shigen}, {"Kyoka_KenheiLv", &Kyoka_KenheiLv}, {"Kyoka_YumiheiLv", &Kyoka_YumiheiLv},
      {"Kyoka_Egg", &Kyoka_Egg}};
  for (auto [name, lv] : levels) Int(name, *lv, 1, CO::KYOKA_LV_MAX);
  Int("crCharaLv", crCharaLv, 1, CO::MAX_CHARA_LV);
  Int("crCharaRank", crCharaRank, 1, CO::MATERIAL_MAX);
  Int("CrCharaNo", CrCharaNo, 0, CO::MAX_HERO - 1);
  Int("CrSelectedLevel", CrSelectedLevel, 0, CO::DIFFICULT_LEVEL_MAX);
  Int("crStage", crStage, 0, CO::GAME_CLEAR_STAGE);
  Int("InfomationIconDispKbn", InfomationIconDispKbn, 0, 1);
  Int("RebornAbleCnt", RebornAbleCnt, -1, CO::MATERIAL_MAX);  // -1: never set
  const Named serials[] = {{"Build_Next_SNum", &Build_Next_SNum},
                           {"Soldier_Next_SNum", &Soldier_Next_SNum},
                           {"Weapon_Next_SNum", &Weapon_Next_SNum}};
  for (auto [name, serial] : serials) Int(name, *serial, 0, CO::SNUM_MAX);
  for (int i = 0; i < kLevelCount; ++i) {
    Int(fmt::format("ClearCntAtLevel[{}]", i), ClearCntAtLevel[i], 0, CO::MATERIAL_MAX);
    Int(fmt::format("MaxPassDayAtLevel[{}]", i), MaxPassDayAtLevel[i], 0, CO::GAME_CLEAR_STAGE);
  }
  // A clock never runs backwards, and a countdown never holds more than it started with.
  Float("PassTimeSec", PassTimeSec, 0.0f, kPassTimeSecMax);
  Float("GameIntervalNokoriSec", GameIntervalNokoriSec, 0.0f, kCountdownMax);

  // The run to resume: a standing egg of at most its full life, in a state a run is saved in.
  const int eggMax = GameManagerConst::EGG_LIFE_BASE + CO::KyokaTamagoKara(Kyoka_Egg);
  if (crStage > 0) {
    Int("BaseLife", BaseLife, 1, eggMax);
    if (GameCrState != kStatePreWave && GameCrState != kStateWave && GameCrState != kStateInterval) {
      engine::LogWarning("save: GameCrState was {}, not a state a run is saved in: held at {}", GameCrState,
                         kStateWave);
      GameCrState = kStateWave;
    }
  } else {
    Int("BaseLife", BaseLife, -1, eggMax);  // -1: no run yet
  }

  Limit("SaveBuildObjList", SaveBuildObjList, kBuildObjLimit);
  for (size_t i = 0; i < SaveBuildObjList.size(); ++i) {
    BuildObjSaveData& d = SaveBuildObjList[i];
    const std::string name = fmt::format("SaveBuildObjList[{}]", i);
    Position(fmt::format("{}.DispPos", name), d.DispPos);
    Rotation(fmt::format("{}.DispRotation", name), d.DispRotation, false);
    Int(fmt::format("{}.maxHp", name), d.maxHp, 1, kBuildObjMaxHp);
    Int(fmt::format("{}.hp", name), d.hp, 1, d.maxHp);
    Float(fmt::format("{}.Def", name), d.Def, 0.0f, kBuildObjDefMax);
  }
  Limit("SaveSoldierList", SaveSoldierList, GameManagerConst::SOLDIER_PUT_LIMIT);
  for (size_t i = 0; i < SaveSoldierList.size(); ++i) {
    SoldierSaveData& d = SaveSoldierList[i];
    const std::string name = fmt::format("SaveSoldierList[{}]", i);
    Position(fmt::format("{}.InitPos", name), d.InitPos);
    Position(fmt::format("{}.CrPos", name), d.CrPos);
    Rotation(fmt::format("{}.InitRotation", name), d.InitRotation, true);
    Rotation(fmt::format("{}.CrRotation", name), d.CrRotation, false);
    Int(fmt::format("{}.SoldierLv", name), d.SoldierLv, 1, CO::MAX_CHARA_LV);  // the hero's level when hired
  }
}
