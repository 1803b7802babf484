// A new run on level 1 with the hero standing still, played through the game binary: the day's
// enemies walk from their gates to the egg and strike it, each blow taking the master attack of
// the enemy's type (walkers 18, spitters' fireballs 22), until the egg breaks and the run enters
// game over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Whether `loss` is a sum of walker blows (18) and spitter fireballs (22).
bool SumOfBlows(int loss) {
  for (int fireballs = 0; fireballs * 22 <= loss; ++fireballs)
    if ((loss - fireballs * 22) % 18 == 0) return true;
  return false;
}

TEST(EggDefenceTest, EnemiesStrikeTheEggUntilGameOver) {
  testsupport::TempDir dir;
  std::string script =
      "frames 2\n"
      "call GameManager NewGameProc 1\n"
      "frames 2\n"
      "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\n";
  const int kSamples = 24;
  for (int i = 0; i < kSamples; ++i)
    script += "wait 5\ndump GameManager " + (dir.path() / ("gm" + std::to_string(i) + ".json")).string() + "\n";
  script += "wait 3\ndump Life " + (dir.path() / "life.json").string() + "\nquit 0\n";
  e2e::WriteText(dir.path() / "egg.txt", script);
  const auto run = e2e::RunGame("--headless --seed 11 --script " + (dir.path() / "egg.txt").string() + " --data-dir " +
                                (dir.path() / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  int previous = 1000;
  int overAt = -1;
  bool fell = false;
  for (int i = 0; i < kSamples; ++i) {
    const json gm = ReadJson(dir.path() / ("gm" + std::to_string(i) + ".json"))["components"]["GameManager"];
    const int life = gm["baseLife"];
    ASSERT_LE(life, previous) << "the hero stands still: nothing heals the egg";
    if (life > 0) {
      EXPECT_TRUE(SumOfBlows(1000 - life)) << "life " << life << " at sample " << i;
    }
    fell |= life < previous;
    previous = life;
    if (gm["crState"] == 30 && overAt < 0) overAt = i;
    if (overAt < 0) {
      EXPECT_NE(life, 0);
    }
  }
  EXPECT_TRUE(fell);
  ASSERT_GE(overAt, 0) << "the egg broke within two minutes";
  EXPECT_GT(overAt, 2) << "enemies first walk from their gates";
  EXPECT_EQ(previous, 0);
  const json life = ReadJson(dir.path() / "life.json")["components"]["LifeController"];
  EXPECT_EQ(life["exploded"], true) << "the egg shatters after game over";
}

}  // namespace
