#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using e2e::RunGame;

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
  e2e::WriteText(script, "frames 3\ndump all " + out.string() + "\nquit 5\n");
  const auto r = RunGame("--headless --script " + script.string() + " --data-dir " + dir.path().string());
  EXPECT_EQ(r.exitCode, 5) << r.output;
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"frame\": 3"), std::string::npos) << text.substr(0, 200);
  EXPECT_NE(text.find("\"SampleScene\""), std::string::npos);
}

TEST(RunnerTest, BadCommandLinesAreRefused) {
  EXPECT_NE(RunGame("--headless --scene NoSuchScene --frames 1").exitCode, 0);
  EXPECT_NE(RunGame("--headless --offscreen --frames 1").exitCode, 0);
  EXPECT_NE(RunGame("--headless --frames 1 --screenshot x.png").exitCode, 0);
}

TEST(RunnerTest, OffscreenScreenshotHasTheWindowSize) {
  testsupport::TempDir dir;
  const auto png = dir.path() / "out.png";
  const auto r = RunGame("--offscreen --frames 5 --width 640 --height 360 --screenshot " + png.string() +
                         " --data-dir " + dir.path().string());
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
  if (r.output.find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
