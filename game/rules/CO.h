// The game's tuning constants and the small formulas several parts of the game share: damage,
// enhancement values, new equipment, material changes, starting treasures, the centre of an
// object's bounds and the egg rank of a number of egg points.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/rules/SobiData.h"

namespace engine {
class GameObject;
}

namespace Const {

class CO {
 public:
  CO() = delete;

  static constexpr int P_INIT_HP = 300;
  static constexpr int P_INIT_ATK = 0;
  static constexpr int P_INIT_DEF = 0;
  static constexpr int S_S_INIT_HP = 20;
  static constexpr int S_S_INIT_ATK = 10;
  static constexpr int S_S_INIT_DEF = 10;
  static constexpr int S_Y_INIT_HP = 10;
  static constexpr int S_Y_INIT_ATK = 7;
  static constexpr int S_Y_INIT_DEF = 10;
  static constexpr int MAX_CHARA_LV = 100;
  static constexpr int DIFFICULT_LEVEL_MAX = 6;
  static constexpr int DEFAULT_REBORN_CNT = 3;
  static constexpr int MAX_SOBI_CNT = 20;
  static constexpr int MAX_SWORD_TYPE = 6;
  static constexpr int MAX_ENEMY_TYPE = 6;
  static constexpr int MAX_HERO = 6;
  static constexpr int BASE_BUILDOBJ_HP = 100;
  static constexpr int GAME_CLEAR_STAGE = 10;
  static constexpr float ATK_RANGE_KIN = 3.0f;
  static constexpr float ATK_RANGE_EN = 10.0f;
  static constexpr float SEARCH_RANGE_EN = 10.0f;
  static constexpr int WEAPON_EFFECT_MAX = 5;
  static constexpr int SNUM_MAX = 2'000'000'000;
  static constexpr int MATERIAL_MAX = 99'999'999;
  static constexpr int HIHOU_MAX = 22;
  static constexpr int KYOKAYOSO_NUM = 9;
  static constexpr int KYOKA_LV_MAX = 10;
  static constexpr int WEAPON_EFFECT_TYPE_MAX = 6;
  static constexpr float NOT_MOVE_DISTANCE = 2.0f;

  // Treasures: treasure k is owned in the current run when entry k of HihouList is 1.
  static constexpr float HIHOU_0_PER = 1.0f;
  static constexpr float HIHOU_1_DIS = 5.0f;
  static constexpr float HIHOU_1_ATKPER = 0.3f;
  static constexpr float HIHOU_2_TIME = 3.0f;
  static constexpr float HIHOU_2_PER = 0.5f;
  static constexpr float HIHOU_3_TIME = 5.0f;
  static constexpr float HIHOU_3_PER = 0.5f;
  static constexpr int HIHOU_4_CNT = 5;
  static constexpr float HIHOU_4_PER = 0.1f;
  static constexpr float HIHOU_5_PER = 0.3f;
  static constexpr float HIHOU_6_PER = 0.1f;
  static constexpr float HIHOU_7_PER = 0.05f;
  static constexpr float HIHOU_8_PER = 0.05f;
  static constexpr float HIHOU_8_DISTANCE = 4.5f;
  static constexpr float HIHOU_9_PER = 1.0f;
  static constexpr float HIHOU_9_DISTANCE = 5.0f;
  static constexpr float HIHOU_10_PER = 2.0f;
  static constexpr float HIHOU_11_PER = 2.0f;
  static constexpr float HIHOU_12_PER = 0.2f;
  static constexpr float HIHOU_13_PER = 0.4f;
  static constexpr float HIHOU_14_PER = 0.15f;
  static constexpr float HIHOU_14_DIS = 4.5f;
  static constexpr float HIHOU_15_PER = 0.1f;
  static constexpr float HIHOU_16_PER = 0.1f;
  static constexpr float HIHOU_16_TIME = 5.0f;
  static constexpr float HIHOU_17_PER = 1.5f;
  static constexpr float HIHOU_18_ATKPER = 2.0f;
  static constexpr float HIHOU_18_HPPER = 0.5f;
  static constexpr float HIHOU_19_PER = 0.1f;
  static constexpr float HIHOU_19_DISTANCE = 6.0f;
  static constexpr float HIHOU_20_21_INTERVAL = 2.0f;
  static constexpr float HIHOU_20_PER = 0.01f;
  static constexpr int HIHOU_21_UNIT = 5;

  // The egg-rank table: the fields of each line of "data/eggRank"; empty until loaded.
  inline static std::vector<std::vector<std::string>> eggRankTable;

  // Damage of an attack value against a defence value, at least 1.
  static int DamageCalc(float fromAtk, float toDef);
  static int KyokaHpCalc(int lv) { return 50 * lv - 50; }
  static int KyokaAtkCalc(int lv) { return 10 * lv - 10; }
  static int KyokaDefCalc(int lv) { return 10 * lv - 10; }
  static float KyokaAtkSpCalc(int lv) { return 0.05f * static_cast<float>(lv - 1); }
  static int KyokaHealCalc(int lv) { return 50 * lv - 50; }
  static float KyokaShigenCalc(int lv) { return 0.05f * static_cast<float>(lv - 1); }
  static int KyokaTamagoKara(int lv) { return 200 * lv - 200; }
  // The saved level of enhancement element 0 to 8; 0 for any other number.
  static int GetKyokaLv(int kyokaNo);
  // A new piece of weapon kind `sobiNo` with its base attack and defence.
  static SobiData GetSobiBase(int sobiNo);
  static float GetWeaponEffectBase(int effectType);
  // baseValue + zobun, held within 0 and MATERIAL_MAX.
  static int GetMaterialZogen(int baseValue, int zobun);
  // The treasure hero `heroNo` owns from the start of each run; -1 for no hero.
  static int GetInitHaveHiho(int heroNo);
  // Centre of the combined bounds of the object's colliders and renderers (its descendants and
  // inactive ones included); the object's position when it has none.
  static engine::Vec3 GetCenterPosition(const engine::GameObject& target);
  // Clears and loads eggRankTable from "data/eggRank"; throws DataError if it is missing or its
  // thresholds are not rising integers.
  static void initSetUpEggRankTable();
  // The same with the table's lines already read.
  static void initSetUpEggRankTable(std::vector<std::vector<std::string>> rows);
  static int GetEggRankForEggPt(int targetEggPt);
  // The egg rank of the saved egg points.
  static int GetEggRankForEggPt();
};

}  // namespace Const
