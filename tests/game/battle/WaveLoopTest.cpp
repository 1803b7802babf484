// The wave loop: which enemies come out, where, when, and what a day's last kill does.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/ParticleSystem.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::kGatePositions;

// Each test drives the wave through the fixture and then reads the counters and lists of gm, the
// countdown and the SaveData singleton. A spawn adds a record to gm->enemyList and raises
// dispedEnemyCnt; a kill is reported by serial number to removeFromEnemyList, which lowers
// crEnemyCnt and raises killEnemyCnt. The report that empties the day moves crState from
// STATE_WAVE to STATE_INTERVAL and starts the countdown, whose PushSkipBtn opens the next day.
// Values a test wants to force, such as the day's sum or the next serial, are therefore set after
// StartDay and before the first step.
class WaveLoopTest : public BattleFixture {};

// typeCount stands for the whole set from 0 to typeCount - 1: level 3 with 4 expects types 0, 1, 2
// and 3.
struct TypesCase {
  int level;
  int typeCount;
};

TEST_F(WaveLoopTest, EnemyTypesDrawnPerLevel) {
  const TypesCase cases[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    StartDay(c.level, 1);
    // A normal first day has too few enemies to show every type. With 120 even draws from six
    // types, the chance of missing a given one is (5/6)^120, about 3 in 10 billion.
    gm->crStageEnemySum = 120;
    SpawnWholeDay();
    std::set<int> types;
    for (const auto& e : gm->enemyList) types.insert(e.m_EnemyController->EnemyType);
    std::set<int> expected;
    for (int t = 0; t < c.typeCount; ++t) expected.insert(t);
    // Comparing whole sets catches a type that never came as well as one that is too high for the
    // level. Level 6 expects the same six types as level 5.
    EXPECT_EQ(types, expected);
    for (const auto& e : gm->enemyList)
      EXPECT_EQ(e.m_Instance->name, "Enemy" + std::to_string(e.m_EnemyController->EnemyType));
  }
}

TEST_F(WaveLoopTest, OnlyTheLastEnemyOfDaysFiveAndTenIsABossAtDoubleSize) {
  for (int day = 1; day <= 10; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    StartDay(4, day);
    SpawnWholeDay();
    // Days 1 to 4 bring 5 enemies, days 5 and 6 bring 10, days 7 to 10 bring 15. The bosses are
    // thus index 9 on day 5 and index 14 on day 10.
    const int sum = day <= 4 ? 5 : day <= 6 ? 10 : 15;
    // Must stop the test on a mismatch, because the loop below indexes enemyList up to sum - 1.
    ASSERT_EQ(static_cast<int>(gm->enemyList.size()), sum);
    for (int i = 0; i < sum; ++i) {
      const bool boss = (day == 5 || day == 10) && i == sum - 1;
      EXPECT_EQ(gm->enemyList[i].m_EnemyController->BossKbn, boss ? 1 : 0) << "enemy " << i;
      EXPECT_FLOAT_EQ(gm->enemyList[i].m_Instance->transform().localScale().y, boss ? 2.0f : 1.0f);
    }
  }
}

