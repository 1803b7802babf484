// The golden run: a seeded headless minute of day 1 on level 1, played through the title, the menu
// and the level select, whose final state is pinned. The game must be deterministic for replays,
// fast-forward and bug reports; a change that alters this state must say why and pin the new one.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/battle/RunStateHash.h"
#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

TEST(GoldenRunTest, ASeededMinuteOfDayOneEndsInThePinnedState) {
  testsupport::TempDir dir;
  const auto script = dir.path() / "golden.txt";
  const auto out = dir.path() / "state.json";
  const auto saved = dir.path() / "save.json";
  e2e::WriteText(script,
                 "frames 2\n"
                 "tap OpeningUICanvas\n"
                 "tap StartBtn\n"
                 "tap LevelBtn1\n"
                 "frames 2\n"
                 "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\n"
                 "frames 3000\n"
                 "dump all " +
                     out.string() + "\ndump save " + saved.string() +
                     "\n"
                     "quit 0\n");
  // The run's invariants are checked after every frame on the way.
  const auto r = e2e::RunGame("--headless --check-invariants --seed 20261223 --fixed-dt 0.02 --script " +
                              script.string() + " --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(out);
  const auto dump = nlohmann::ordered_json::parse(in, nullptr, false);
  ASSERT_TRUE(dump.is_object());
  std::ifstream saveIn(saved);
  const auto save = nlohmann::ordered_json::parse(saveIn, nullptr, false);
  ASSERT_TRUE(save.is_object());
  const std::string summary = battlecontent::RunStateSummary(dump, save);
  ASSERT_NE(summary.find("Enemy"), std::string::npos) << "day 1's enemies are out\n" << summary;
  EXPECT_EQ(battlecontent::RunStateHash(dump, save), "b4a074a3cbb051b4") << summary;
}

}  // namespace
