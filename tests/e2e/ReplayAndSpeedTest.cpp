// Through the game binary: a recorded minute of day 1 replays to the same state hash, a replay
// that has been edited or that no longer plays the same is refused, and the same scripted run at
// x1 and at x3 ends in the same state.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/battle/RunStateHash.h"
#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

// Shared opening of the test scripts: it goes through the title to level 1 and skips the
// countdown. It ends in a newline and holds no `quit`, so a test appends whole lines and closes
// with its own `quit 0`. Changing the frame counts or taps here can move the golden hash below.
const char* kStart =
    "frames 2\n"
    "tap OpeningUICanvas\n"
    "tap StartBtn\n"
    "tap LevelBtn1\n"
    "frames 2\n"
    "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\n";

// Reads raw bytes, so two files can be compared exactly. A file that cannot be opened gives an
// empty string, not a failure.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The hash of a "... state hash HEX" line, empty if there is none.
std::string HashLine(const std::string& output, const std::string& what) {
  std::smatch m;
  // `what` goes into the pattern unescaped, so pass plain words. The match needs sixteen
  // lower-case hex digits in a row, and the first such line wins.
  const std::regex line("tovrik: " + what + " state hash ([0-9a-f]{16})");
  return std::regex_search(output, m, line) ? m[1].str() : std::string();
}

// A test records a scripted run with Record, may alter the file through Resign, and plays it with
// Replay, judging by exit code, printed text and hash. The scripts, recordings and save data all
// live under the one folder `dir`.
class ReplayAndSpeedTest : public ::testing::Test {
 protected:
  std::filesystem::path Path(const char* name) const { return dir.path() / name; }
  e2e::RunResult Record(const std::string& script, const char* file) {
    e2e::WriteText(Path("record.txt"), script);
    return e2e::RunGame("--headless --seed 20261223 --fixed-dt 0.02 --script " + Path("record.txt").string() +
                        " --data-dir " + Path("data").string() + " --record " + Path(file).string());
  }
  // No seed, script or data folder is passed: the recording has to supply what the run needs.
  e2e::RunResult Replay(const char* file) { return e2e::RunGame("--headless --replay " + Path(file).string()); }
  // Rewrites the file's header with `edit` and signs it again, as a build with other rules would.
  void Resign(const char* from, const char* to, const std::function<void(std::string&)>& edit) {
    std::string text = ReadAll(Path(from));
    // Drops the signature, which is the last line. Starting at size - 2 steps over the final
    // newline: in "a\nb\n" the search starts at index 2, finds the newline at 1 and keeps "a\n".
    text = text.substr(0, text.rfind('\n', text.size() - 2) + 1);
    // The edit comes before the sum is taken, so the new signature covers the changed text.
    edit(text);
    e2e::WriteText(Path("body"), text);
    const auto sum = e2e::RunCommand("sha256sum " + Path("body").string());
    // A failed ASSERT leaves only this helper, and one inside an `edit` lambda leaves only the
    // lambda; the calling test carries on.
    ASSERT_EQ(sum.exitCode, 0);
    // sha256sum prints 64 hex digits and then the file name, so only the digits are taken.
    e2e::WriteText(Path(to), text + "{\"sha256\":\"" + sum.output.substr(0, 64) + "\"}\n");
  }

  // gtest builds a new fixture for each test, so no test sees another's files.
  testsupport::TempDir dir;
};

TEST_F(ReplayAndSpeedTest, RecordedMinuteReplaysToTheSameHash) {
  // 3000 frames of 0.02 s make the 60 seconds.
  const auto rec = Record(std::string(kStart) + "frames 3000\nquit 0\n", "day1.replay");
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  const std::string recorded = HashLine(rec.output, "recorded");
  // Recording and replay would still agree with each other after a change in the rules; the fixed
  // value catches that. It has to be updated when the simulation is changed on purpose.
  EXPECT_EQ(recorded, "b4a074a3cbb051b4") << "the golden run's state\n" << rec.output;

  const std::string save = ReadAll(Path("data") / "SaveData");
  // Without this, a missing save would read as empty before and after, and the last check would
  // pass on nothing.
  ASSERT_FALSE(save.empty());
  const auto play = Replay("day1.replay");
  EXPECT_EQ(play.exitCode, 0) << play.output;
  EXPECT_EQ(HashLine(play.output, "replay"), recorded) << play.output;
  EXPECT_NE(play.output.find("the replay ended in the recorded state"), std::string::npos) << play.output;
  EXPECT_EQ(ReadAll(Path("data") / "SaveData"), save) << "the replay keeps off the player's own save";
}

TEST_F(ReplayAndSpeedTest, ControllerInputIsRecordedAndReplayed) {
  const auto rec =
      Record(std::string(kStart) + "pad stick left 0 1 1.5\npad press a\nframes 200\nquit 0\n", "pad.replay");
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  // Equal hashes alone would also come out if both runs ignored the controller.
  EXPECT_NE(ReadAll(Path("pad.replay")).find("\"g\":"), std::string::npos) << "the controller's events are in it";
  const auto play = Replay("pad.replay");
  EXPECT_EQ(play.exitCode, 0) << play.output;
  EXPECT_EQ(HashLine(play.output, "replay"), HashLine(rec.output, "recorded")) << play.output;
}

