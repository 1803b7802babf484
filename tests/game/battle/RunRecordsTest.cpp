// The player's records on this device through the real battle scene: each run's end adds one row
// with its figures (a continued game over takes its row back), the archive learns an enemy at its
// first kill and a treasure when it is taken, and a damaged file is set aside with a message while
// the game goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/platform/Paths.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/EnemyController.h"
#include "game/frontend/OpningManager.h"
#include "game/rules/RunRecords.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/GameClearUIController.h"
#include "game/ui/battle/GameEndUIController.h"
#include "game/ui/battle/HihoGetDialogController.h"
#include "tests/game/battle/RunEndFixture.h"

namespace {

namespace fs = std::filesystem;

class RunRecordsTest : public runendtest::RunEndFixture {
 protected:
  // Kills the first `n` enemies out on the field; their kinds and levels.
  std::vector<std::pair<int, int>> Kill(int n) {
    for (int i = 0; i < 400 && gm->dispedEnemyCnt < n; ++i) Steps(1);
    std::vector<std::pair<int, int>> killed;
    const auto list = gm->enemyList;
    for (int i = 0; i < n && i < static_cast<int>(list.size()); ++i)
      if (EnemyController* c = list[static_cast<size_t>(i)].m_EnemyController.get()) {
        killed.emplace_back(c->EnemyType, c->lv);
        gm->removeFromEnemyList(c->enemyNo);
      }
    return killed;
  }
  // What the file holds now, read apart from the game's own records.
  static RunRecords OnDisk() {
    std::ifstream in(engine::platform::DataDir() / RunRecords::kFileName, std::ios::binary);
    RunRecords r;
    EXPECT_TRUE(r.FromJson(nlohmann::ordered_json::parse(in, nullptr, false)));
    return r;
  }
  // The records as a new start of the game reads them from the file.
  static RunRecords& Reread() {
    RunRecords::ResetInstanceForTests();
    return RunRecords::Instance();
  }
};

TEST_F(RunRecordsTest, EachRunsEndAddsOneRowWithItsFigures) {
  StartRun(2);
  Kill(2);
  gm->updateBaseLife(-100000);
  ASSERT_EQ(OnDisk().lastRuns.size(), 1u);
  const RunRecords::Run over = OnDisk().lastRuns[0];
  EXPECT_EQ(over.level, 2);
  EXPECT_FALSE(over.clear);
  EXPECT_EQ(over.day, 1);
  EXPECT_EQ(over.kills, 2);
  EXPECT_EQ(over.deaths, gm->playerDeathCnt);
  EXPECT_EQ(over.eggDamage, gm->eggAllDamage);
  EXPECT_EQ(over.seconds, static_cast<int>(gm->passTimeSec));
  EXPECT_EQ(over.rank, -1);
  EXPECT_EQ(OnDisk().levels[1].runs, 1);
  EXPECT_EQ(OnDisk().levels[1].bestDay, 1);

  // Continued for crystals: the run goes on, so its game over is taken back.
  StepSeconds(5.5f);
  ASSERT_TRUE(Shown("GameEndUI"));
  SaveData::Instance().MtCrystal = gm->CrMtCrystal = GameEndUIController::RESTART_CRYSTAL_CNT;
  Screen<GameEndUIController>("GameEndUI")->PushUseCrystalBtn();
  ASSERT_EQ(gm->crState, GameManager::STATE_WAVE);
  Steps(1);
  EXPECT_TRUE(OnDisk().lastRuns.empty());
  EXPECT_EQ(OnDisk().levels[1].runs, 0);

  // Then cleared on day 10: one row, a clear with its rank, and the level's bests.
  gm->crStage = 10;
  gm->GameClearProc();
  Steps(1);
  const int rank = Screen<GameClearUIController>("GameClearUI")->ClearRank;
  RunRecords& r = Reread();
  ASSERT_EQ(r.lastRuns.size(), 1u);
  EXPECT_TRUE(r.lastRuns[0].clear);
  EXPECT_EQ(r.lastRuns[0].day, 10);
  EXPECT_EQ(r.lastRuns[0].kills, 2);
  EXPECT_EQ(r.lastRuns[0].rank, rank);
  EXPECT_EQ(r.levels[1].clears, 1);
  EXPECT_EQ(r.levels[1].bestRank, rank);
  EXPECT_EQ(r.levels[1].fastestClear, r.lastRuns[0].seconds);
  EXPECT_EQ(r.levels[1].bestDay, 10);
}

TEST_F(RunRecordsTest, OnlyTheLastTwentyRunsAreKeptNewestFirst) {
  RunRecords& r = RunRecords::Instance();
  for (int i = 1; i <= 23; ++i) {
    RunRecords::Run run;
    run.day = i % 10;
    run.kills = i;
    ASSERT_TRUE(r.AddRun(run));
  }
  RunRecords& back = Reread();
  ASSERT_EQ(back.lastRuns.size(), 20u);
  EXPECT_EQ(back.lastRuns.front().kills, 23);
  EXPECT_EQ(back.lastRuns.back().kills, 4);
  EXPECT_EQ(back.levels[0].runs, 23) << "the bests count every run";
  EXPECT_EQ(back.levels[0].bestDay, 9);
}

TEST_F(RunRecordsTest, TheArchiveLearnsAnEnemyAtItsFirstKillAndATreasureWhenTaken) {
  StartRun(1);
  EXPECT_TRUE(Reread().enemiesMet.empty());
  const auto killed = Kill(1);
  ASSERT_EQ(killed.size(), 1u);
  RunRecords& r = Reread();
  ASSERT_EQ(r.enemiesMet.count(killed[0].first), 1u);
  const auto& seen = r.enemiesMet.at(killed[0].first);
  ASSERT_EQ(seen.count(killed[0].second), 1u);
  EXPECT_GT(seen.at(killed[0].second).hp, 0);

  EXPECT_TRUE(r.treasuresFound.empty());
  gm->OpenHihouChest();
  auto* d = Screen<HihoGetDialogController>("HihouGetDialog");
  const int offered = d->DispHihouArray[0];
  EXPECT_TRUE(Reread().treasuresFound.empty()) << "an offer is no find";
  d->PushHihouBtn(0);
  d->PushGetBtn();
  EXPECT_EQ(Reread().treasuresFound, std::set<int>{offered});
}

TEST_F(RunRecordsTest, ADamagedFileIsSetAsideWithAMessageAndTheGameGoesOn) {
  const fs::path file = engine::platform::DataDir() / RunRecords::kFileName;
  for (const char* damaged : {"{\"lastRuns\": [", "\x01\x02 not json", "[1, 2, 3]"}) {
    SCOPED_TRACE(damaged);
    for (const auto& e : fs::directory_iterator(engine::platform::DataDir()))
      if (e.path().filename().string().rfind("Records.json.unreadable", 0) == 0) fs::remove(e.path());
    std::ofstream(file, std::ios::binary) << damaged;
    // A new start of the game, on to the menu, which reads the records.
    world.reset();
    RunRecords::ResetInstanceForTests();
    world = std::make_unique<engine::World>();
    world->LoadScene("SampleScene");
    world->Step(kFrame);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    alert = world->FindWithTag("AlertUI")->GetComponent<AlertUIController>();
    world->FindIncludingInactive("OpningManager")->GetComponent<OpningManager>()->OpningUITouch();
    StepSeconds(5.0f);
    ASSERT_TRUE(alert->IsShown());
    EXPECT_NE(alert->AlertMes->text.find("記録ファイルが読めなかった"), std::string::npos) << alert->AlertMes->text;
    RunRecords& r = RunRecords::Instance();
    EXPECT_TRUE(r.lastRuns.empty());
    EXPECT_FALSE(fs::exists(file)) << "the damaged file is no longer in the way";
    int kept = 0;
    for (const auto& e : fs::directory_iterator(engine::platform::DataDir()))
      if (e.path().filename().string().rfind("Records.json.unreadable", 0) == 0) {
        ++kept;
        std::ifstream in(e.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "kept as it was";
      }
    EXPECT_EQ(kept, 1);
    // The game goes on: a run is played and recorded.
    gm->NewGameProc(1);
    gm->WaveStartProc();
    Steps(2);
    gm->updateBaseLife(-100000);
    EXPECT_EQ(Reread().lastRuns.size(), 1u);
    EXPECT_TRUE(fs::exists(file));
    RunRecords::ResetInstanceForTests();
    fs::remove(file);
  }
}

}  // namespace
