// A person's click in a real window: under Xvfb, xdotool clicks the showcase's sound button and the
// sound reaches SDL's disk audio driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

// Loudest stretch of a raw S16LE stereo recording, as RMS over windows of 10 ms.
double PeakWindowRms(const std::filesystem::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  const size_t window = 441 * 2;
  double best = 0, sum = 0;
  size_t n = 0;
  int16_t s = 0;
  while (in.read(reinterpret_cast<char*>(&s), 2)) {
    sum += (s / 32768.0) * (s / 32768.0);
    if (++n == window) {
      best = std::max(best, std::sqrt(sum / window));
      sum = 0;
      n = 0;
    }
  }
  return best;
}

TEST(ShowcaseClickTest, ClickOnTheButtonUnderXvfbPlaysItsSound) {
  testsupport::TempDir dir;
  const auto raw = dir.path() / "sound.raw";
  const auto ready = dir.path() / "ready.json";
  const auto game = dir.path() / "game.txt";
  // The game says it is up by a dump a second after the scene is built.
  e2e::WriteText(game, "wait 1\ndump all " + ready.string() + "\nwait 4\nquit 0\n");
  // The button sits at the bottom right of the 1280x720 window: its centre is (1140, 635).
  const auto run =
      e2e::RunInXvfb(dir.path(), "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "'",
                     "--scene Showcase --script '" + game.string() + "' --data-dir '" + dir.path().string() + "'",
                     ready, "xdotool mousemove --window \"$w\" 1140 635 click 1");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  const auto& r = run.result;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The showcase plays nothing on its own: any sound is the click's.
  EXPECT_GT(PeakWindowRms(raw), 0.05) << r.output;
}

}  // namespace
