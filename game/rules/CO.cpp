/*
 * Computes the shared formulas and looks up values by number, with fixed results for numbers
 * outside the known range. Most of it depends on its arguments alone; GetKyokaLv and the egg rank
 * without an argument also read the SaveData instance. The egg rank needs initSetUpEggRankTable to
 * have filled eggRankTable first, since with an empty table the rank is 0.
 */
#include "game/rules/CO.h"

#include <climits>
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "game/rules/DataError.h"
#include "game/rules/SaveData.h"
#include "game/rules/TextTable.h"

namespace Const {

// These sizes are declared separately in the save and equipment types; the build stops here if one
// is changed without the other.
static_assert(CO::WEAPON_EFFECT_MAX == SobiData::kEffectSlots);
static_assert(CO::MAX_HERO == SaveData::kHeroCount && CO::DIFFICULT_LEVEL_MAX == SaveData::kLevelCount &&
              CO::HIHOU_MAX == SaveData::kHihouCount);

namespace {
constexpr const char* kEggRankTable = "data/eggRank";
}

int CO::DamageCalc(float fromAtk, float toDef) {
  // For an attack of 100 against a defence of 100 this is 2.5 + (50 - 25) = 27.5, which is cut to
  // 27.
  const float damage = fromAtk / 40.0f + (0.5f * fromAtk - 0.25f * toDef);
  // Anything below 2 (and a damage that is not a number) cuts down to 1 or less.
  if (!(damage >= 2.0f)) return 1;
  // 2147483648 is 2 to the power 31, the first float above the int range; casting it or more to
  // int would be undefined.
  if (damage >= 2147483648.0f) return INT_MAX;
  return static_cast<int>(damage);
}

int CO::GetKyokaLv(int kyokaNo) {
  const SaveData& s = SaveData::Instance();
  switch (kyokaNo) {
    case 0:
      return s.Kyoka_Hp;
    case 1:
      return s.Kyoka_Atk;
    case 2:
      return s.Kyoka_Def;
    case 3:
      return s.Kyoka_AtkSp;
    case 4:
      return s.Kyoka_Heal;
    case 5:
      return s.Kyoka_Egg;
    case 6:
      return s.Kyoka_Shigen;
    case 7:
      return s.Kyoka_KenheiLv;
    case 8:
      return s.Kyoka_YumiheiLv;
    default:
      return 0;
  }
}

SobiData CO::GetSobiBase(int sobiNo) {
  SobiData s;
  s.sobiNo = sobiNo;
  // Kind 2 gets 100 + 10 * 2 = 120 for both values. A number outside the range is still stored in
  // sobiNo, but Atk and Def keep their defaults.
  if (sobiNo >= 0 && sobiNo < MAX_SWORD_TYPE) {
    s.Atk = 100 + 10 * sobiNo;
    s.Def = 100 + 10 * sobiNo;
  }
  return s;
}

float CO::GetWeaponEffectBase(int effectType) {
  switch (effectType) {
    case 0:
      return 0.5f;
    case 1:
      return 0.5f;
    case 2:
      return 0.5f;
    case 3:
      return 0.125f;
    case 4:
      return 0.1f;
    case 5:
      return 0.5f;
    default:
      return 0.0f;
  }
}

int CO::GetMaterialZogen(int baseValue, int zobun) {
  // Summed in 64 bits: a 32-bit sum of two large amounts would wrap and lose the counter.
  const std::int64_t s = static_cast<std::int64_t>(baseValue) + zobun;
  if (s < 0) return 0;
  if (s > MATERIAL_MAX) return MATERIAL_MAX;
  return static_cast<int>(s);
}

int CO::GetInitHaveHiho(int heroNo) {
  static constexpr int kHiho[MAX_HERO] = {20, 21, 3, 15, 10, 16};
  return heroNo >= 0 && heroNo < MAX_HERO ? kHiho[heroNo] : -1;
}

engine::Vec3 CO::GetCenterPosition(const engine::GameObject& target) {
  if (auto box = engine::CombinedBounds(target)) return box->center;
  return target.transform().position();
}

void CO::initSetUpEggRankTable() {
  eggRankTable.clear();
  initSetUpEggRankTable(TextTable::Load(kEggRankTable));
}

void CO::initSetUpEggRankTable(std::vector<std::vector<std::string>> rows) {
  // Cleared before the checks, so a table that is rejected leaves no earlier rows in use.
  eggRankTable.clear();
  if (rows.empty()) throw DataError(kEggRankTable, 0, "the table has no rows");
  // Row 0 is rank 0 and its threshold is not read; the others must rise.
  int previous = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    const int need = TextTable::IntAt(rows, r, 1, kEggRankTable);
    // The first threshold has nothing to be compared with. Row index r is line r + 1 in the error,
    // as lines count from 1.
    if (r > 1 && need <= previous)
      throw DataError(kEggRankTable, static_cast<int>(r) + 1, "the egg points must rise from row to row");
    previous = need;
  }
  eggRankTable = std::move(rows);
}

int CO::GetEggRankForEggPt(int targetEggPt) {
  int rank = 0;
  // Climbs one rank for each threshold reached. With thresholds 100 and 300 in rows 1 and 2, 250
  // points pass the first, stop at the second and give rank 1. A missing or unreadable threshold
  // also ends the climb.
  while (static_cast<size_t>(rank) + 1 < eggRankTable.size()) {
    const auto& row = eggRankTable[rank + 1];
    const auto need = row.size() > 1 ? TextTable::ParseInt(row[1]) : std::nullopt;
    if (!need || targetEggPt < *need) break;
    ++rank;
  }
  return rank;
}

int CO::GetEggRankForEggPt() { return GetEggRankForEggPt(SaveData::Instance().EggPt); }

}  // namespace Const
