// The one persisted record of the game: materials, equipment, heroes, treasures, enhancement
// levels, clear counters, the shop's timers and the state of a run to resume. Parts change its
// fields and call Save() at once; the whole record is written every time.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/BuildObjSaveData.h"
#include "game/rules/SaveJson.h"
#include "game/rules/SaveLoadReport.h"
#include "game/rules/SobiData.h"
#include "game/rules/SoldierSaveData.h"

class SaveData {
 public:
  static constexpr int kHeroCount = 6;
  static constexpr int kLevelCount = 6;
  static constexpr int kHihouCount = 22;

  // The record; the first call reads the save file (or its backup), later calls return the same one.
  static SaveData& Instance();
  // What the first Instance() found; the title tells the player when the file was unreadable.
  static const SaveLoadReport& LoadOutcome();
  // Forgets the record in memory so that the next Instance() reads the file again (tests, restart).
  static void ResetInstanceForTests();

  // A new record with every default.
  SaveData();

  // Writes the whole record to the save file; false (the file unchanged) if it could not be written.
  bool Save();

  // Brings a record written by another version of the app up to `appVersion`: pieces of equipment
  // without a rank get rank 1. False (nothing changed) when the record is already of that version.
  // The caller saves.
  bool MigrateToVersion(const std::string& appVersion);

  // The record as JSON text: keys in field order, no white space.
  std::string ToJsonText() const;
  SaveJson ToJson() const;
  // A record from a parsed file object: missing keys and values of the wrong kind take the new
  // record's defaults, unknown keys are ignored, fixed-size lists are padded or cut to their size.
  static SaveData FromJson(const SaveJson& object);
  // Saved build objects beyond this are dropped at reading: no run places nearly so many.
  static constexpr size_t kBuildObjLimit = 400;
  // Holds every value within what the game can produce (FromJson does this), logging each one held.
  void HoldInRange();

  bool NotDispReview = false;
  int GameClearCnt = 0;
  int EggPt = 0;
  int mtValue = 0;
  int MtKyoka = 0;
  int MtCrystal = 0;
  int crStage = 0;
  int playerDeathDCnt = 0;
  float PassTimeSec = 0;
  int EggAllDamage = 0;
  int EggDestroyCnt = 0;
  int GameCrState = 0;
  float GameIntervalNokoriSec = 0;
  int CrHp = 300;
  int CrSelectedLevel = 0;
  int CrCharaNo = 0;
  int CrSobiSNum = 0;
  int crCharaLv = 1;
  int crCharaRank = 1;
  int crNeedExp = 9;
  int BaseLife = -1;
  int InfomationIconDispKbn = 0;
  int RebornAbleCnt = -1;
  int Kyoka_Hp = 1;
  int Kyoka_Atk = 1;
  int Kyoka_Def = 1;
  int Kyoka_AtkSp = 1;
  int Kyoka_Heal = 1;
  int Kyoka_Lack = 1;
  int Kyoka_Shigen = 1;
  int Kyoka_KenheiLv = 1;
  int Kyoka_YumiheiLv = 1;
  int Kyoka_Egg = 1;
  // Time texts (see TimeText); a new record holds its moment of creation minus 24 hours.
  std::string LastDayOfDayFreeCrystal;
  std::string LastTimeOfCrystalWatchVideo;
  int Build_Next_SNum = 0;
  int Soldier_Next_SNum = 0;
  int Weapon_Next_SNum = 0;
  std::vector<SobiData> SwordSobiList;
  std::vector<SobiData> ArrowSobiList;
  bool BuildObjSaveFlg = false;
  std::vector<BuildObjSaveData> SaveBuildObjList;
  bool SoldierSaveFlg = false;
  std::vector<SoldierSaveData> SaveSoldierList;
  // 1 = owned, -1 = not yet; hero 0 is owned from the start.
  std::array<int, kHeroCount> HeroList{1, -1, -1, -1, -1, -1};
  std::array<int, kLevelCount> ClearCntAtLevel{0, 0, 0, 0, 0, 0};
  int CelarCntAll = 0;
  std::array<int, kLevelCount> MaxPassDayAtLevel{1, 1, 1, 1, 1, 1};
  // 1 = owned in the current run, -1 = not.
  std::array<int, kHihouCount> HihouList;
  std::string localVersion = "initversion";

  bool operator==(const SaveData&) const = default;

 private:
  template <class Self, class Visitor>
  static void VisitFields(Self& record, Visitor&& visit);
};
