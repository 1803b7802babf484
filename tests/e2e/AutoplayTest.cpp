// The autoplay through the game binary: it plays from the title through day 1 of level 1 with
// every seed tried, the same seed plays the same run, a higher level is opened for it in a fresh
// data folder, and an invariant broken by a script stops the run with the invariant's name and the
// frame. A whole ten-day run of level 1 is pinned like the golden run.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "e2e/Run.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace {

struct AutoplayLine {
  int level = 0;
  unsigned seed = 0;
  std::string result;
  int day = -1;
  long long frames = -1;
};

// The one line the autoplay prints at the run's end; level 0 when there is none.
AutoplayLine ParseLine(const std::string& output) {
  static const std::regex line(R"(tovrik: autoplay level (\d) seed (\d+) result ([a-z ]+) day (\d+) frames (\d+))");
  std::smatch m;
  AutoplayLine r;
  if (!std::regex_search(output, m, line)) return r;
  r.level = std::stoi(m[1]);
  r.seed = static_cast<unsigned>(std::stoul(m[2]));
  r.result = m[3];
  r.day = std::stoi(m[4]);
  r.frames = std::stoll(m[5]);
  return r;
}

// Under the sanitizers a run costs several seconds: there the tables below play their first rows
// only, and the Release build's tests play them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

template <class T, size_t N>
std::vector<T> Rows(const T (&rows)[N], size_t underSanitizers) {
  return std::vector<T>(rows, rows + (kSanitized ? std::min(underSanitizers, N) : N));
}

e2e::RunResult Autoplay(const testsupport::TempDir& dir, const std::string& args) {
  return e2e::RunGame("--headless --autoplay --fixed-dt 0.05 --data-dir " + (dir.path() / "data").string() + " " +
                      args);
}

TEST(AutoplayTest, ClearsDayOneOfLevelOneWithEverySeedAndRepeatsItself) {
  const unsigned seeds[] = {1, 2, 3, 4};
  for (unsigned seed : Rows(seeds, 1)) {
    testsupport::TempDir dir;
    const auto r = Autoplay(dir, "--max-day 1 --seed " + std::to_string(seed));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const AutoplayLine line = ParseLine(r.output);
    EXPECT_EQ(line.level, 1) << r.output;
    EXPECT_EQ(line.seed, seed);
    EXPECT_EQ(line.result, "stopped") << "seed " << seed << ": day 1 was not cleared\n" << r.output;
    EXPECT_EQ(line.day, 1) << r.output;
    EXPECT_GT(line.frames, 100);
    if (seed == 1 && !kSanitized) {
      testsupport::TempDir again;
      const AutoplayLine second = ParseLine(Autoplay(again, "--max-day 1 --seed 1").output);
      EXPECT_EQ(second.frames, line.frames) << "the same seed plays the same run";
      EXPECT_EQ(second.result, line.result);
    }
  }
}

TEST(AutoplayTest, AHigherLevelIsOpenedInAFreshDataFolderAndPlayed) {
  testsupport::GameDataFolder data;
  const auto r = e2e::RunGame("--headless --autoplay --fixed-dt 0.05 --level 3 --max-day 1 --seed 7 --data-dir " +
                              data.path().string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const AutoplayLine line = ParseLine(r.output);
  EXPECT_EQ(line.level, 3) << r.output;
  EXPECT_GE(line.day, 1) << "the run on level 3 began\n" << r.output;
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().CrSelectedLevel, 3) << "the level select took level 3";
  EXPECT_GT(SaveData::Instance().ClearCntAtLevel[1], 0) << "level 2's clear opened level 3";
}

