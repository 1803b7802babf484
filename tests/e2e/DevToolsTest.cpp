// The developer tools through the game binary: F12 captures offscreen and in a window under Xvfb,
// the debug camera's picture of the hero's front with --debug, and the flags that switch the tools
// on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"
#include "engine/ui/Sprites.h"
#include "support/LoadPicture.h"
#include "support/TempDir.h"

namespace {

std::vector<std::filesystem::path> Captures(const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dataDir / "screenshots", ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DevToolsTest, F12TwiceOffscreenWritesTwoCapturesOfTheWindowSize) {
  testsupport::TempDir dir;
  e2e::WriteText(dir.path() / "s.txt", "frames 3\nkey f12\nkey f12\nframes 2\nquit 0\n");
  const auto r = e2e::RunGame("--offscreen --width 800 --height 450 --script " + (dir.path() / "s.txt").string() +
                              " --data-dir " + (dir.path() / "data").string());
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen GL here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto files = Captures(dir.path() / "data");
  ASSERT_EQ(files.size(), 2u) << r.output;
  EXPECT_NE(files[0], files[1]);
  for (const auto& f : files) {
    EXPECT_EQ(e2e::PngSize(f), std::make_pair(800, 450)) << f;
    EXPECT_NE(r.output.find("screenshot saved: " + f.string()), std::string::npos) << r.output;
  }
}

// Hero 0's skin in the title screen's light (the sun is behind the hero, its face in shade):
// a dim warm grey, redder than green, apart from the sky, the yellow title and the blue tunic.
bool IsSkin(const uint8_t* p) {
  const int r = p[0], g = p[1], b = p[2];
  return r > 60 && r >= g + 5 && g >= b && r - b >= 8 && r - b < 60;
}

// Pixels of skin in an 800x450 capture where the face of a hero seen from close in front is: just
// right of the middle of the top (the title's last letter covers the face's left side).
constexpr int kFaceLeft = 400, kFaceTop = 40, kFaceWidth = 40, kFaceHeight = 80;
int SkinWhereTheFaceIs(const std::filesystem::path& png) {
  const int id = testsupport::LoadPicture(png);
  const auto* image = engine::ui::Sprites::Get(id);
  if (!image || image->width != 800) return -1;
  int skin = 0;
  for (int y = kFaceTop; y < kFaceTop + kFaceHeight; ++y)
    for (int x = kFaceLeft; x < kFaceLeft + kFaceWidth; ++x)
      if (IsSkin(&image->rgba[(static_cast<size_t>(y) * 800 + x) * 4])) ++skin;
  return skin;
}

TEST(DevToolsTest, WithDebugF2ShowsTheHeroFromTheFront) {
  testsupport::TempDir dir;
  // The game's view of the title screen, then the debug camera's.
  e2e::WriteText(dir.path() / "s.txt", "frames 3\nkey f12\nkey f2\nframes 2\nkey f12\nframes 2\nquit 0\n");
  const auto r = e2e::RunGame("--offscreen --debug --width 800 --height 450 --script " +
                              (dir.path() / "s.txt").string() + " --data-dir " + (dir.path() / "data").string());
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen GL here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("debug camera on"), std::string::npos) << r.output;
  const auto files = Captures(dir.path() / "data");
  ASSERT_EQ(files.size(), 2u) << r.output;
  constexpr int kRegion = kFaceWidth * kFaceHeight;
  EXPECT_LT(SkinWhereTheFaceIs(files[0]), kRegion / 20) << "the game's camera looks at the title, not a face";
  EXPECT_GT(SkinWhereTheFaceIs(files[1]), kRegion / 2) << "the debug camera sees the hero's face close up";
}

TEST(DevToolsTest, F12InARealWindowUnderXvfb) {
  testsupport::TempDir dir;
  const auto ready = dir.path() / "up.json";
  e2e::WriteText(dir.path() / "game.txt", "frames 3\ndump GameManager " + ready.string() + "\nwait 4\nquit 0\n");
  const auto run = e2e::RunInXvfb(dir.path(), "SDL_AUDIODRIVER=dummy",
                                  "--width 640 --height 360 --script '" + (dir.path() / "game.txt").string() +
                                      "' --data-dir '" + (dir.path() / "data").string() + "'",
                                  ready, "xdotool key F12");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const auto files = Captures(dir.path() / "data");
  ASSERT_EQ(files.size(), 1u) << run.result.output;
  EXPECT_EQ(e2e::PngSize(files[0]), std::make_pair(640, 360));
}

TEST(DevToolsTest, PlayersRunsIgnoreF2AndStatsShowWithTheFlag) {
  testsupport::TempDir dir;
  const auto label = dir.path() / "label.json";
  const auto all = dir.path() / "all.json";
  e2e::WriteText(dir.path() / "s.txt", "frames 3\nkey f2\nframes 40\ndump DevToolsCanvas/Stats/Label " +
                                           label.string() + "\ndump all " + all.string() + "\nquit 0\n");
  const auto r = e2e::RunGame("--headless --stats --script " + (dir.path() / "s.txt").string() + " --data-dir " +
                              (dir.path() / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadText(label).find("FPS 60"), std::string::npos) << ReadText(label);
  EXPECT_EQ(ReadText(all).find("DebugCamera"), std::string::npos) << "F2 does nothing without --debug";
}

}  // namespace

// The figures of an offscreen frame of the title screen: time spent, and what the renderer drew.
TEST(DevToolsTest, DumpStatsOffscreenGivesTheOverlaysFigures) {
  testsupport::TempDir dir;
  const auto stats = dir.path() / "stats.json";
  const auto label = dir.path() / "label.json";
  e2e::WriteText(dir.path() / "s.txt", "frames 40\ndump stats " + stats.string() +
                                           "\ndump DevToolsCanvas/Stats/Label " + label.string() + "\nquit 0\n");
  const auto r = e2e::RunGame("--offscreen --stats --width 640 --height 360 --script " +
                              (dir.path() / "s.txt").string() + " --data-dir " + (dir.path() / "data").string());
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen GL here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto figures = nlohmann::json::parse(ReadText(stats));
  EXPECT_NEAR(figures["fps"].get<double>(), 60.0, 0.5) << "a fixed step of 1/60 s";
  EXPECT_GT(figures["updateMs"].get<double>(), 0.0);
  EXPECT_GT(figures["renderMs"].get<double>(), 0.0);
  EXPECT_GT(figures["drawCalls"].get<int>(), 0);
  EXPECT_GT(figures["triangles"].get<int>(), 0);
  EXPECT_TRUE(figures["shown"].get<bool>());
  const std::string shown = ReadText(label);
  for (const char* row : {"Update ", "Render ", "Draw calls ", "Triangles "})
    EXPECT_NE(shown.find(row), std::string::npos) << row << " in " << shown;
}

TEST(DevToolsTest, DumpStatsHeadlessHasNoDrawing) {
  testsupport::TempDir dir;
  const auto stats = dir.path() / "stats.json";
  e2e::WriteText(dir.path() / "s.txt", "frames 5\ndump stats " + stats.string() + "\nquit 0\n");
  const auto r = e2e::RunGame("--headless --script " + (dir.path() / "s.txt").string() + " --data-dir " +
                              (dir.path() / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto figures = nlohmann::json::parse(ReadText(stats));
  EXPECT_GT(figures["updateMs"].get<double>(), 0.0);
  EXPECT_EQ(figures["drawCalls"].get<int>(), 0);
  EXPECT_FALSE(figures["shown"].get<bool>());
}
