/*
 * Checks the game's command line from the outside: a test hands a string of options to the binary,
 * then judges the exit code, the captured text and the files that a script's dump or a screenshot
 * left behind. Tests share no state, and those that need a data folder or a script make their own
 * temporary folder. Where the environment or a time limit matters, the shell command is put
 * together from TOVRIK_BINARY instead of going through RunGame. Code 2 stands for a bad command
 * line and 3 for a game that cannot start, which the screenshot test takes as a reason to skip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using e2e::RunGame;

// No script is given, so --frames alone has to bring the run to its end.
TEST(RunnerTest, HeadlessRunOfSixHundredFramesExitsCleanly) {
  testsupport::TempDir dir;
  const auto r = RunGame("--headless --frames 600 --data-dir " + dir.path().string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(RunnerTest, ScriptErrorsNameTheLineAndExitNonZero) {
  testsupport::TempDir dir;
  const auto script = dir.path() / "bad.txt";
  e2e::WriteText(script, "# a script with a misspelt method\nframes 2\ncall MainCamera NoSuchMethod 1\nquit 0\n");
  const auto r = RunGame("--headless --script " + script.string() + " --data-dir " + dir.path().string());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("bad.txt:3: call MainCamera NoSuchMethod 1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("unknown method 'NoSuchMethod'"), std::string::npos) << r.output;
}

TEST(RunnerTest, ScriptQuitCodeAndDumpReachTheShell) {
  testsupport::TempDir dir;
  const auto script = dir.path() / "dump.txt";
  const auto out = dir.path() / "state.json";
  // The dump is taken after three frames, hence "frame": 3 in the file; a code of 5 cannot be
  // mistaken for that of an ordinary successful run.
  e2e::WriteText(script, "frames 3\ndump all " + out.string() + "\nquit 5\n");
  const auto r = RunGame("--headless --script " + script.string() + " --data-dir " + dir.path().string());
  EXPECT_EQ(r.exitCode, 5) << r.output;
  std::ifstream in(out);
  // The extra parentheses round the first iterator keep the line from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"frame\": 3"), std::string::npos) << text.substr(0, 200);
  EXPECT_NE(text.find("\"SampleScene\""), std::string::npos);
}

// Every bad command line ends with the game's own code for it, whoever found the fault.
TEST(RunnerTest, BadCommandLinesAreRefusedWithCodeTwo) {
  // In the cases with --frames 1 a fault that went unnoticed would let the game run one frame and
  // end, so the code tells the two outcomes apart.
  const char* cases[] = {
      "--headless --scene NoSuchScene --frames 1",
      "--headless --offscreen --frames 1",
      "--headless --frames 1 --screenshot x.png",
      "--headless --seed x",                       // a value its check refuses
      "--headless --frames 1 extra",               // a word no option takes
      "--headless --no-such-option",               // an unknown option
      "--headless --ads nope",                     // not one of the choices
      "--headless --replay /nonexistent/run.rec",  // a file that is not there
      "--replay /nonexistent/run.rec --seed 3",    // options that exclude each other
  };
  for (const char* args : cases) EXPECT_EQ(RunGame(args).exitCode, 2) << args;
}

TEST(RunnerTest, HelpAndVersionEndWithCodeZeroAndHelpFitsEightyColumns) {
  const auto help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  std::istringstream lines(help.output);
  int n = 0;
  // The length is counted in bytes, so a character outside ASCII would use up more than one of the
  // 80.
  for (std::string line; std::getline(lines, line); ++n) EXPECT_LE(line.size(), 80u) << line;
  // Empty output would pass the loop above without a single check; the line count rules that out.
  EXPECT_GT(n, 40);
  // The leading blanks tie a match to the layout of the code list, so the same words in running
  // text do not count.
  for (const char* code : {"  2  a bad option", "  3  the game cannot start", "  5  a replay", "  6  an invariant"})
    EXPECT_NE(help.output.find(code), std::string::npos) << code;
  EXPECT_NE(help.output.find("in a window unless"), std::string::npos) << "--autoplay says where it plays";
  EXPECT_EQ(RunGame("--version").exitCode, 0);
}

// A window run on a machine without a display says so in one line and how to run without one.
TEST(RunnerTest, WithoutADisplayAWindowRunSaysHowToRunHeadless) {
  testsupport::TempDir dir;
  // SDL_VIDEODRIVER has to go as well as the display variables: a driver inherited from the test
  // program could let the game start without a display.
  const auto r = e2e::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(TOVRIK_BINARY) +
                                 " --frames 5 --data-dir " + dir.path().string());
  EXPECT_EQ(r.exitCode, 3);
  // Exactly one line feed means one complete line and no further log output around it.
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--offscreen"), std::string::npos) << r.output;
}

// Every numeric flag refuses numbers that would never end a run (not a number, infinity) or lie
// outside its range, and says the range in words.
TEST(RunnerTest, NumericFlagsRefuseWhatIsNotAFiniteNumberInTheirRange) {
  // Each flag is paired with the message it must cause, which repeats the refused value in quotes
  // as it was typed.
  const std::pair<const char*, const char*> cases[] = {
      {"--seconds nan", "--seconds: must be a number of seconds of at least 0, not 'nan'"},
      {"--seconds inf", "--seconds: must be a number of seconds of at least 0, not 'inf'"},
      {"--seconds -1", "--seconds: must be a number of seconds of at least 0, not '-1'"},
      {"--fixed-dt nan", "--fixed-dt: must be a number of seconds above 0 and at most 1, not 'nan'"},
      {"--fixed-dt inf", "--fixed-dt: must be a number of seconds above 0 and at most 1, not 'inf'"},
      {"--fixed-dt 0", "--fixed-dt: must be a number of seconds above 0 and at most 1, not '0'"},
      {"--frames nan", "--frames: must be a whole number of at least 0, not 'nan'"},
      {"--frames inf", "--frames: must be a whole number of at least 0, not 'inf'"},
      {"--frames -3", "--frames: must be a whole number of at least 0, not '-3'"},
      {"--width 0", "--width: must be a whole number of pixels from 1 to 16384, not '0'"},
      {"--width nan", "--width: must be a whole number of pixels from 1 to 16384, not 'nan'"},
      {"--height inf", "--height: must be a whole number of pixels from 1 to 16384, not 'inf'"},
      {"--notch nan", "--notch: must be a number of pixels from 0 to 16384, not 'nan'"},
      {"--notch inf", "--notch: must be a number of pixels from 0 to 16384, not 'inf'"},
      {"--seed nan", "--seed: must be a whole number from 0 to 4294967295, not 'nan'"},
      {"--seed -1", "--seed: must be a whole number from 0 to 4294967295, not '-1'"},
  };
  testsupport::TempDir dir;
  for (const auto& [flag, message] : cases) {
    SCOPED_TRACE(flag);
    // A flag taken by mistake would run for ever: the time limit turns that into a failure.
    const auto r = e2e::RunCommand("timeout 60 " + std::string(TOVRIK_BINARY) + " --headless --data-dir " +
                                   dir.path().string() + " " + flag);
    // When the time limit strikes, timeout itself ends with 124, so an endless run shows up here
    // as a wrong code.
    EXPECT_EQ(r.exitCode, 2) << "the run did not end, or ended with another code";
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("1797693"), std::string::npos) << r.output;
  }
}

TEST(RunnerTest, ScriptsThatCannotRunToTheirEndSaySo) {
  testsupport::TempDir dir;
  const std::string data = " --data-dir " + dir.path().string();
  // On Linux this file can be opened, but reading from its start fails because nothing is mapped
  // at address 0. That covers a script whose read fails after a successful open.
  const auto unreadable = RunGame("--headless --script /proc/self/mem" + data);
  EXPECT_NE(unreadable.exitCode, 0);
  EXPECT_NE(unreadable.output.find("cannot read script '/proc/self/mem'"), std::string::npos) << unreadable.output;

  const auto script = dir.path() / "long.txt";
  e2e::WriteText(script, "# waits longer than the run\nframes 100\nquit 3\n");
  const auto cut = RunGame("--headless --frames 5 --script " + script.string() + data);
  EXPECT_EQ(cut.exitCode, 0) << "the run ended where --frames said";
  EXPECT_NE(cut.output.find("--frames 5 stopped the game before the script ended; it was at line 2 of long.txt"),
            std::string::npos)
      << cut.output;

  // A shell sees only the low eight bits of an exit code, so 256 would arrive as 0 and look like
  // success; the script must be refused with code 1 instead.
  e2e::WriteText(script, "quit 256\n");
  const auto code = RunGame("--headless --script " + script.string() + data);
  EXPECT_EQ(code.exitCode, 1);
  EXPECT_NE(code.output.find("CODE must be a whole number from 0 to 255, not '256'"), std::string::npos) << code.output;
}

// A data folder that cannot hold files (here a path through a regular file, which stops root as
// well): every save fails, and the battle's alert box tells the player.
TEST(RunnerTest, AFailedSaveIsShownInTheAlertBox) {
  testsupport::TempDir dir;
  const auto blocker = dir.path() / "blocker";
  e2e::WriteText(blocker, "a file, not a folder");
  // The script and both dumps lie beside the blocker in the writable folder, so only the game's
  // own data folder is out of reach.
  const auto out = dir.path() / "alert.json";
  const auto script = dir.path() / "save.txt";
  e2e::WriteText(script, "frames 2\ncall GameManager NewGameProc 1\nframes 2\ndump AlertUI/SafeArea/Panel/AlertMes " +
                             out.string() + "\ndump AlertUI " + (dir.path() / "box.json").string() + "\nquit 0\n");
  const auto r = RunGame("--headless --script " + script.string() + " --data-dir " + (blocker / "data").string());
  // A failed save must not end the run: the script still gets to its quit 0.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("データを保存できませんでした"), std::string::npos) << text;
  std::ifstream boxIn(dir.path() / "box.json");
  const std::string box((std::istreambuf_iterator<char>(boxIn)), std::istreambuf_iterator<char>());
  // This matches the raw text of the dump, so it depends on the line breaks, the six-space indent
  // and "enabled" being the first key under "Canvas".
  EXPECT_NE(box.find("\"Canvas\": {\n      \"enabled\": true"), std::string::npos) << box.substr(0, 400);
}

TEST(RunnerTest, OffscreenScreenshotHasTheWindowSize) {
  testsupport::TempDir dir;
  const auto png = dir.path() / "out.png";
  const auto r = RunGame("--offscreen --frames 5 --width 640 --height 360 --screenshot " + png.string() +
                         " --data-dir " + dir.path().string());
  // Only code 3, a game that cannot start, counts as a machine without offscreen GL; any other
  // non-zero code fails the test below.
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen GL here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(e2e::PngSize(png), std::make_pair(640, 360));
}

TEST(RunnerTest, PlainRunOpensAWindowUnderXvfb) {
  if (e2e::RunCommand("command -v Xvfb").exitCode != 0) GTEST_SKIP() << "Xvfb is not installed";
  testsupport::TempDir dir;
  // The test program runs with SDL's offscreen driver; the game must open a real X window here.
  const auto r = e2e::RunCommand("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24' " +
                                 std::string(TOVRIK_BINARY) + " --frames 30 --data-dir " + dir.path().string());
  // An error of xvfb-run itself says nothing about the game, so it skips the test; this must come
  // before the exit code is judged.
  if (r.output.find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
