// A run in progress whose save file was edited or damaged: each odd value is held in range with a
// line in the log, and the run resumes and goes on under the autoplay with every invariant holding
// (no counter out of range, nothing at NaN or off the field), without a sanitizer's report.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "e2e/Run.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"
#include "support/GameDataFolder.h"

namespace {

using nlohmann::json;

// Day 1 cleared on level 1, 5 s left before day 2; three blocks and two soldiers on the field.
SaveJson RunInProgress() {
  SaveData r;
  r.crStage = 1;
  r.GameCrState = 15;
  r.GameIntervalNokoriSec = 5;
  r.CrSelectedLevel = 1;
  r.BaseLife = 1000;
  r.mtValue = 500;
  r.RebornAbleCnt = 3;
  r.HihouList[20] = 1;
  for (float x : {6.0f, 10.0f, -10.0f}) {
    BuildObjSaveData b;
    b.DispPos = {x, 0, 6};
    b.maxHp = b.hp = 100;
    b.Def = 10;
    b.objType = 1;
    r.SaveBuildObjList.push_back(b);
  }
  r.BuildObjSaveFlg = true;
  for (int type : {1, 2}) {
    SoldierSaveData s;
    s.InitPos = s.CrPos = {type == 1 ? -6.0f : 6.0f, 0, 8};
    s.InitRotation = engine::IdentityQuat();
    s.SoldierLv = 1;
    s.SoldierType = type;
    r.SaveSoldierList.push_back(s);
  }
  r.SoldierSaveFlg = true;
  return r.ToJson();
}

TEST(OddSavedValuesTest, EachIsHeldInRangeAndTheResumedRunPlaysOn) {
  struct Case {
    const char* name;
    std::function<void(SaveJson&)> edit;
    const char* logged;                     // the field the log line names
    std::function<bool(const json&)> held;  // on the save record dumped after the play
  };
  const auto blocks = [](const json& save) { return save["SaveBuildObjList"].size(); };
  const Case cases[] = {
      {"soldier level 2147483647", [](SaveJson& j) { j["SaveSoldierList"][0]["SoldierLv"] = INT_MAX; },
       "SaveSoldierList[0].SoldierLv", nullptr},
      {"block at 3e38", [](SaveJson& j) { j["SaveBuildObjList"][0]["DispPos"]["x"] = 3e38f; },
       "SaveBuildObjList[0].DispPos.x", nullptr},
      {"soldier at 1e30",
       [](SaveJson& j) {
         j["SaveSoldierList"][1]["CrPos"]["z"] = 1e30f;
         j["SaveSoldierList"][1]["InitPos"]["x"] = -1e30f;
       },
       "SaveSoldierList[1].CrPos.z", nullptr},
      {"egg life -5", [](SaveJson& j) { j["BaseLife"] = -5; }, "BaseLife",
       [](const json& s) { return s["BaseLife"] >= 1 && s["BaseLife"] <= 1000; }},
      {"egg damage 2147483647", [](SaveJson& j) { j["EggAllDamage"] = INT_MAX; }, "EggAllDamage",
       [](const json& s) { return s["EggAllDamage"] <= 99'999'999; }},
      {"egg damage -5", [](SaveJson& j) { j["EggAllDamage"] = -5; }, "EggAllDamage",
       [](const json& s) { return s["EggAllDamage"] >= 0; }},
      {"500 blocks",
       [](SaveJson& j) {
         const SaveJson one = j["SaveBuildObjList"][0];
         j["SaveBuildObjList"] = SaveJson::array();
         for (int i = 0; i < 500; ++i) {
           SaveJson b = one;
           b["DispPos"]["x"] = -40.0f + 4.0f * static_cast<float>(i % 20);
           b["DispPos"]["z"] = -44.0f + 4.0f * static_cast<float>(i / 20 % 23);
           b["DispPos"]["y"] = 2.0f * static_cast<float>(i / 460);
           j["SaveBuildObjList"].push_back(b);
         }
       },
       "SaveBuildObjList", [&](const json& s) { return blocks(s) <= SaveData::kBuildObjLimit; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GameDataFolder data;
    SaveJson record = RunInProgress();
    c.edit(record);
    ASSERT_TRUE(SaveFile::Write(record.dump()));
    const auto dumped = data.path() / "save.json";
    const auto script = data.path() / "resume.txt";
    e2e::WriteText(script,
                   "frames 3\ntap OpeningUICanvas\nwait 4.5\ntap ConfirmBtn\nframes 3\nautoplay on 1\n"
                   "wait 30\ndump save " +
                       dumped.string() + "\nquit 0\n");
    const auto r = e2e::RunGame("--headless --seed 3 --fixed-dt 0.05 --data-dir " + data.path().string() +
                                " --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(std::string("save: ") + c.logged), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("invariant broken"), std::string::npos) << r.output;
    const auto save = e2e::ReadJsonIfComplete(dumped);
    ASSERT_TRUE(save.has_value()) << r.output;
    EXPECT_GE((*save)["crStage"].get<int>(), 1) << "the run went on";
    if (c.held) {
      EXPECT_TRUE(c.held(*save)) << save->dump();
    }
  }
}

}  // namespace