TEST_F(ReplayAndSpeedTest, EditedOrNoLongerMatchingReplaysAreRefused) {
  // 700 frames take the recording past the state check at frame 600 that the changed seed has to
  // fail.
  const auto rec = Record(std::string(kStart) + "frames 700\nquit 0\n", "short.replay");
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  std::string text = ReadAll(Path("short.replay"));
  const size_t frame = text.find("{\"dt\":");
  ASSERT_NE(frame, std::string::npos);
  // One added space leaves the JSON meaning the same, so the refusal has to come from the file's
  // exact bytes.
  text.replace(frame, 6, "{\"dt\": ");
  e2e::WriteText(Path("edited.replay"), text);
  const auto edited = Replay("edited.replay");
  EXPECT_EQ(edited.exitCode, 2) << edited.output;
  EXPECT_NE(edited.output.find("is damaged or was changed"), std::string::npos) << edited.output;

  // Another seed stands for a build whose rules have changed: the state check at frame 600 fails.
  Resign("short.replay", "changed.replay", [](std::string& t) {
    const size_t seed = t.find("\"seed\":20261223");
    ASSERT_NE(seed, std::string::npos);
    // Both strings are 15 characters long. As the file is signed again, it gets past the damage
    // check and fails while playing, with exit code 5 instead of 2.
    t.replace(seed, 15, "\"seed\":20261224");
  });
  const auto changed = Replay("changed.replay");
  EXPECT_EQ(changed.exitCode, 5) << changed.output;
  EXPECT_NE(changed.output.find("the replay no longer matches this build: at frame 600"), std::string::npos)
      << changed.output;

  Resign("short.replay", "older.replay", [](std::string& t) {
    const size_t build = t.find("\"build\":\"");
    ASSERT_NE(build, std::string::npos);
    // The offset 9 is the length of the key, colon and opening quote, so a build "1.2" would
    // become "0.1.2".
    t.insert(build + 9, "0.");
  });
  const auto older = Replay("older.replay");
  EXPECT_EQ(older.exitCode, 2) << older.output;
  EXPECT_NE(older.output.find("was recorded by Tovrik 0."), std::string::npos) << older.output;

  const auto mixed = e2e::RunGame("--headless --seed 3 --replay " + Path("short.replay").string());
  EXPECT_NE(mixed.exitCode, 0);
  EXPECT_NE(mixed.output.find("--seed excludes --replay"), std::string::npos) << mixed.output;
}

TEST_F(ReplayAndSpeedTest, AReplayWritesNoFileOfThePlayers) {
  // The run's own script writes where it says; played back, the same lines must leave those files
  // alone, whether they name them whole, through "..", or through a link.
  const auto mine = Path("mine");
  // `sub` has to exist for the path "sub/.." to resolve.
  std::filesystem::create_directories(mine / "sub");
  std::filesystem::create_directories(Path("work"));
  const auto victim = mine / "victim.txt";
  // The link is made before its target exists; the script's first dump creates victim.txt.
  std::filesystem::create_symlink(victim, mine / "link.json");
  const std::string script = std::string(kStart) + "frames 5\ndump platform " + victim.string() + "\ndump save " +
                             (mine / "sub" / ".." / "save.json").string() + "\ndump stats ../mine/stats.json\n" +
                             "dump audio " + (mine / "link.json").string() + "\nquit 0\n";
  e2e::WriteText(Path("record.txt"), script);
  // Record is not used here because "../mine/stats.json" depends on the working directory. From
  // `work` it leads to `mine`, and the replay below starts in the same place.
  const auto rec = e2e::RunCommand("cd " + Path("work").string() + " && " + TOVRIK_BINARY +
                                   " --headless --seed 7 --script " + Path("record.txt").string() + " --data-dir " +
                                   Path("data").string() + " --record " + Path("files.replay").string());
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  const char* written[] = {"victim.txt", "save.json", "stats.json"};
  for (const char* name : written) {
    ASSERT_TRUE(std::filesystem::exists(mine / name)) << name << " was written by the recorded run";
    // The recorded content is overwritten, so a replay writing the very same dump again would
    // still show.
    e2e::WriteText(mine / name, "keep");
  }
  const auto play = e2e::RunCommand("cd " + Path("work").string() + " && " + TOVRIK_BINARY + " --headless --replay " +
                                    Path("files.replay").string());
  EXPECT_EQ(play.exitCode, 0) << play.output;
  for (const char* name : written) EXPECT_EQ(ReadAll(mine / name), "keep") << name;
  // A write through the link would alter victim.txt, checked above; a write replacing the link is
  // caught here.
  EXPECT_TRUE(std::filesystem::is_symlink(mine / "link.json"));
}

