/*
 * Checks what the save record holds, how it is written as JSON and what is accepted when it is
 * read back. Most tests put a file in the fixture's folder or save the shared
 * SaveData::Instance(), then look at the record and at LoadOutcome(). That instance outlives a
 * single access, so a test that changes the file again or wants a true reload goes through
 * Restart() first. FullRecord() feeds the round trip, and two tables of damaged or extreme fields
 * pin down the rule for each kind of bad value: default, nearest limit, or entry dropped.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/rules/CO.h"
#include "game/rules/StringEncryptor.h"
#include "game/rules/TimeText.h"
#include "tests/game/rules/SaveTestSupport.h"

namespace {

using rulestest::SaveFolderTest;

// Relies on ordered_json, which keeps keys as they stand in the text; plain nlohmann::json would
// sort them and hide a wrong order. The argument must be an object, because key() throws on the
// elements of an array.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

// A record with every field away from its default, floats that are not exact in decimal included.
SaveData FullRecord() {
  // Values here must lie inside the limits that loading applies, or the round trip in
  // EveryFieldSurvivesSaveAndLoadInOrder would bring back a changed record. For example, the first
  // building has hp 150 under maxHp 200, the most that the limits test lets an objType 1 keep.
  SaveData s;
  s.NotDispReview = true;
  s.GameClearCnt = 4;
  s.EggPt = 1234;
  s.mtValue = 567;
  s.MtKyoka = 890;
  s.MtCrystal = 12;
  s.crStage = 7;
  s.playerDeathDCnt = 2;
  s.PassTimeSec = 1234.5678f;
  s.EggAllDamage = 321;
  s.EggDestroyCnt = 1;
  s.GameCrState = 15;
  s.GameIntervalNokoriSec = 0.1f;
  s.CrHp = 277;
  s.CrSelectedLevel = 3;
  s.CrCharaNo = 2;
  s.CrSobiSNum = 5;
  s.crCharaLv = 17;
  s.crCharaRank = 2;
  s.crNeedExp = 13;
  s.BaseLife = 1100;
  s.InfomationIconDispKbn = 1;
  s.RebornAbleCnt = 2;
  s.Kyoka_Hp = 2;
  s.Kyoka_Atk = 3;
  s.Kyoka_Def = 4;
  s.Kyoka_AtkSp = 5;
  s.Kyoka_Heal = 6;
  s.Kyoka_Lack = 7;
  s.Kyoka_Shigen = 8;
  s.Kyoka_KenheiLv = 9;
  s.Kyoka_YumiheiLv = 10;
  s.Kyoka_Egg = 2;
  // Fixed texts replace the clock-based defaults of a new record. Without them two calls of
  // FullRecord() could differ, and the round trip compares against a second call.
  s.LastDayOfDayFreeCrystal = "-8585000000000000000";
  s.LastTimeOfCrystalWatchVideo = "-8584999999999999999";
  s.Build_Next_SNum = 44;
  s.Soldier_Next_SNum = 55;
  // Far above Const::CO::MATERIAL_MAX, which is at most 100,000,000 going by the MtKyoka case
  // below, so the round trip also shows that this counter is not held to that limit.
  s.Weapon_Next_SNum = 2'000'000'000;
  SobiData a;
  a.SNum = 3;
  a.sobiRank = 5;
  a.Name = "炎の剣";
  a.sobiNo = 4;
  a.Atk = 140;
  a.Def = 141;
  // Type 0 is a real value here; -1 marks an unused slot, and the value at the same index is then
  // 0.
  a.EffectType = {0, 3, 5, -1, -1};
  a.EffectValue = {0.3f, 0.125f, 1.0f / 3.0f, 0, 0};
  // Name, EffectType and EffectValue are left alone on purpose: the nested record test reads this
  // second item to see how defaults are written.
  SobiData b;
  b.SNum = 1;
  b.sobiRank = 1;
  b.Atk = 20;
  b.Def = 20;
  s.SwordSobiList = {a, b};
  s.BuildObjSaveFlg = true;
  // EulerToQuat gives rotations of unit length. Loading rescales other lengths, so a hand-written
  // rotation such as (0, 2, 0, 0) would not come back as it was.
  s.SaveBuildObjList = {{7, {1.5f, 0, -2.25f}, engine::EulerToQuat({0, 90, 0}), 200, 150, 12.5f, 1},
                        {8, {-3, 0.5f, 4}, engine::EulerToQuat({0, 33, 0}), 100, 1, 0.1f, 2}};
  s.SoldierSaveFlg = true;
  // The second soldier's InitRotation is the all-zero quaternion, the marker for not yet posted.
  // It has to survive loading as zeros and not turn into the identity, unlike a building's
  // rotation.
  s.SaveSoldierList = {
      {9, {1, 0, 2}, engine::EulerToQuat({0, 45, 0}), {1.1f, 0, 2.2f}, engine::EulerToQuat({0, 10, 0}), 12, 1},
      {10, {4, 0, 5}, {}, {6, 0, 7}, engine::IdentityQuat(), 3, 2}};
  s.HeroList = {1, 1, -1, 1, -1, -1};
  s.ClearCntAtLevel = {3, 2, 1, 0, 0, 9};
  // Equal to the sum of the counts per level above: 3 + 2 + 1 + 0 + 0 + 9 = 15.
  s.CelarCntAll = 15;
  s.MaxPassDayAtLevel = {10, 7, 1, 1, 2, 3};
  // Sets the first, the last and one middle entry of the 22, so a list that is shifted or cut
  // short in the round trip shows up.
  s.HihouList.fill(-1);
  s.HihouList[0] = 1;
  s.HihouList[21] = 1;
  s.HihouList[13] = 1;
  s.localVersion = "1.0.0";
  return s;
}

class SaveDataTest : public SaveFolderTest {};

TEST_F(SaveDataTest, FirstStartHasTheDefaultsAndWritesNothing) {
  const SaveData& s = SaveData::Instance();
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::NewRecord);
  EXPECT_FALSE(SaveData::LoadOutcome().NeedsNotice());
  EXPECT_EQ(s.CrHp, 300);
  EXPECT_EQ(s.crNeedExp, 9);
  EXPECT_EQ(s.BaseLife, -1);
  EXPECT_EQ(s.RebornAbleCnt, -1);
  EXPECT_EQ(s.crCharaLv, 1);
  EXPECT_EQ(s.crCharaRank, 1);
  EXPECT_EQ(s.crStage, 0);
  for (int lv : {s.Kyoka_Hp, s.Kyoka_Atk, s.Kyoka_Def, s.Kyoka_AtkSp, s.Kyoka_Heal, s.Kyoka_Lack, s.Kyoka_Shigen,
                 s.Kyoka_KenheiLv, s.Kyoka_YumiheiLv, s.Kyoka_Egg})
    EXPECT_EQ(lv, 1);
  EXPECT_EQ(s.HeroList, (std::array<int, 6>{1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(s.ClearCntAtLevel, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.MaxPassDayAtLevel, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  for (int h : s.HihouList) EXPECT_EQ(h, -1);
  EXPECT_EQ(s.localVersion, "initversion");
  EXPECT_TRUE(s.SwordSobiList.empty());
  EXPECT_TRUE(s.ArrowSobiList.empty());
  EXPECT_TRUE(s.SaveBuildObjList.empty());
  EXPECT_TRUE(s.SaveSoldierList.empty());
  // Starting up must leave no trace on disk. Clip() reads 0 until a save has succeeded and 1
  // afterwards, as the encryption tests below show.
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Clip(), 0);
}

// The record is built between two clock readings, so its timers must lie between those readings
// minus 24 hours. This needs no tolerance, however slowly the test runs.
TEST_F(SaveDataTest, NewRecordTimersLieOneDayBack) {
  const auto before = TimeText::Now();
  const SaveData s;
  const auto after = TimeText::Now();
  for (const std::string& text : {s.LastDayOfDayFreeCrystal, s.LastTimeOfCrystalWatchVideo}) {
    auto t = TimeText::Decode(text);
    ASSERT_TRUE(t) << text;
    EXPECT_LE(before - std::chrono::hours(24), *t);
    EXPECT_LE(*t, after - std::chrono::hours(24));
    // The text is a signed 64-bit number, so a set top bit makes it print with a minus sign.
    EXPECT_EQ(text.front(), '-') << "a local time has its top bit set";
  }
}

// Uses a default record because none of its texts contains a blank; any white space found must
// therefore come from the formatting.
TEST_F(SaveDataTest, TextHasTheKeysInOrderWithoutWhiteSpace) {
  const std::string text = SaveData().ToJsonText();
  EXPECT_EQ(text.find_first_of(" \n\t\r"), std::string::npos) << text;
  const auto j = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(KeysOf(j), rulestest::kSaveKeys);
  // An empty list is still written, as [], and its key is not left out.
  EXPECT_EQ(j["SwordSobiList"], nlohmann::ordered_json::array());
  EXPECT_EQ(j["localVersion"], "initversion");
}

TEST_F(SaveDataTest, NestedRecordsPositionsAndRotationsAreObjectsWithTheirKeysInOrder) {
  const auto j = nlohmann::ordered_json::parse(FullRecord().ToJsonText());
  EXPECT_EQ(KeysOf(j["SwordSobiList"][0]), (std::vector<std::string>{"SNum", "sobiRank", "Name", "sobiType", "sobiNo",
                                                                     "Atk", "Def", "EffectType", "EffectValue"}));
  EXPECT_EQ(j["SwordSobiList"][1]["Name"], "");
  EXPECT_EQ(j["SwordSobiList"][1]["EffectType"], nlohmann::ordered_json::parse("[-1,-1,-1,-1,-1]"));
  EXPECT_EQ(KeysOf(j["SaveBuildObjList"][0]),
            (std::vector<std::string>{"SNum", "DispPos", "DispRotation", "maxHp", "hp", "Def", "objType"}));
  EXPECT_EQ(KeysOf(j["SaveBuildObjList"][0]["DispPos"]), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(KeysOf(j["SaveBuildObjList"][0]["DispRotation"]), (std::vector<std::string>{"x", "y", "z", "w"}));
  EXPECT_EQ(KeysOf(j["SaveSoldierList"][0]), (std::vector<std::string>{"SNum", "InitPos", "InitRotation", "CrPos",
                                                                       "CrRotation", "SoldierLv", "SoldierType"}));
}

TEST_F(SaveDataTest, FloatsAreWrittenInTheirShortestForm) {
  SaveData s;
  s.PassTimeSec = 12.5f;
  s.GameIntervalNokoriSec = 0.1f;
  const std::string text = s.ToJsonText();
  // The trailing comma in the pattern matters: it ends the number. Without it, 0.1 would also
  // match 0.10000000149011612, which is what 0.1f looks like when widened to a double.
  EXPECT_NE(text.find("\"PassTimeSec\":12.5,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"GameIntervalNokoriSec\":0.1,"), std::string::npos) << text;
}

TEST_F(SaveDataTest, EveryFieldSurvivesSaveAndLoadInOrder) {
  SaveData& s = SaveData::Instance();
  s = FullRecord();
  ASSERT_TRUE(s.Save());
  const SaveData& back = Restart();
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::Loaded);
  // Compared with a newly built record and not with s, which was bound before the restart and so
  // proves nothing about the file.
  EXPECT_EQ(back, FullRecord());
  // One third has no exact decimal form; the shortest text for the float, 0.33333334, must still
  // parse to the same bits.
  EXPECT_EQ(back.SwordSobiList[0].EffectValue[2], 1.0f / 3.0f);
  EXPECT_EQ(back.SwordSobiList[0].Name, "炎の剣");
  EXPECT_EQ(back.SaveSoldierList[1].InitRotation, engine::Quat(0, 0, 0, 0));
}

TEST_F(SaveDataTest, SaveEncryptsAndSetsThePreferenceOnce) {
  ASSERT_TRUE(SaveData::Instance().Save());
  EXPECT_EQ(Clip(), 1);
  const std::string text = ReadFile(MainPath());
  EXPECT_NE(text.front(), '{');
  auto plain = StringEncryptor::TryDecrypt(text);
  ASSERT_TRUE(plain);
  // Decrypting must give the JSON text exactly, with no padding or extra bytes left at the end.
  EXPECT_EQ(*plain, SaveData::Instance().ToJsonText());
}

TEST_F(SaveDataTest, PlainFileIsReadAsPlainAndTheNextSaveEncryptsIt) {
  WriteFile(MainPath(), R"({"EggPt":77,"HeroList":[1,1,-1,-1,-1,-1]})");
  SaveData& s = SaveData::Instance();
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::Loaded);
  EXPECT_EQ(s.EggPt, 77);
  EXPECT_EQ(s.HeroList[1], 1);
  EXPECT_EQ(s.CrHp, 300) << "missing keys take the defaults";
  // Reading a plain file does not set the preference; it changes with the save that follows,
  // together with the file's form.
  EXPECT_EQ(Clip(), 0);
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(Clip(), 1);
  EXPECT_NE(ReadFile(MainPath()).front(), '{');
  EXPECT_EQ(Restart().EggPt, 77);
}

TEST_F(SaveDataTest, FileWithoutHihouListHasNoTreasures) {
  // The unknown keys hold a list and an object, so skipping them means passing over nested values
  // too, not just single numbers.
  WriteFile(MainPath(), R"({"EggPt":5,"UnknownKey":[1,2,3],"Another":{"a":1}})");
  const SaveData& s = SaveData::Instance();
  EXPECT_EQ(s.EggPt, 5);
  ASSERT_EQ(s.HihouList.size(), 22u);
  for (int h : s.HihouList) EXPECT_EQ(h, -1);
}

// Two rules meet here. A value of the wrong kind, such as "many" for a count, gives the default,
// while a number out of range moves to the nearest limit. Lists apply the first rule entry by
// entry.
TEST_F(SaveDataTest, OddValuesTakeDefaultsOrAreHeldInRange) {
  WriteFile(MainPath(), R"({
    "NotDispReview": 1, "GameClearCnt": "many", "EggPt": 123456789012, "mtValue": -5, "MtKyoka": 100000000,
    "MtCrystal": 1e30, "PassTimeSec": "soon", "CrHp": 12.9, "crCharaLv": 500, "CrCharaNo": 9, "Kyoka_Hp": 0,
    "Kyoka_Atk": 99, "crStage": -3, "CrSelectedLevel": 7,
    "HeroList": [1, 1], "ClearCntAtLevel": [1, 2, 3, 4, 5, 6, 7, 8], "MaxPassDayAtLevel": "none",
    "HihouList": [1, "x", null, 1],
    "SwordSobiList": [{"SNum": 4, "EffectType": [2], "EffectValue": [0.5, 0.25, 0.125, 1, 2, 3, 4]}, 7, null],
    "SaveBuildObjList": {"not": "a list"},
    "SaveSoldierList": [{"CrPos": {"x": 1}, "CrRotation": "turned"}],
    "localVersion": 3
  })");
  const SaveData& s = SaveData::Instance();
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::Loaded);
  // The number 1 does not count as true; a flag needs a JSON boolean.
  EXPECT_FALSE(s.NotDispReview);
  EXPECT_EQ(s.GameClearCnt, 0);
  // 123456789012 does not fit 32 bits. It must be limited before it is narrowed to int, or it
  // would wrap to an unrelated number.
  EXPECT_EQ(s.EggPt, Const::CO::MATERIAL_MAX);
  EXPECT_EQ(s.mtValue, 0);
  EXPECT_EQ(s.MtKyoka, Const::CO::MATERIAL_MAX);
  EXPECT_EQ(s.MtCrystal, Const::CO::MATERIAL_MAX);
  EXPECT_EQ(s.PassTimeSec, 0.0f);
  // Fractions are cut off, not rounded: 12.9 becomes 12.
  EXPECT_EQ(s.CrHp, 12);
  EXPECT_EQ(s.crCharaLv, Const::CO::MAX_CHARA_LV);
  // CrCharaNo is an index, so its top value is one less than the number of heroes.
  EXPECT_EQ(s.CrCharaNo, Const::CO::MAX_HERO - 1);
  EXPECT_EQ(s.Kyoka_Hp, 1);
  EXPECT_EQ(s.Kyoka_Atk, Const::CO::KYOKA_LV_MAX);
  EXPECT_EQ(s.crStage, 0);
  EXPECT_EQ(s.CrSelectedLevel, Const::CO::DIFFICULT_LEVEL_MAX);
  // A short list fills its front and keeps defaults behind; the next check shows the opposite,
  // eight numbers cut to the first six.
  EXPECT_EQ(s.HeroList, (std::array<int, 6>{1, 1, -1, -1, -1, -1}));
  EXPECT_EQ(s.ClearCntAtLevel, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.MaxPassDayAtLevel, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.HihouList[0], 1);
  EXPECT_EQ(s.HihouList[1], -1);
  EXPECT_EQ(s.HihouList[2], -1);
  EXPECT_EQ(s.HihouList[3], 1);
  EXPECT_EQ(s.HihouList[21], -1);
  // The entries 7 and null are not objects and are dropped, leaving one of three; the remaining
  // item keeps its good fields.
  ASSERT_EQ(s.SwordSobiList.size(), 1u);
  EXPECT_EQ(s.SwordSobiList[0].SNum, 4);
  EXPECT_EQ(s.SwordSobiList[0].sobiRank, -1);
  EXPECT_EQ(s.SwordSobiList[0].EffectType, (std::array<int, 5>{2, -1, -1, -1, -1}));
  EXPECT_EQ(s.SwordSobiList[0].EffectValue, (std::array<float, 5>{0.5f, 0.25f, 0.125f, 1, 2}));
  EXPECT_TRUE(s.SaveBuildObjList.empty());
  ASSERT_EQ(s.SaveSoldierList.size(), 1u);
  // Missing coordinates become 0, so x alone gives (1, 0, 0).
  EXPECT_EQ(s.SaveSoldierList[0].CrPos, engine::Vec3(1, 0, 0));
  EXPECT_EQ(s.SaveSoldierList[0].CrRotation, engine::IdentityQuat());
  EXPECT_EQ(s.localVersion, "initversion");
}

// Numbers beyond the range of their field's type (even beyond a double) cost that field only: it
// takes its default, or is held in range, and the rest of the file is read.
TEST_F(SaveDataTest, NumbersOutsideTheirTypeCostOnlyTheirField) {
  struct Case {
    const char* fields;
    std::function<void(const SaveData&)> check;
  };
  // The dividing line is the range of a float, about 3.4e38, even for int fields. CrHp 3e9 is too
  // big for an int but fits a float, so it is held at the maximum, while -1e39 does not fit and
  // gives the default 300. A number like 1e400 makes a plain nlohmann parse throw, so reading has
  // to deal with it before the rest of the file can be used.
  const Case cases[] = {
      {R"("PassTimeSec":1e39)", [](const SaveData& s) { EXPECT_EQ(s.PassTimeSec, 0.0f); }},
      {R"("PassTimeSec":-1e400)", [](const SaveData& s) { EXPECT_EQ(s.PassTimeSec, 0.0f); }},
      {R"("PassTimeSec":-5)", [](const SaveData& s) { EXPECT_EQ(s.PassTimeSec, 0.0f); }},
      {R"("PassTimeSec":3e38)",
       [](const SaveData& s) {
         // 359999 seconds is 5999 * 60 + 59, the last second that still shows as 5999:59.
         EXPECT_EQ(s.PassTimeSec, 359999.0f);
         EXPECT_EQ(GameManager::PassTimeText(s.PassTimeSec), "5999:59");
       }},
      {R"("GameIntervalNokoriSec":1e9)", [](const SaveData& s) { EXPECT_EQ(s.GameIntervalNokoriSec, 120.0f); }},
      {R"("GameIntervalNokoriSec":1e400)", [](const SaveData& s) { EXPECT_EQ(s.GameIntervalNokoriSec, 0.0f); }},
      {R"("CrHp":1e400)", [](const SaveData& s) { EXPECT_EQ(s.CrHp, 300); }},
      {R"("CrHp":-1e39)", [](const SaveData& s) { EXPECT_EQ(s.CrHp, 300); }},
      {R"("CrHp":3e9)", [](const SaveData& s) { EXPECT_EQ(s.CrHp, Const::CO::MATERIAL_MAX); }},
      {R"("CrHp":-3e9)", [](const SaveData& s) { EXPECT_EQ(s.CrHp, 0); }},
      {R"("CrHp":99999999999999999999999)", [](const SaveData& s) { EXPECT_EQ(s.CrHp, Const::CO::MATERIAL_MAX); }},
      {R"("crStage":1e40,"crCharaLv":1e400)",
       [](const SaveData& s) {
         EXPECT_EQ(s.crStage, 0);
         EXPECT_EQ(s.crCharaLv, 1);
       }},
      {R"("SwordSobiList":[{"SNum":3,"Atk":1e39,"EffectValue":[1e39,0.5,-1e999]}])",
       [](const SaveData& s) {
         ASSERT_EQ(s.SwordSobiList.size(), 1u);
         EXPECT_EQ(s.SwordSobiList[0].SNum, 3);
         EXPECT_EQ(s.SwordSobiList[0].Atk, 0);
         // The bad numbers turn to 0 in place, so 0.5 stays at index 1 and does not move up.
         EXPECT_EQ(s.SwordSobiList[0].EffectValue, (std::array<float, 5>{0, 0.5f, 0, 0, 0}));
       }},
      {R"("SaveSoldierList":[{"CrPos":{"x":1e39,"y":2,"z":-1e300}}])",
       [](const SaveData& s) {
         ASSERT_EQ(s.SaveSoldierList.size(), 1u);
         EXPECT_EQ(s.SaveSoldierList[0].CrPos, engine::Vec3(0, 2, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // The tested fields sit between two good ones, so the checks below show that reading works
    // both before and after the bad number.
    WriteFile(MainPath(), std::string(R"({"EggPt":5,)") + c.fields + R"(,"MtKyoka":6})");
    const SaveData& s = Restart();
    EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::Loaded);
    EXPECT_EQ(s.EggPt, 5);
    EXPECT_EQ(s.MtKyoka, 6);
    c.check(s);
  }
}

// What a run reads from the record is held within what the game itself can write.
TEST_F(SaveDataTest, RunValuesAreHeldWithinWhatTheGameWrites) {
  // Returns a bare key with its list, without outer braces, so it can be spliced into the file
  // text like the hand-written fields. A separator goes before each entry but the first.
  const auto blocks = [](int n, const char* one) {
    std::string list = R"("SaveBuildObjList":[)";
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + std::string(one);
    return list + "]";
  };
  // The case below asks for 101 soldiers, one more than the 100 that are kept.
  const auto soldiers = [](int n) {
    std::string list = R"("SaveSoldierList":[)";
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + std::string(R"({"SoldierLv":3,"SoldierType":1})");
    return list + "]";
  };
  struct Case {
    std::string fields;
    std::function<void(const SaveData&)> check;
  };
  // Some limits depend on other fields. BaseLife -5 is raised to 1 when crStage is 3, yet -1 stays
  // at crStage 0, where it means that no run exists. GameCrState 7 becomes 10, but 15 is kept.
  const Case cases[] = {
      {R"("crStage":3,"BaseLife":-5)", [](const SaveData& s) { EXPECT_EQ(s.BaseLife, 1); }},
      {R"("crStage":3,"BaseLife":5000,"Kyoka_Egg":3)", [](const SaveData& s) { EXPECT_EQ(s.BaseLife, 1400); }},
      {R"("crStage":0,"BaseLife":-1)", [](const SaveData& s) { EXPECT_EQ(s.BaseLife, -1) << "no run yet"; }},
      {R"("EggAllDamage":2147483647,"EggDestroyCnt":-5,"playerDeathDCnt":-1)",
       [](const SaveData& s) {
         EXPECT_EQ(s.EggAllDamage, Const::CO::MATERIAL_MAX);
         EXPECT_EQ(s.EggDestroyCnt, 0);
         EXPECT_EQ(s.playerDeathDCnt, 0);
       }},
      {R"("crStage":2,"GameCrState":7)", [](const SaveData& s) { EXPECT_EQ(s.GameCrState, 10); }},
      {R"("crStage":2,"GameCrState":15)", [](const SaveData& s) { EXPECT_EQ(s.GameCrState, 15); }},
      {R"("RebornAbleCnt":2147483647,"Kyoka_Lack":50,"Build_Next_SNum":-4,"CelarCntAll":2147483647)",
       [](const SaveData& s) {
         EXPECT_EQ(s.RebornAbleCnt, Const::CO::MATERIAL_MAX);
         EXPECT_EQ(s.Kyoka_Lack, Const::CO::KYOKA_LV_MAX);
         EXPECT_EQ(s.Build_Next_SNum, 0);
         EXPECT_EQ(s.CelarCntAll, Const::CO::MATERIAL_MAX);
       }},
      {R"("ClearCntAtLevel":[2147483647,-1,0,0,0,0],"MaxPassDayAtLevel":[99,1,1,1,1,1])",
       [](const SaveData& s) {
         EXPECT_EQ(s.ClearCntAtLevel[0], Const::CO::MATERIAL_MAX);
         EXPECT_EQ(s.ClearCntAtLevel[1], 0);
         EXPECT_EQ(s.MaxPassDayAtLevel[0], 10);
       }},
      {blocks(1, R"({"DispPos":{"x":3e38,"y":-7,"z":-60},"DispRotation":{"x":0,"y":0,"z":0,"w":0},)"
                 R"("maxHp":900,"hp":500,"Def":1e30,"objType":1})"),
       [](const SaveData& s) {
         ASSERT_EQ(s.SaveBuildObjList.size(), 1u);
         const BuildObjSaveData& b = s.SaveBuildObjList[0];
         // Each axis is held on its own: x from 3e38 to 49.5, y from -7 to -5, z from -60 to
         // -49.5.
         EXPECT_EQ(b.DispPos, engine::Vec3(49.5f, -5, -49.5f));
         // A zero quaternion has no direction to rescale, so a building gets the identity instead.
         EXPECT_EQ(b.DispRotation, engine::IdentityQuat());
         EXPECT_EQ(b.maxHp, 200);
         // The 500 in the file is below the file's own maxHp of 900, so hp has to be measured
         // against the limited 200.
         EXPECT_EQ(b.hp, 200);
         EXPECT_EQ(b.Def, 1000.0f);
       }},
      {blocks(1, R"({"DispRotation":{"x":0,"y":2,"z":0,"w":0},"maxHp":100,"hp":-3})"),
       [](const SaveData& s) {
         ASSERT_EQ(s.SaveBuildObjList.size(), 1u);
         // The Quat constructor takes w first, so the file's y of 2 is the third argument, scaled
         // to 1.
         EXPECT_EQ(s.SaveBuildObjList[0].DispRotation, engine::Quat(0, 0, 1, 0)) << "made of unit length";
         // The floor is 1 and not 0, so a building in the list still has life.
         EXPECT_EQ(s.SaveBuildObjList[0].hp, 1);
       }},
      {blocks(401, R"({"maxHp":100,"hp":100,"objType":1})"),
       [](const SaveData& s) { EXPECT_EQ(s.SaveBuildObjList.size(), SaveData::kBuildObjLimit); }},
      {soldiers(101), [](const SaveData& s) { EXPECT_EQ(s.SaveSoldierList.size(), 100u); }},
      {R"("SaveSoldierList":[{"InitPos":{"x":1e30,"y":0,"z":3},"CrPos":{"x":-1e30,"y":1e30,"z":0},)"
       R"("SoldierLv":2147483647,"SoldierType":2}])",
       [](const SaveData& s) {
         ASSERT_EQ(s.SaveSoldierList.size(), 1u);
         const SoldierSaveData& d = s.SaveSoldierList[0];
         EXPECT_EQ(d.InitPos, engine::Vec3(49.5f, 0, 3));
         // Height has its own upper limit, 30, separate from the 49.5 used on the ground axes.
         EXPECT_EQ(d.CrPos, engine::Vec3(-49.5f, 30, 0));
         EXPECT_EQ(d.InitRotation, engine::Quat(0, 0, 0, 0)) << "the not-yet-posted marker stays";
         EXPECT_EQ(d.SoldierLv, Const::CO::MAX_CHARA_LV);
       }},
  };
  for (const Case& c : cases) {
    // Cut short because the case with 401 buildings is about 14,000 characters long and would
    // swamp a failure message.
    SCOPED_TRACE(c.fields.substr(0, 120));
    WriteFile(MainPath(), R"({"EggPt":5,)" + c.fields + "}");
    const SaveData& s = Restart();
    EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::Loaded);
    EXPECT_EQ(s.EggPt, 5);
    c.check(s);
  }
}

TEST_F(SaveDataTest, DumpProviderGivesTheRecord) {
  SaveData::Instance().EggPt = 42;
  SaveData::Instance().PassTimeSec = 0.1f;
  const auto* provider = engine::automation::FindDumpProvider("save");
  ASSERT_NE(provider, nullptr);
  engine::World world;
  // The world passed in is empty; the values come from the shared record set above.
  const nlohmann::ordered_json j = (*provider)(world);
  EXPECT_EQ(KeysOf(j), rulestest::kSaveKeys);
  EXPECT_EQ(j["EggPt"], 42);
  // Checks the printed form, since a float widened to a double would print as 0.10000000149011612.
  EXPECT_EQ(j["PassTimeSec"].dump(), "0.1");
}

TEST_F(SaveDataTest, ResetForgetsTheRecordInMemory) {
  // This value is never saved, so after the reset the next Instance() finds no file and starts
  // again from 0.
  SaveData::Instance().EggPt = 10;
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().EggPt, 0);
}

}  // namespace
