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
  if (e2e::RunCommand("command -v xvfb-run && command -v xdotool").exitCode != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is missing";
  testsupport::TempDir dir;
  const auto raw = dir.path() / "sound.raw";
  const auto script = dir.path() / "click.sh";
  const auto ready = dir.path() / "ready.json";
  const auto game = dir.path() / "game.txt";
  // The game says it is up by a dump a second after the scene is built; clicks before the first
  // frame is on screen would be lost.
  e2e::WriteText(game, "wait 1\ndump all " + ready.string() + "\nwait 4\nquit 0\n");
  // The button sits at the bottom right of the 1280x720 window: its centre is (1140, 635).
  // The test program runs with SDL's offscreen driver; the game must open a real X window here.
  e2e::WriteText(script,
                 "set -e\nunset SDL_VIDEODRIVER\n"
                 "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                     raw.string() + "' '" TOVRIK_BINARY "' --scene Showcase --script '" + game.string() +
                     "' --data-dir '" + dir.path().string() +
                     "' &\n"
                     "game=$!\n"
                     "for i in $(seq 50); do w=$(xdotool search --name Tovrik 2>/dev/null | head -1); "
                     "[ -n \"$w\" ] && break; sleep 0.1; done\n"
                     "for i in $(seq 600); do [ -s '" +
                     ready.string() +
                     "' ] && break; sleep 0.1; done\n"
                     "xdotool mousemove --window \"$w\" 1140 635 click 1\n"
                     "wait $game\n");
  const auto r = e2e::RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' bash " + script.string());
  if (r.output.find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The showcase plays nothing on its own: any sound is the click's.
  EXPECT_GT(PeakWindowRms(raw), 0.05) << r.output;
}

}  // namespace
