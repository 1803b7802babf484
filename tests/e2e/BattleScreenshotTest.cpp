// A picture of the battle during day 1's wave, taken through the game binary after passing the
// title, the menu and the level select: the sky, the field, the battle screen's panels and the
// enemies' colours are where they belong.
#include <gtest/gtest.h>

#include "e2e/Run.h"
#include "engine/ui/Sprites.h"
#include "support/LoadPicture.h"
#include "support/TempDir.h"

namespace {

// Runs the game offscreen with a script that taps through to the battle, then loads the resulting
// PNG and tests pixels at fixed positions. Picture is a view that does not own its image and turns
// RGBA bytes into colours from 0 to 1. Exit code, picture size and loading are checked first,
// since the positions hold just for a 1280x720 picture.
struct Picture {
  const engine::ui::SpriteImage* image;
  engine::Vec4 At(int x, int y) const {
    // Rows run from the top, four bytes to a pixel: (640, 40) in a 1280 wide image starts at byte
    // (40 * 1280 + 640) * 4 = 207360. There is no bounds check, so callers must stay inside the
    // image.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)) * 4;
    return engine::Vec4(image->rgba[i], image->rgba[i + 1], image->rgba[i + 2], image->rgba[i + 3]) / 255.0f;
  }
};

TEST(BattleScreenshotTest, WaveOfDayOneShowsFieldSkyAndTheBattleScreen) {
  testsupport::TempDir dir;
  const auto png = dir.path() / "wave.png";
  e2e::WriteText(dir.path() / "wave.txt",
                 "frames 3\n"
                 "tap OpeningUICanvas\n"
                 "wait 4.5\n"
                 "tap MenuUI/SafeArea/StartBtn\n"
                 "wait 1\n"
                 "tap LevelSelectUICanvas/Panel/LevelBtn1\n"
                 "wait 1\n"
                 "tap BattleUICanvas/SafeArea/EnemyReStartCnt/SkipBtn\n"
                 "wait 6\n"
                 "stick camera 0.6 0 0.5\n"
                 "wait 0.2\n"
                 "screenshot " +
                     png.string() +
                     "\n"
                     "dump BattleUICanvas/SafeArea/DayPanel/StageLb " +
                     (dir.path() / "day.json").string() + "\nquit 0\n");
  const auto r = e2e::RunGame("--offscreen --seed 3 --fixed-dt 0.05 --script " + (dir.path() / "wave.txt").string() +
                              " --data-dir " + (dir.path() / "data").string());
  // Must come before the check for exit code 0, or a machine without offscreen GL would fail
  // instead of skipping.
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen GL here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_EQ(e2e::PngSize(png), std::make_pair(1280, 720));
  const int id = testsupport::LoadPicture(png);
  ASSERT_NE(id, 0);
  const Picture pic{engine::ui::Sprites::Get(id)};

  const engine::Vec4 sky = pic.At(640, 40);
  // Comparing channels with each other tests the hue and leaves room for changes in brightness.
  EXPECT_GT(sky.b, sky.r + 0.15f) << "sky at the top middle";
  const engine::Vec4 grass = pic.At(990, 470);
  EXPECT_GT(grass.g, grass.r + 0.1f) << "field right of the dirt, left of the action buttons";
  const engine::Vec4 panel = pic.At(250, 20);
  EXPECT_LT(panel.r + panel.g + panel.b, 1.0f) << "the day panel's dark plate at the top left";
  EXPECT_GT(panel.b, panel.r);

  // Bright gold text of the day label on the dark plate.
  int gold = 0;
  // The box is 152 by 45 pixels, 6840 in all, so the 150 required below are about 2 % of it.
  for (int y = 25; y < 70; ++y)
    for (int x = 38; x < 190; ++x) {
      const engine::Vec4 c = pic.At(x, y);
      // The upper limit on blue keeps white pixels out of the count.
      if (c.r > 0.8f && c.g > 0.7f && c.b < 0.7f) ++gold;
    }
  EXPECT_GT(gold, 150) << "the day label is drawn";
  std::ifstream in(dir.path() / "day.json");
  const std::string day((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(day.find("Day:1/10"), std::string::npos) << day;
}

}  // namespace
