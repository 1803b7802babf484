// A game closed in the middle of a day keeps that day: a script's `quit` and SIGTERM save the run
// as going to the background does, and the next start resumes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Starts a run on level 1, skips its countdown and plays 12 s of day 1; then `ending`.
std::string MidDayScript(const std::filesystem::path& dir, const std::string& ending) {
  return "frames 2\n"
         "call GameManager NewGameProc 1\n"
         "frames 2\n"
         "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\n"
         "wait 12\n"
         "dump GameManager " +
         (dir / "midday.json").string() + "\n" + ending;
}

// What the next start of the game finds: the save, and the run resumed from it.
struct Resumed {
  json save;
  json manager;
};

Resumed StartAgain(const std::filesystem::path& dir) {
  e2e::WriteText(dir / "resume.txt", "frames 2\ndump save " + (dir / "save.json").string() +
                                         "\ncall GameManager GameStartProc false\nframes 2\ndump GameManager " +
                                         (dir / "resumed.json").string() + "\nquit 0\n");
  const auto r = e2e::RunGame("--headless --seed 5 --script " + (dir / "resume.txt").string() + " --data-dir " +
                              (dir / "data").string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return {e2e::ReadJsonIfComplete(dir / "save.json").value_or(json{}),
          e2e::ReadJsonIfComplete(dir / "resumed.json").value_or(json{})["components"]["GameManager"]};
}

TEST(QuitSavesTest, AQuitInTheMiddleOfADayIsResumedThere) {
  struct Case {
    const char* name;
    std::string ending;  // the script's end
    bool terminate;      // the test sends SIGTERM once the day is under way
  };
  const Case cases[] = {
      {"the script's quit", "quit 0\n", false},
      {"SIGTERM", "sleep 120\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    e2e::WriteText(dir.path() / "day.txt", MidDayScript(dir.path(), c.ending));
    const std::string game = std::string("'") + TOVRIK_BINARY + "' --headless --seed 5 --fixed-dt 0.05 --script '" +
                             (dir.path() / "day.txt").string() + "' --data-dir '" + (dir.path() / "data").string() +
                             "'";
    const auto first = c.terminate
                           ? e2e::RunCommand(game + " & g=$!; until [ -s '" + (dir.path() / "midday.json").string() +
                                             "' ]; do sleep 0.05; done; kill -TERM $g; wait $g")
                           : e2e::RunCommand(game);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto midday = e2e::ReadJsonIfComplete(dir.path() / "midday.json");
    ASSERT_TRUE(midday);
    const json& played = (*midday)["components"]["GameManager"];
    ASSERT_EQ(played["crState"], 10) << "day 1 was under way";

    const Resumed next = StartAgain(dir.path());
    EXPECT_EQ(next.save["crStage"], 1);
    EXPECT_EQ(next.save["GameCrState"], 10) << "the save holds the day in progress, not its countdown";
    EXPECT_GE(next.save["PassTimeSec"].get<float>(), played["passTimeSec"].get<float>() - 0.01f)
        << "the day's time up to the quit is kept";
    EXPECT_EQ(next.manager["crStage"], 1);
    EXPECT_GE(next.manager["passTimeSec"].get<float>(), played["passTimeSec"].get<float>() - 0.01f);
  }
}

}  // namespace
