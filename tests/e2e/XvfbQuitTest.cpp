// A person closes the game's window in the middle of day 1 (the close button, under Xvfb) and
// starts the game again: the run resumes that day.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

TEST(XvfbQuitTest, ClosingTheWindowMidDayKeepsTheDay) {
  if (e2e::RunCommand("command -v python3").exitCode != 0) GTEST_SKIP() << "python3 is missing";
  testsupport::TempDir dir;
  const auto at = [&](const std::string& n) { return (dir.path() / n).string(); };
  // The script starts a run on level 1 and skips its countdown; the window is closed while the
  // day goes on (the script would end the game only much later).
  e2e::WriteText(dir.path() / "day.txt",
                 "frames 2\ncall GameManager NewGameProc 1\nframes 2\n"
                 "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\n"
                 "wait 3\ndump GameManager " +
                     at("midday.json") + "\nwait 600\nquit 3\n");
  const auto run = e2e::RunInXvfb(
      dir.path(), "SDL_AUDIODRIVER=dummy", "--seed 4 --script '" + at("day.txt") + "' --data-dir '" + at("data") + "'",
      at("midday.json"), "sleep 1\npython3 '" TOVRIK_SOURCE_DIR "/tests/e2e/close_window.py' \"$w\"");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  ASSERT_EQ(run.result.exitCode, 0) << "closing the window ends the game normally\n" << run.result.output;
  const auto midday = e2e::ReadJsonIfComplete(at("midday.json"));
  ASSERT_TRUE(midday);
  const json& played = (*midday)["components"]["GameManager"];
  ASSERT_EQ(played["crState"], 10) << "day 1 was under way";

  e2e::WriteText(dir.path() / "resume.txt", "frames 2\ndump save " + at("save.json") +
                                                "\ncall GameManager GameStartProc false\nframes 2\n"
                                                "dump GameManager " +
                                                at("resumed.json") + "\nquit 0\n");
  const auto again =
      e2e::RunGame("--headless --seed 4 --script '" + at("resume.txt") + "' --data-dir '" + at("data") + "'");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const auto save = e2e::ReadJsonIfComplete(at("save.json"));
  ASSERT_TRUE(save);
  EXPECT_EQ((*save)["crStage"], 1);
  EXPECT_EQ((*save)["GameCrState"], 10) << "the day in progress was saved, not its countdown";
  EXPECT_GE((*save)["PassTimeSec"].get<float>(), played["passTimeSec"].get<float>() - 0.01f);
  const auto resumed = e2e::ReadJsonIfComplete(at("resumed.json"));
  ASSERT_TRUE(resumed);
  const json& gm = (*resumed)["components"]["GameManager"];
  EXPECT_EQ(gm["crStage"], 1) << "the next start resumes day 1";
  EXPECT_GE(gm["passTimeSec"].get<float>(), played["passTimeSec"].get<float>() - 0.01f);
}

}  // namespace