TEST_F(WaveLoopTest, GatesTakeTurnsAcrossDaysAndOffsetsAreOneOrTwoOnTheGround) {
  StartDay(1, 1);  // two open gates
  SpawnWholeDay();
  std::vector<int> gates;
  for (const auto& e : gm->enemyList) gates.push_back(GateOf(e.m_Instance->transform().position()));
  // Five enemies over two gates end on gate 0, so the next turn belongs to gate 1. That odd count
  // is what lets the check on day 2 tell a carried turn from one that restarts.
  EXPECT_EQ(gates, (std::vector<int>{0, 1, 0, 1, 0}));
  KillAll();
  countdown->PushSkipBtn();
  ASSERT_EQ(gm->crStage, 2);
  // Stops at the first spawn of day 2, so the list holds exactly one enemy when its gate is read.
  StepUntil([&] { return gm->dispedEnemyCnt >= 1; }, 5.0f);
  ASSERT_EQ(gm->enemyList.size(), 1u);
  EXPECT_EQ(GateOf(gm->enemyList[0].m_Instance->transform().position()), 1);

  StartDay(6, 7);  // four gates, fifteen enemies
  SpawnWholeDay();
  std::set<float> dxs, dzs;
  for (const auto& e : gm->enemyList) {
    const engine::Vec3 p = e.m_Instance->transform().position();
    const int g = GateOf(p);
    // g indexes kGatePositions next, so a negative result has to end the test here.
    ASSERT_GE(g, 0);
    const engine::Vec3 d = p - kGatePositions[g];
    EXPECT_FLOAT_EQ(d.y, 0.0f);
    // The exact comparison relies on coordinates that subtract without rounding, as small whole
    // numbers do.
    EXPECT_TRUE(std::abs(d.x) == 1.0f || std::abs(d.x) == 2.0f) << d.x;
    EXPECT_TRUE(std::abs(d.z) == 1.0f || std::abs(d.z) == 2.0f) << d.z;
    dxs.insert(d.x);
    dzs.insert(d.z);
  }
  // The allowed values are -2, -1, 1 and 2. Any three of them contain both signs and both sizes,
  // so more than two distinct values proves that both vary.
  EXPECT_GT(dxs.size(), 2u) << "offsets should vary in sign and size";
  EXPECT_GT(dzs.size(), 2u);
}

TEST_F(WaveLoopTest, FirstEnemyComesAtOnceAndChecksGoOnAfterTheLast) {
  StartDay(1, 1);
  world->Step(kFrame);
  EXPECT_EQ(gm->dispedEnemyCnt, 1) << "delta starts at 99, so the first check spawns at once";
  SpawnWholeDay();
  for (int i = 0; i < 40; ++i) {
    world->Step(kFrame);
    // After the last spawn the timer must still be reset at each check. If it were left running,
    // delta would climb past the interval by more than one frame.
    EXPECT_LE(gm->delta, gm->enemySpawnInterval + kFrame);
  }
  EXPECT_EQ(gm->dispedEnemyCnt, 5);
  EXPECT_EQ(gm->crEnemyCnt, 5);
  // Counts the objects in the world itself, so an extra spawn that bypassed gm's counters would
  // show up too.
  EXPECT_EQ(static_cast<int>(world->FindGameObjectsWithTag("Enemy").size()), 5);
}