TEST_F(ReplayAndSpeedTest, AReplayWhoseSettingsNoRunCouldHaveIsRefused) {
  const auto rec = Record(std::string(kStart) + "frames 5\nquit 0\n", "settings.replay");
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  // Each entry replaces one header setting. 1e-50 is above zero as a double but too small for a
  // float to hold.
  const std::pair<const char*, const char*> cases[] = {
      {"\"width\":0", "its screen size is out of range"},      {"\"width\":-100", "its screen size is out of range"},
      {"\"height\":99999", "its screen size is out of range"}, {"\"notch\":1e30", "its notch is out of range"},
      {"\"notch\":-1", "its notch is out of range"},           {"\"fixedDt\":0", "its frame time is out of range"},
      {"\"fixedDt\":1e-50", "its frame time is out of range"},
  };
  for (const auto& [setting, message] : cases) {
    SCOPED_TRACE(setting);
    const std::string key = std::string(setting).substr(0, std::string(setting).find(':') + 1);
    // Signing again makes the file intact, so the range check has to refuse it. The old value runs
    // up to the next comma or brace: "width":1280, becomes "width":0, with its comma kept.
    Resign("settings.replay", "odd.replay", [&](std::string& t) {
      const size_t at = t.find(key);
      ASSERT_NE(at, std::string::npos);
      const size_t end = t.find_first_of(",}", at);
      t.replace(at, end - at, setting);
    });
    const auto play = Replay("odd.replay");
    EXPECT_EQ(play.exitCode, 2) << play.output;
    EXPECT_NE(play.output.find(message), std::string::npos) << play.output;
  }
}

TEST_F(ReplayAndSpeedTest, AReplayStoppedBeforeItsEndSaysSo) {
  // The recording sleeps for a few seconds of wall-clock time, and so does its replay: once the
  // replay has written the file before the sleep (into its own folder, under TMPDIR), it is stopped
  // from outside as a desktop's log-out or a `kill` would.
  const auto ready = Path("ready.json");
  const auto rec =
      Record(std::string(kStart) + "dump platform " + ready.string() + "\nsleep 6\nquit 0\n", "long.replay");
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  std::filesystem::create_directories(Path("tmp"));
  // The loop polls up to 600 times, 0.05 s apart, so about 30 s at most. The folder given as
  // TMPDIR is new, so the pattern can match only this replay. The shell's own status is that of
  // `echo`, so the game's exit code is printed and read from the output.
  const auto play = e2e::RunCommand(
      "(TMPDIR=" + Path("tmp").string() + " " + TOVRIK_BINARY + " --headless --replay " + Path("long.replay").string() +
      " & game=$!; for i in $(seq 600); do ls " + Path("tmp").string() +
      "/tovrik-replay-*/script-files/ready.json >/dev/null 2>&1 && break; sleep 0.05; done; kill -TERM $game; wait "
      "$game; echo \"exit $?\") 2>&1");
  EXPECT_NE(play.output.find("exit 1"), std::string::npos) << play.output;
  EXPECT_NE(play.output.find("the replay was stopped at frame"), std::string::npos) << play.output;
  // Being stopped must not be reported as a difference in the state.
  EXPECT_EQ(play.output.find("no longer matches"), std::string::npos) << play.output;
}

TEST_F(ReplayAndSpeedTest, SameRunAtOneAndThreeTimesEndsInTheSameState) {
  // Both press F the same number of frames: three presses go round to x1, two stay at x3.
  const std::pair<const char*, const char*> speeds[] = {{"x1", "key f\nkey f\nkey f\n"},
                                                        {"x3", "key f\nkey f\nframes 2\n"}};
  std::string summaries[2];
  for (int i = 0; i < 2; ++i) {
    const auto state = Path(speeds[i].first);
    const auto saved = Path((std::string(speeds[i].first) + "-save.json").c_str());
    e2e::WriteText(Path("speed.txt"), std::string(kStart) + speeds[i].second + "frames 1500\ndump all " +
                                          state.string() + "\ndump save " + saved.string() + "\nquit 0\n");
    // Each speed has its own data folder, x1-data or x3-data, so the second run does not start
    // from the first one's save.
    const auto r = e2e::RunGame("--headless --seed 11 --fixed-dt 0.02 --script " + Path("speed.txt").string() +
                                " --data-dir " + (dir.path() / speeds[i].first).string() + "-data");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(state);
    const auto dump = nlohmann::ordered_json::parse(in);
    std::ifstream saveIn(saved);
    // Summaries are compared because the full dumps differ by design, at least in
    // framesPerShownFrame.
    summaries[i] = battlecontent::RunStateSummary(dump, nlohmann::ordered_json::parse(saveIn));
    const std::string dumped = dump.dump();
    // Shows that the key presses took effect; otherwise both runs could agree by playing at one
    // speed.
    EXPECT_NE(dumped.find(std::string("\"framesPerShownFrame\":") + (i == 0 ? "1" : "3")), std::string::npos)
        << speeds[i].first;
  }
  // Makes sure the summaries hold enemies, so two empty ones cannot pass as equal.
  ASSERT_NE(summaries[0].find("Enemy"), std::string::npos) << summaries[0];
  EXPECT_EQ(summaries[0], summaries[1]);
}

}  // namespace
