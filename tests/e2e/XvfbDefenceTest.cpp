// A person places a block in a real window under Xvfb: the arrow key tilts the camera down, key 2
// chooses the block, a click on the attack button places it, the next preview stands against it
// in its blocked look until the left arrow turns the camera away; the path lines show meanwhile.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

#include "e2e/Dumps.h"
#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

const auto ReadJson = e2e::TryReadJson;

TEST(XvfbDefenceTest, KeyboardAndMousePlaceABlockAndThePreviewShowsWhereItCannotGo) {
  if (e2e::RunCommand("command -v xvfb-run && command -v xdotool").exitCode != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is missing";
  testsupport::TempDir dir;
  const auto at = [&](const std::string& n) { return (dir.path() / n).string(); };
  constexpr int kDumps = 90;
  std::string game = "wait 1\n";
  for (int i = 0; i < kDumps; ++i)
    game += fmt::format("dump EnemyPathLines {0}/lines{1:03}.json\ndump GameManager {0}/gm{1:03}.json\nwait 0.25\n",
                        dir.path().string(), i);
  game += "screenshot " + at("placing.png") + "\nquit 0\n";
  e2e::WriteText(dir.path() / "game.txt", game);
  e2e::WriteText(dir.path() / "play.sh",
                 "set -e\nunset SDL_VIDEODRIVER\n"
                 "SDL_AUDIODRIVER=dummy '" TOVRIK_BINARY "' --seed 4 --script '" +
                     at("game.txt") + "' --data-dir '" + at("data") +
                     "' &\n"
                     "game=$!\n"
                     "for i in $(seq 100); do w=$(xdotool search --name Tovrik 2>/dev/null | head -1); "
                     "[ -n \"$w\" ] && break; sleep 0.1; done\n"
                     "for i in $(seq 600); do [ -s '" +
                     at("gm000.json") +
                     "' ] && break; sleep 0.1; done\n"
                     "sleep 0.5\n"
                     "xdotool windowfocus \"$w\" || true\n"
                     "click() { xdotool mousemove --window \"$w\" $1 $2 click 1; sleep 1.5; }\n"
                     "click 640 360; click 1044 504; click 304 295; click 640 109\n"
                     "xdotool keydown Down; sleep 0.25; xdotool keyup Down; sleep 0.3\n"
                     "xdotool key 2; sleep 1.0\n"
                     "click 1144 590\n"
                     "xdotool keydown Left; sleep 0.6; xdotool keyup Left; sleep 1.2\n"
                     "wait $game\n");
  const auto r = e2e::RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' bash " + at("play.sh"));
  if (r.output.find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The preview's looks in order: able, then blocked against the placed block, then able again.
  std::string looks;
  bool lines = false, paid = false;
  for (int i = 0; i < kDumps; ++i) {
    const auto l = ReadJson(dir.path() / fmt::format("lines{:03}.json", i));
    const auto gm = ReadJson(dir.path() / fmt::format("gm{:03}.json", i));
    if (!l || !gm) continue;
    const json& p = (*l)["components"]["EnemyPathPreview"];
    const json& run = (*gm)["components"]["GameManager"];
    if (run["crMtEnergy"] == 950) paid = true;
    if (p["preview"] != "BuildBlock") continue;
    lines = lines || p["shown"] == true;
    const char look = p["previewAble"] == true ? 'A' : 'B';
    if (looks.empty() || looks.back() != look) looks += look;
  }
  EXPECT_TRUE(paid) << "the click on the attack button placed a block\n" << r.output;
  EXPECT_NE(looks.find("ABA"), std::string::npos) << looks;
  EXPECT_TRUE(lines) << "path lines while placing";
  EXPECT_EQ(e2e::PngSize(at("placing.png")), std::make_pair(1280, 720));
}

}  // namespace
