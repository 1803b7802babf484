// A person's play in a real window under Xvfb: mouse clicks pass the title, the menu, the level
// select and the countdown; W runs the hero, J and a click on the attack button swing the sword,
// K holds the guard. The game dumps its state four times a second, so that every input can be
// seen to have acted, and keeps a picture of the battle screen.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "e2e/Dumps.h"
#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

using e2e::ReadJsonIfComplete;

TEST(XvfbDayOnePlayTest, KeyboardAndMouseReachTheHeroInARealWindow) {
  testsupport::TempDir dir;
  const auto at = [&](const std::string& n) { return (dir.path() / n).string(); };
  constexpr int kDumps = 100;  // 25 s
  std::string game = "wait 1\n";
  for (int i = 0; i < kDumps; ++i)
    game += fmt::format("dump Player {0}/hero{1:03}.json\ndump GameManager {0}/gm{1:03}.json\nwait 0.25\n",
                        dir.path().string(), i);
  game += "screenshot " + at("battle.png") + "\ndump audio " + at("audio.json") + "\nquit 0\n";
  e2e::WriteText(dir.path() / "game.txt", game);
  // The first dump, a second after the scene is up, says the game is ready (a sanitizer build
  // takes a while to build it). Centres in the 1280x720 window: anywhere on the title, the start
  // button, level 1, the countdown's skip button, the attack button.
  const auto run =
      e2e::RunInXvfb(dir.path(), "SDL_AUDIODRIVER=dummy",
                     "--seed 4 --script '" + at("game.txt") + "' --data-dir '" + at("data") + "'", at("gm000.json"),
                     "click() { xdotool mousemove --window \"$w\" $1 $2 click 1; sleep 1.5; }\n"
                     "click 640 360; click 1044 504; click 304 295; click 640 109\n"
                     "xdotool keydown w; sleep 1.2; xdotool keyup w; sleep 0.5\n"
                     "xdotool key j; sleep 1.2\n"
                     "click 1144 590\n"
                     "xdotool keydown k; sleep 1.0; xdotool keyup k");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  const auto& r = run.result;
  ASSERT_EQ(r.exitCode, 0) << r.output;

  bool dayOne = false, guarded = false;
  float firstZ = NAN, furthest = 0;
  for (int i = 0; i < kDumps; ++i) {
    const auto gm = ReadJsonIfComplete(dir.path() / fmt::format("gm{:03}.json", i));
    const auto hero = ReadJsonIfComplete(dir.path() / fmt::format("hero{:03}.json", i));
    if (!gm || !hero) continue;
    const json& run = (*gm)["components"]["GameManager"];
    if (run["crStage"] != 1 || run["crState"] != 10) continue;
    dayOne = true;
    const json& pos = (*hero)["position"];
    if (std::isnan(firstZ)) firstZ = pos[2].get<float>();
    furthest = std::max(furthest, std::abs(pos[2].get<float>() - firstZ));
    if ((*hero)["components"]["PlayerMoveController"]["BlockingFlg"] == true) guarded = true;
  }
  EXPECT_TRUE(dayOne) << "the clicks started day 1 of level 1\n" << r.output;
  EXPECT_GT(furthest, 3.0f) << "W ran the hero forward";
  EXPECT_TRUE(guarded) << "K raised the guard";
  const auto audio = ReadJsonIfComplete(at("audio.json"));
  ASSERT_TRUE(audio) << r.output;
  int swings = 0;
  for (const json& p : (*audio)["played"])
    if (p["clip"].get<std::string>().find("swordSwap") != std::string::npos) ++swings;
  EXPECT_GE(swings, 2) << "J and the click on the attack button each swung the sword";
  EXPECT_EQ(e2e::PngSize(at("battle.png")), std::make_pair(1280, 720));
}

}  // namespace
