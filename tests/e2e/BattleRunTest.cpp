// A whole first day played by scripts through the game binary: a new run on level 3, the first
// countdown skipped, five enemies out of three gates, all killed, the 60 s countdown and the save;
// then the game started again on the same data folder resumes the run and reaches day 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Checks a run from the JSON state its scripts dump, either one object or the whole object tree.
// Play keeps scripts and dumps in the fixture's temporary folder and points every launch at the
// same data folder beneath it, which is how a second launch finds the first one's save. ReadJson
// loads a dump and throws when the file is missing or malformed, CollectTagged finds objects in a
// tree by tag, and Component picks out the fields to compare. The second script of the day-one
// test therefore depends on the first having quit normally.
json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Walks the tree depth first and appends to out without clearing it. An inactive object is left
// out, yet its children are still searched, so each object's own flag decides. A missing tag or
// flag counts as no match.
void CollectTagged(const json& objects, const std::string& tag, std::vector<json>& out) {
  for (const auto& o : objects) {
    if (o.value("tag", "") == tag && o.value("active", false)) out.push_back(o);
    if (o.contains("children")) CollectTagged(o["children"], tag, out);
  }
}

// The result refers into the object passed in. When that is a temporary such as ReadJson(...),
// copy the result into a plain json within the same statement, or it dangles. A missing component
// throws.
const json& Component(const json& object, const char* name) { return object.at("components").at(name); }

// Compares squared distances on the ground plane, x and z, and ignores the height. For a position
// of (40, 0, 3) the squares are 3281, 25 and 3809, so the answer is gate 1. On a tie the lower
// gate number wins.
int NearestGate(const json& position) {
  const float gates[3][2] = {{0, 44}, {44, 0}, {0, -44}};
  int best = -1;
  float bestD = 1e9f;
  for (int g = 0; g < 3; ++g) {
    const float dx = position[0].get<float>() - gates[g][0];
    const float dz = position[2].get<float>() - gates[g][1];
    if (dx * dx + dz * dz < bestD) {
      bestD = dx * dx + dz * dz;
      best = g;
    }
  }
  return best;
}

class BattleRunTest : public ::testing::Test {
 protected:
  // Calling this twice in one test continues from the same data folder; only the script's name
  // needs to differ.
  e2e::RunResult Play(const std::string& name, const std::string& script) {
    const auto file = dir.path() / name;
    e2e::WriteText(file, script);
    return e2e::RunGame("--headless --seed 11 --fixed-dt 0.05 --script " + file.string() + " --data-dir " +
                        data().string());
  }
  std::filesystem::path data() const { return dir.path() / "data"; }
  std::filesystem::path out(const char* name) const { return dir.path() / name; }

  testsupport::TempDir dir;
};

