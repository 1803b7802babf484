// A person's play in a real window under Xvfb: a bonus chest's offer is taken by watching the local
// video to its end, then the clicks start a run, Escape pauses it, a click resumes it, Escape
// pauses it again and a click leaves it for the menu, which offers the run to resume.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

using e2e::ReadJsonIfComplete;

TEST(XvfbRunEndPlayTest, APersonWatchesAVideoPausesResumesAndLeavesARun) {
  testsupport::TempDir dir;
  const auto at = [&](const std::string& n) { return (dir.path() / n).string(); };
  constexpr int kDumps = 140;  // 35 s
  std::string game = "wait 1\ncall GameManager OpenBonusChest\n";
  for (int i = 0; i < kDumps; ++i)
    game += fmt::format(
        "dump GameManager {0}/gm{1:03}.json\ndump RewardVideoController {0}/ads{1:03}.json\n"
        "dump LocalAdScreen {0}/video{1:03}.json\nwait 0.25\n",
        dir.path().string(), i);
  game += "dump ConfirmUI " + at("menu.json") + "\ndump save " + at("save.json") + "\nquit 0\n";
  e2e::WriteText(dir.path() / "game.txt", game);
  // Centres in the 1280x720 window: the offer's watch button, the reward's close button, the title,
  // the start button, level 1, the countdown's skip button, the pause menu's resume and leave buttons.
  const auto run =
      e2e::RunInXvfb(dir.path(), "SDL_AUDIODRIVER=dummy",
                     "--seed 4 --script '" + at("game.txt") + "' --data-dir '" + at("data") + "'", at("gm000.json"),
                     "click() { xdotool mousemove --window \"$w\" $1 $2 click 1; sleep 1.5; }\n"
                     "click 500 527; sleep 5.5; click 640 502\n"
                     "click 640 360; click 1044 504; click 304 295; click 640 109\n"
                     "xdotool key Escape; sleep 1.5\n"
                     "click 640 236\n"
                     "xdotool key Escape; sleep 1.5\n"
                     "click 640 326");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  const auto& r = run.result;
  ASSERT_EQ(r.exitCode, 0) << r.output;

  bool videoShown = false, paid = false, inRun = false, paused = false, resumed = false, left = false;
  for (int i = 0; i < kDumps; ++i) {
    const auto gm = ReadJsonIfComplete(dir.path() / fmt::format("gm{:03}.json", i));
    const auto ads = ReadJsonIfComplete(dir.path() / fmt::format("ads{:03}.json", i));
    const auto video = ReadJsonIfComplete(dir.path() / fmt::format("video{:03}.json", i));
    if (!gm || !ads || !video) continue;
    const json& run = (*gm)["components"]["GameManager"];
    videoShown |= (*video)["components"]["LocalAdScreen"]["shown"] == true;
    paid |= (*ads)["components"]["RewardVideoController"]["rewardsPaid"] == 1;
    if (run["crStage"] == 1 && run["crState"] == 10) {
      inRun = true;
      if (run["paused"] == true && run["timeScale"] == 0.0) paused = true;
      if (paused && run["paused"] == false && run["timeScale"] == 1.0) resumed = true;
    }
    if (resumed && run["crState"] == 0) left = true;
  }
  EXPECT_TRUE(videoShown) << "the local video covered the screen\n" << r.output;
  EXPECT_TRUE(paid) << "watched to its end, the video paid the offer";
  EXPECT_TRUE(inRun) << "the clicks started day 1";
  EXPECT_TRUE(paused) << "Escape paused the run";
  EXPECT_TRUE(resumed) << "the resume button let it go on";
  EXPECT_TRUE(left) << "the leave button went back to the menu";
  const auto menu = ReadJsonIfComplete(at("menu.json"));
  ASSERT_TRUE(menu);
  EXPECT_EQ((*menu)["components"]["Canvas"]["enabled"], true) << "the menu offers the left run to resume";
  const auto save = ReadJsonIfComplete(at("save.json"));
  ASSERT_TRUE(save);
  EXPECT_EQ((*save)["crStage"], 1);
  const int rewards = (*save)["mtValue"].get<int>() + (*save)["MtKyoka"].get<int>() + (*save)["MtCrystal"].get<int>();
  EXPECT_GT(rewards, 0) << "the reward reached the save";
}

}  // namespace
