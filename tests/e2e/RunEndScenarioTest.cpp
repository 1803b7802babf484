// The end of a run played through the game binary: a run on level 1 with the hero idle ends in game
// over, crystals continue it and the way back leads to the menu with nothing left to resume; a run
// resumed at day 10 is cleared by killing its enemies and pays its rank, reward weapon and egg points.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "e2e/Run.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"

namespace {

using nlohmann::json;

class RunEndScenarioTest : public ::testing::Test {
 protected:
  json Read(const std::string& name) {
    std::ifstream in(dir_.path() / name);
    return json::parse(in);
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  e2e::RunResult Play(const std::string& script, const std::string& options = "") {
    e2e::WriteText(dir_.path() / "script.txt", script);
    auto r = e2e::RunGame("--headless --fixed-dt 0.05 --seed 5 --script " + Path("script.txt") + " --data-dir " +
                          dir_.path().string() + " " + options);
    SaveData::ResetInstanceForTests();
    return r;
  }
  testsupport::GameDataFolder dir_;
};

TEST_F(RunEndScenarioTest, GameOverContinuesForCrystalsThenLeadsBackToTheMenu) {
  SaveData::Instance().MtCrystal = 12;
  ASSERT_TRUE(SaveData::Instance().Save());
  const auto run = Play(
      "frames 3\n"
      "tap OpeningUICanvas\n"
      "tap StartBtn\n"
      "tap LevelBtn1\n"
      "frames 2\n"
      "tap SkipBtn\n"
      "wait 150\n"
      "dump GameEndUI " +
      Path("end.json") +
      "\n"
      "tap GameEndUI/SafeArea/Panel/UseCrystalBtn\n"
      "frames 2\n"
      "dump GameManager " +
      Path("continued.json") +
      "\n"
      "dump save " +
      Path("continued-save.json") +
      "\n"
      "wait 2\n"
      "call GameManager GameOverProc\n"
      "wait 6\n"
      "tap GameEndUI/SafeArea/Panel/BackBtn\n"
      "frames 5\n"
      "dump ConfirmUI " +
      Path("menu.json") +
      "\n"
      "dump GameManager " +
      Path("after.json") + "\nquit 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json end = Read("end.json")["components"]["GameEndUIController"];
  EXPECT_EQ(end["shown"], true) << "the egg broke within the wait";
  EXPECT_EQ(end["crystalPressable"], true);
  const json gm = Read("continued.json")["components"]["GameManager"];
  EXPECT_EQ(gm["crState"], 10) << "the run goes on";
  EXPECT_EQ(gm["baseLife"], gm["baseLifeMax"]);
  EXPECT_EQ(gm["CrMtCrystal"], 7);
  EXPECT_NE(Read("continued-save.json")["crStage"], 0) << "resumable again after the continue";
  const json after = Read("after.json")["components"]["GameManager"];
  EXPECT_EQ(after["crState"], 0) << "back at the menu";
  EXPECT_EQ(Read("menu.json")["components"]["Canvas"]["enabled"], false) << "the menu offers no run to resume";
  EXPECT_EQ(SaveData::Instance().crStage, 0);
  EXPECT_EQ(SaveData::Instance().MtCrystal, 7);
}

TEST_F(RunEndScenarioTest, ARunResumedAtDayTenIsClearedAndPaysItsRewards) {
  SaveData& save = SaveData::Instance();
  save.CrSelectedLevel = 1;
  save.crStage = 9;
  save.GameCrState = 15;
  save.GameIntervalNokoriSec = 1;
  save.BaseLife = 1000;
  save.mtValue = 1000;
  save.PassTimeSec = 600;
  save.EggPt = 40;
  ASSERT_TRUE(save.Save());
  const size_t owned = save.SwordSobiList.empty() ? 1 : save.SwordSobiList.size();
  std::string kills;
  for (int i = 0; i < 15; ++i) kills += "call GameManager DamageForTargetEnemy " + std::to_string(i) + " -999999\n";
  const auto run = Play(
      "frames 3\n"
      "tap OpeningUICanvas\n"
      "tap ConfirmBtn\n"
      "wait 20\n" +
      kills +
      "wait 4\n"
      "dump GameManager " +
      Path("day10.json") +
      "\n"
      "tap SkipBtn\n"
      "wait 7\n"
      "dump GameClearUI " +
      Path("clear.json") +
      "\n"
      "tap GameClearUI/RewardPanel/GetBtn\n"
      "frames 5\n"
      "quit 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json day = Read("day10.json")["components"]["GameManager"];
  EXPECT_EQ(day["crStage"], 10);
  EXPECT_EQ(day["killEnemyCnt"], 15);
  const json clear = Read("clear.json")["components"]["GameClearUIController"];
  EXPECT_EQ(clear["shown"], true);
  EXPECT_FALSE(clear["RankLb"].get<std::string>().empty());
  EXPECT_EQ(clear["DeathCntValue"], "0回");
  EXPECT_EQ(SaveData::Instance().SwordSobiList.size(), owned + 1) << "the reward weapon is in the save";
  EXPECT_EQ(SaveData::Instance().EggPt, 40 + clear["GetEggPt"].get<int>());
  EXPECT_GT(clear["GetEggPt"].get<int>(), 0);
  EXPECT_EQ(SaveData::Instance().crStage, 0);
  EXPECT_EQ(SaveData::Instance().ClearCntAtLevel[0], 1);
}

// Day 1 of level 1 with its five enemies killed by script, so that its treasure chest is placed.
std::string DayOneCleared() {
  std::string s =
      "frames 3\n"
      "tap OpeningUICanvas\n"
      "tap StartBtn\n"
      "tap LevelBtn1\n"
      "frames 3\n"
      "tap SkipBtn\n"
      "wait 30\n";
  for (int i = 0; i < 5; ++i) s += "call GameManager DamageForTargetEnemy " + std::to_string(i) + " -999999\n";
  return s + "wait 4\n";
}

TEST_F(RunEndScenarioTest, TheHeroWalksIntoDayOnesTreasureChestAndTakesATreasure) {
  // Whether a bonus chest is drawn depends on a video being ready in real time: with none ever
  // ready, both runs place the chest at the same spot. First find that spot and the hero's speed.
  const std::string noVideos = "--ads fail-load";
  auto run = Play(DayOneCleared() + "dump HihoBox " + Path("chest.json") + "\ndump Player " + Path("start.json") +
                      "\nstick move -1 0 1\ndump Player " + Path("moved.json") + "\nquit 0\n",
                  noVideos);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json chest = Read("chest.json");
  ASSERT_EQ(chest["components"].contains("HihouChestController"), true);
  const json start = Read("start.json")["position"];
  const float cx = chest["position"][0], cz = chest["position"][2];
  const float px = start[0], pz = start[2];
  const float speed = std::abs(Read("moved.json")["position"][0].get<float>() - px);
  ASSERT_GT(speed, 1.0f);
  SaveData::Instance().crStage = 0;  // the same new run again, not the saved one
  ASSERT_TRUE(SaveData::Instance().Save());
  // Then walk there round the egg: sideways clear of its pedestal, along, and into the chest.
  const float side = cx < 0 ? -1.0f : 1.0f;
  const float laneX = side * std::max(3.6f, std::abs(cx) + 1.0f);
  auto stick = [&](float x, float y, float distance) {
    return "stick move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(distance / speed) + "\n";
  };
  run = Play(DayOneCleared() + stick(side, 0, std::abs(laneX - px)) +
                 stick(0, cz > pz ? 1.0f : -1.0f, std::abs(cz - pz)) + stick(-side, 0, std::abs(laneX - cx) + 0.3f) +
                 "frames 5\ndump HihouGetDialog " + Path("dialog.json") +
                 "\ncall HihouGetDialog PushGetBtn\nframes 2\nquit 0\n",
             noVideos);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json dialog = Read("dialog.json");
  ASSERT_EQ(dialog["active"], true) << "the chest opened the treasure dialog";
  const json offers = dialog["components"]["HihoGetDialogController"]["DispHihouArray"];
  const int taken = offers[0];
  EXPECT_EQ(SaveData::Instance().HihouList[static_cast<size_t>(taken)], 1) << "the chosen treasure is the run's";
}

TEST_F(RunEndScenarioTest, TheAdsOptionMakesVideosFailToLoadOrToShow) {
  // Videos load and fail on the service's own threads in real time, while headless frames fly by:
  // the script waits for what it needs in real time.
  const auto script = [&](const std::string& ready, const std::string& after) {
    return "frames 3\n"
           "tap OpeningUICanvas\n"
           "wait 120\n" +
           ready +
           "call GameManager OpenBonusChest\n"
           "tap AdWatchDialog/SafeArea/Panel/AdWatchBtn\n" +
           after + "dump AlertUI/SafeArea/Panel/AlertMes " + Path("alert.json") + "\ndump AdWatchDialog " +
           Path("offer.json") + "\ndump GameManager " + Path("gm.json") + "\nquit 0\n";
  };
  // A load that fails leaves nothing to wait for: the video is not ready, however long one waits.
  auto run = Play(script("sleep 0.5\n", "frames 5\n"), "--ads fail-load");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Read("alert.json")["components"]["Text"]["text"], "広告を準備中です。");
  EXPECT_EQ(Read("offer.json")["components"]["AdWatchController"]["shown"], true) << "the offer stays";

  // A video that fails to show closes the offer (the script fails if it stays) without a reward.
  run = Play(script("until RewardVideoController /components/RewardVideoController/loaded true\n",
                    "until AdWatchDialog /components/AdWatchController/shown false\n"),
             "--ads fail-show");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("failed to show"), std::string::npos) << run.output;
  EXPECT_EQ(Read("gm.json")["components"]["GameManager"]["timeScale"], 1.0) << "the game runs on";
  EXPECT_EQ(SaveData::Instance().MtCrystal, 0);
}

}  // namespace