TEST_F(BattleRunTest, NewRunOnLevelThreePlaysDayOneSavesAndResumesToDayTwo) {
  std::string kills;
  // One call for each enemy number from 0 to 4, the same range the wave check below requires of
  // enemyNo.
  for (int i = 0; i < 5; ++i) kills += "call GameManager DamageForTargetEnemy " + std::to_string(i) + " -10000000\n";
  // The order of the dumps matters: cnt0.json comes before the skip, wave.json before the kills,
  // and cntq.json last before quitting, so that it holds the countdown value the next launch
  // should pick up.
  const auto first = Play("day1.txt",
                          "frames 2\n"
                          "call GameManager NewGameProc 3\n"
                          "frames 2\n"
                          "dump GameManager " +
                              out("start.json").string() +
                              "\n"
                              "dump BattleUICanvas/SafeArea/EnemyReStartCnt " +
                              out("cnt0.json").string() +
                              "\n"
                              "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\n"
                              "wait 4.5\n"
                              "dump all " +
                              out("wave.json").string() +
                              "\n"
                              "dump BattleUICanvas/SafeArea/DayPanel/StageLb " +
                              out("day.json").string() + "\n" + kills +
                              "frames 3\n"
                              "dump all " +
                              out("cleared.json").string() +
                              "\n"
                              "dump save " +
                              out("save.json").string() +
                              "\n"
                              "dump BattleUICanvas/SafeArea/EnemyReStartCnt " +
                              out("cntq.json").string() +
                              "\n"
                              "quit 0\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;

  const json start = Component(ReadJson(out("start.json")), "GameManager");
  EXPECT_EQ(start["crState"], 5);
  EXPECT_EQ(start["SelectedLevel"], 3);
  EXPECT_EQ(start["openGateNo"], 3);
  EXPECT_EQ(start["crMtEnergy"], 2000);
  const json cnt0 = Component(ReadJson(out("cnt0.json")), "EnemyRestartCntController");
  EXPECT_EQ(cnt0["RestartKbn"], 4);
  EXPECT_EQ(cnt0["NokoriTimeLb"], "敵の出現まで:");

  const json wave = ReadJson(out("wave.json"));
  std::vector<json> enemies;
  CollectTagged(wave["objects"], "Enemy", enemies);
  ASSERT_EQ(enemies.size(), 5u) << "five enemies within 4.5 s of day 1";
  // Indexed by enemyNo, so the order of the enemies in the dump does not matter. If two enemies
  // shared a number, another slot would stay at -1 and the comparison below would fail.
  std::vector<int> gates(5, -1);
  for (const auto& e : enemies) {
    const json& c = Component(e, "EnemyController");
    const int no = c["enemyNo"];
    ASSERT_GE(no, 0);
    ASSERT_LT(no, 5);
    EXPECT_GE(c["EnemyType"].get<int>(), 0);
    EXPECT_LE(c["EnemyType"].get<int>(), 3) << "level 3 draws types 0 to 3";
    EXPECT_EQ(c["BossKbn"], 0);
    gates[no] = NearestGate(e["position"]);
  }
  // The gates take turns by enemy number: 0, 1, 2, then 0 and 1 again for enemies 3 and 4.
  EXPECT_EQ(gates, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(Component(ReadJson(out("day.json")), "Text")["text"], "Day:1/10");

  const json cleared = ReadJson(out("cleared.json"));
  std::vector<json> managers;
  CollectTagged(cleared["objects"], "GameManager", managers);
  ASSERT_EQ(managers.size(), 1u);
  const json gm = Component(managers[0], "GameManager");
  EXPECT_EQ(gm["crState"], 15);
  EXPECT_EQ(gm["killEnemyCnt"], 5);
  EXPECT_EQ(gm["crEnemyCnt"], 0);
  // Compared with the 2000 that start.json showed, so the exact pay for a kill is not pinned here.
  EXPECT_GT(gm["crMtEnergy"].get<int>(), 2000) << "kills pay material energy";
  const json save = ReadJson(out("save.json"));
  EXPECT_EQ(save["crStage"], 1);
  EXPECT_EQ(save["GameCrState"], 15);
  // The save still holds the full 60 s although the countdown dumped right after it has already
  // moved below 60: at this point it is not rewritten every frame.
  EXPECT_FLOAT_EQ(save["GameIntervalNokoriSec"].get<float>(), 60.0f);
  EXPECT_EQ(save["CrSelectedLevel"], 3);

  // Less than 60 s are left on resuming, so the wait of 60.5 s outlasts the countdown whatever the
  // exact remainder.
  const auto second = Play("resume.txt",
                           "frames 2\n"
                           "call GameManager GameStartProc false\n"
                           "frames 2\n"
                           "dump BattleUICanvas/SafeArea/EnemyReStartCnt " +
                               out("cnt1.json").string() +
                               "\n"
                               "dump GameManager " +
                               out("resumed.json").string() +
                               "\n"
                               "wait 60.5\n"
                               "dump GameManager " +
                               out("day2.json").string() +
                               "\n"
                               "quit 0\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const json cnt1 = Component(ReadJson(out("cnt1.json")), "EnemyRestartCntController");
  EXPECT_EQ(cnt1["RestartKbn"], 1);
  // Quitting saved the countdown as it stood: it goes on from there.
  const float atQuit = Component(ReadJson(out("cntq.json")), "EnemyRestartCntController")["nokoriTimeForNextWave"];
  EXPECT_LT(atQuit, 60.0f);
  // The resuming script plays two frames of 0.05 s before this dump, which accounts for a
  // difference of about 0.1 s. A countdown restarted at 60 s is told apart only by how far atQuit
  // lies below it.
  EXPECT_NEAR(cnt1["nokoriTimeForNextWave"].get<float>(), atQuit, 0.1f);
  const json resumed = Component(ReadJson(out("resumed.json")), "GameManager");
  EXPECT_EQ(resumed["crState"], 15);
  EXPECT_EQ(resumed["crStage"], 1);
  EXPECT_EQ(resumed["SelectedLevel"], 3);
  const json day2 = Component(ReadJson(out("day2.json")), "GameManager");
  EXPECT_EQ(day2["crStage"], 2);
  EXPECT_EQ(day2["crState"], 10);
  EXPECT_EQ(day2["crStageEnemySum"], 5);
}

TEST_F(BattleRunTest, LeavingDuringTheFirstCountdownLeavesNothingToResume) {
  // The countdown is not skipped here, so no day has begun when the game goes to the background.
  // The save is dumped before quitting and thus shows what going to the background wrote.
  const auto r = Play("leave.txt",
                      "frames 2\n"
                      "call GameManager NewGameProc 1\n"
                      "wait 1\n"
                      "lifecycle background\n"
                      "frames 1\n"
                      "dump save " +
                          out("save.json").string() +
                          "\n"
                          "quit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json save = ReadJson(out("save.json"));
  // A stage of 0 could also come from a save that was never written, so the state is checked as
  // well: 5 is what GameManager shows right after NewGameProc in the test above.
  EXPECT_EQ(save["crStage"], 0);
  EXPECT_EQ(save["GameCrState"], 5) << "the background save ran";
}

}  // namespace