TEST(AutoplayTest, ABrokenInvariantStopsTheRunWithItsNameAndFrame) {
  struct Case {
    const char* broken;
    const char* name;  // the invariant's name in the message
    bool autoplay;     // played by the autoplay, else by the script with --check-invariants
  };
  const Case cases[] = {
      {"counter", "counter-range: crMtEnergy is 100000000", true},
      {"enemies", "enemy-count: crEnemyCnt is", false},
      {"day", "day-range: crStage is 11", true},
      {"enemies", "enemy-count: crEnemyCnt is", true},
      {"preview", "one-preview: ", true},
      {"save", "save-readback:", true},
  };
  for (const Case& c : Rows(cases, 1)) {
    SCOPED_TRACE(std::string(c.broken) + (c.autoplay ? " in the autoplay" : " in a scripted run"));
    testsupport::TempDir dir;
    const std::string start = c.autoplay ? "autoplay on 1\nwait 12\n"
                                         : "frames 2\ntap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nwait 6\n";
    e2e::WriteText(dir.path() / "script.txt", start + "break-invariant " + c.broken + "\nwait 3\nquit 0\n");
    const auto r = e2e::RunGame(std::string("--headless --seed 3 --fixed-dt 0.05 ") +
                                (c.autoplay ? "" : "--check-invariants ") + "--script " +
                                (dir.path() / "script.txt").string() + " --data-dir " + (dir.path() / "data").string());
    EXPECT_EQ(r.exitCode, 6) << r.output;
    EXPECT_NE(r.output.find("tovrik: invariant broken at frame "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.name), std::string::npos) << r.output;
  }
  // Without --check-invariants or the autoplay nothing is checked.
  if (kSanitized) return;
  testsupport::TempDir dir;
  e2e::WriteText(dir.path() / "script.txt",
                 "frames 2\ntap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nwait 6\nbreak-invariant enemies\nwait "
                 "1\nquit 0\n");
  const auto r = e2e::RunGame("--headless --seed 3 --fixed-dt 0.05 --script " + (dir.path() / "script.txt").string() +
                              " --data-dir " + (dir.path() / "data").string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(AutoplayTest, BadCommandsAndOptionsAreRefusedWithAMessage) {
  testsupport::TempDir dir;
  const char* const lines[] = {"autoplay sideways", "break-invariant everything", "autoplay", "autoplay on 9"};
  for (const char* line : Rows(lines, 1)) {
    e2e::WriteText(dir.path() / "script.txt", std::string("frames 1\n") + line + "\nquit 0\n");
    const auto r = e2e::RunGame("--headless --script " + (dir.path() / "script.txt").string() + " --data-dir " +
                                (dir.path() / "data").string());
    EXPECT_EQ(r.exitCode, 1) << line << "\n" << r.output;
    EXPECT_NE(r.output.find("script.txt:2:"), std::string::npos) << r.output;
  }
  for (const char* args : {"--autoplay --level 7", "--autoplay --max-day 11", "--autoplay --record x.rec"}) {
    const auto r = e2e::RunGame(std::string("--headless ") + args);
    EXPECT_NE(r.exitCode, 0) << args << "\n" << r.output;
  }
}

// The golden run's long brother: a whole run of level 1 played by the autoplay from the title to
// its end, with its day, result and counters pinned. A change to the game or to the autoplay that
// alters it must say why and pin the new figures. Played in the Release build only (a minute or
// more under the sanitizers).
TEST(AutoplayTest, ASeededTenDayRunOfLevelOneEndsAsPinned) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the ten-day run is played by the Release build's tests";
#endif
  testsupport::GameDataFolder data;
  const auto r =
      e2e::RunGame("--headless --autoplay --fixed-dt 0.05 --seed 20261225 --data-dir " + data.path().string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const AutoplayLine line = ParseLine(r.output);
  SaveData::ResetInstanceForTests();
  const SaveData& save = SaveData::Instance();
  const std::string figures =
      "result " + line.result + ", day " + std::to_string(line.day) + ", frames " + std::to_string(line.frames) +
      ", egg points " + std::to_string(save.EggPt) + ", material " + std::to_string(save.mtValue) +
      ", enhancement material " + std::to_string(save.MtKyoka) + ", crystals " + std::to_string(save.MtCrystal) +
      ", clears " + std::to_string(save.CelarCntAll) + "/" + std::to_string(save.ClearCntAtLevel[0]) + ", weapons " +
      std::to_string(save.SwordSobiList.size()) + ", best day " + std::to_string(save.MaxPassDayAtLevel[0]);
  EXPECT_EQ(figures,
            "result clear, day 10, frames 9920, egg points 240, material 1074, enhancement material 198, crystals 0, "
            "clears 1/1, weapons 3, best day 9")
      << r.output;
}

}  // namespace