TEST_F(WaveLoopTest, EveryEnemyGetsTheNextSerialWhichWrapsAfterTheMaximum) {
  StartDay(1, 1);
  // The highest serial handed out. The first enemy takes it and the counter returns to 0; the
  // second takes 0 and leaves the counter at 1. The value still fits a signed 32-bit int, whose
  // limit is 2,147,483,647.
  gm->enemyCnter = 2'000'000'000;
  StepUntil([&] { return gm->dispedEnemyCnt >= 2; }, 5.0f);
  ASSERT_EQ(gm->enemyList.size(), 2u);
  EXPECT_EQ(gm->enemyList[0].m_EnemyController->enemyNo, 2'000'000'000);
  EXPECT_EQ(gm->enemyList[1].m_EnemyController->enemyNo, 0);
  EXPECT_EQ(gm->enemyCnter, 1);
}

TEST_F(WaveLoopTest, AppearanceEffectBurstsBelowEachSpawn) {
  StartDay(1, 1);
  world->Step(kFrame);
  auto effects = world->FindGameObjectsWithTag("Effect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->name, "EnemyAppearEffect") << "the content's own burst";
  const engine::Vec3 p = gm->enemyList[0].m_Instance->transform().position();
  EXPECT_FLOAT_EQ(effects[0]->transform().position().y, p.y - 1.2f);
  EXPECT_FLOAT_EQ(effects[0]->transform().position().x, p.x);
  auto* burst = effects[0]->GetComponent<engine::render::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  world->Step(kFrame);
  EXPECT_GT(burst->particleCount(), 0);
  world->Step(kFrame);
  // Out of the ground: some of it is above the spawn's feet by now.
  float top = -10;
  // The effect sits 1.2 below p.y, so a particle has to be more than 1.2 above the effect's origin
  // to pass.
  for (const auto& pt : burst->particles()) top = std::max(top, pt.position.y);
  EXPECT_GT(top, p.y);
}

TEST_F(WaveLoopTest, DayLabelAndClockTexts) {
  const std::pair<int, const char*> days[] = {{0, "Day:--"}, {1, "Day:1/10"}, {3, "Day:3/10"}, {10, "Day:10/10"}};
  for (auto [stage, text] : days) EXPECT_EQ(GameManager::DayText(stage), text);
  // Seconds are cut, not rounded: 3599.5 stays 59:59. Minutes run on past an hour instead of
  // rolling over: 7389 = 123 * 60 + 9 gives 123:09.
  const std::pair<float, const char*> clocks[] = {
      {0.0f, "00:00"}, {425.0f, "07:05"}, {3599.5f, "59:59"}, {6000.0f, "100:00"}, {7389.0f, "123:09"}};
  for (auto [sec, text] : clocks) EXPECT_EQ(GameManager::PassTimeText(sec), text) << sec;

  gm->NewGameProc(1);
  EXPECT_EQ(gm->StageLb->text, "Day:--");
  StepSeconds(10);
  EXPECT_FLOAT_EQ(gm->passTimeSec, 0.0f) << "the clock stands still during the countdown";
  countdown->PushSkipBtn();
  EXPECT_EQ(gm->StageLb->text, "Day:1/10");
  gm->passTimeSec = 425.0f;
  // 33 frames contain a 32nd frame wherever the frame count stands, and add only 0.033 s, so the
  // text still reads 07:05.
  for (int i = 0; i < 33; ++i) world->Step(0.001f);
  EXPECT_EQ(gm->PassTimeSecLb->text, "07:05") << "refreshed every 32nd frame";
}

TEST_F(WaveLoopTest, UnknownKillReportChangesNothing) {
  StartDay(1, 1);
  SpawnWholeDay();
  gm->removeFromEnemyList(12345);
  EXPECT_EQ(gm->crEnemyCnt, 5);
  EXPECT_EQ(gm->killEnemyCnt, 0);
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);

  // Read before KillAll, while the record is still in the list.
  const int last = gm->enemyList.back().m_EnemyController->enemyNo;
  KillAll();
  // Takes the 60 s interval down to about 50. A second start of the countdown would put it back to
  // 60, which the check below would notice.
  StepSeconds(10);
  gm->removeFromEnemyList(last);  // a second report of the day's last kill
  EXPECT_NEAR(countdown->nokoriTimeForNextWave, 50.0f, 0.3f) << "the interval's countdown is not started again";
  EXPECT_EQ(gm->killEnemyCnt, 5);
}

TEST_F(WaveLoopTest, LastKillOfDayOneStartsTheIntervalAndSavesTheRun) {
  StartDay(3, 1);
  SpawnWholeDay();
  // A copy, so that the reports below cannot shift the entries the loop is indexing.
  const auto list = gm->enemyList;
  for (size_t i = 0; i + 1 < list.size(); ++i) gm->removeFromEnemyList(list[i].m_EnemyController->enemyNo);
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
  EXPECT_EQ(gm->crEnemyCnt, 1);
  gm->removeFromEnemyList(list.back().m_EnemyController->enemyNo);
  EXPECT_EQ(gm->crState, GameManager::STATE_INTERVAL);
  EXPECT_EQ(gm->killEnemyCnt, 5);
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  // 1 marks the countdown to another day; after day 10 the value is 2.
  EXPECT_EQ(countdown->RestartKbn, 1);
  EXPECT_FLOAT_EQ(countdown->nokoriTimeForNextWave, 60.0f);
  SaveData::ResetInstanceForTests();  // read back what reached the file
  const SaveData& saved = SaveData::Instance();
  EXPECT_EQ(saved.crStage, 1);
  EXPECT_EQ(saved.GameCrState, GameManager::STATE_INTERVAL);
  EXPECT_FLOAT_EQ(saved.GameIntervalNokoriSec, 60.0f);
  EXPECT_EQ(saved.CrSelectedLevel, 3);
}

TEST_F(WaveLoopTest, DayTenWithTwentyPiecesAlertsAndStartsTheGameEndCountdown) {
  StartDay(2, 10);
  SaveData::Instance().SwordSobiList.resize(20);
  // Levels count from 1 and the list from 0, so index 1 is level 2. Running the day's end would
  // raise this 4 to 10.
  SaveData::Instance().MaxPassDayAtLevel[1] = 4;
  SpawnWholeDay();
  KillAll();
  EXPECT_EQ(gm->crState, GameManager::STATE_INTERVAL);
  EXPECT_EQ(countdown->RestartKbn, 2);
  EXPECT_FLOAT_EQ(countdown->nokoriTimeForNextWave, 60.0f);
  EXPECT_TRUE(alertBox->IsShown());
  EXPECT_EQ(alertBox->AlertMes->text, "装備が一杯です。\n新たな装備を取得するには不要な装備を削除してください。");
  EXPECT_EQ(SaveData::Instance().MaxPassDayAtLevel[1], 4) << "day 10 does not run the day's end";
}

// Same level and day as the test above but without the 20 pieces, so the alert depends on the
// equipment list while the game-end countdown starts either way.
TEST_F(WaveLoopTest, DayTenWithRoomForEquipmentShowsNoAlert) {
  StartDay(2, 10);
  SpawnWholeDay();
  KillAll();
  EXPECT_EQ(countdown->RestartKbn, 2);
  EXPECT_FALSE(alertBox->IsShown());
}

struct BestDayCase {
  int level, day, savedBest, expected;
};

TEST_F(WaveLoopTest, ClearedDayRaisesTheBestDayOfItsLevelOnly) {
  // The expected value is the larger of the day and the saved best: raised from 1 to 3, kept when
  // equal, kept at 5 when an earlier day is replayed. Level 6 covers the last index.
  const BestDayCase cases[] = {{2, 3, 1, 3}, {2, 3, 3, 3}, {2, 3, 5, 5}, {6, 9, 8, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " day " << c.day << " best " << c.savedBest);
    // Reset for every case, or the 5 left for level 2 by the third case would fail the check of
    // the other levels in the fourth.
    SaveData::Instance().MaxPassDayAtLevel = {1, 1, 1, 1, 1, 1};
    SaveData::Instance().MaxPassDayAtLevel[c.level - 1] = c.savedBest;
    StartDay(c.level, c.day);
    SpawnWholeDay();
    KillAll();
    auto best = SaveData::Instance().MaxPassDayAtLevel;
    EXPECT_EQ(best[c.level - 1], c.expected);
    for (int l = 0; l < 6; ++l)
      if (l != c.level - 1) {
        EXPECT_EQ(best[l], 1);
      }
  }
}

TEST_F(WaveLoopTest, SkippingTheIntervalStartsTheNextDayWithFreshCounters) {
  // Day 4 is chosen because the sum changes right after it, from 5 to 10, so a sum left over from
  // the old day would show.
  StartDay(1, 4);
  SpawnWholeDay();
  KillAll();
  countdown->PushSkipBtn();
  EXPECT_EQ(gm->crStage, 5);
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
  EXPECT_EQ(gm->crStageEnemySum, 10);
  EXPECT_EQ(gm->killEnemyCnt, 0);
  // No frame has run since the button, so even the enemy that comes at once is not out yet.
  EXPECT_EQ(gm->dispedEnemyCnt, 0);
  EXPECT_TRUE(gm->enemyList.empty());
  EXPECT_FALSE(countdown->gameObject().activeSelf());
}

}  // namespace
