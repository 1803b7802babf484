// A person in the training grounds in a real window under Xvfb: the mouse wheel scrolls the list of
// twenty weapons, clicks equip one and fuse two. The game dumps its state four times a second.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

#include "e2e/Dumps.h"
#include "e2e/Run.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/training/TrainingSaves.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

const auto ReadJson = e2e::TryReadJson;

TEST(XvfbTrainingTest, TheMouseScrollsEquipsAndFuses) {
  testsupport::TempDir dir;
  const auto at = [&](const std::string& n) { return (dir.path() / n).string(); };
  ASSERT_TRUE(trainingtest::WriteGrownSave(at("data")));
  constexpr int kDumps = 90;  // 22.5 s
  std::string game = "wait 1\n";
  for (int i = 0; i < kDumps; ++i)
    game += fmt::format(
        "dump IkuseiManager {0}/hub{1:03}.json\ndump SobiUI/SafeArea/Panel/SobiScroll {0}/list{1:03}.json\nwait 0.25\n",
        dir.path().string(), i);
  game += "quit 0\n";
  e2e::WriteText(dir.path() / "game.txt", game);
  // Centres in the 1280x720 window: the list's rows 1 and 4, the dialogs' buttons, the fusion tab
  // and its fusion button.
  const auto run = e2e::RunInXvfb(
      dir.path(), "SDL_AUDIODRIVER=dummy",
      "--scene IkuseiScene --script '" + at("game.txt") + "' --data-dir '" + at("data") + "'", at("hub000.json"),
      "click() { xdotool mousemove --window \"$w\" $1 $2 click 1; sleep 1.2; }\n"
      "xdotool mousemove --window \"$w\" 860 450; sleep 0.3\n"
      "xdotool click --repeat 6 --delay 60 5; sleep 1.5\n"
      "xdotool click --repeat 12 --delay 40 4; sleep 1.5\n"
      "click 792 274; click 654 618; click 1116 618\n"
      "click 766 52\n"
      "click 792 274; click 646 632; click 1139 632\n"
      "click 616 448; click 882 632; click 1139 632\n"
      "click 210 539\n"
      "click 640 624");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  const auto& r = run.result;
  ASSERT_EQ(r.exitCode, 0) << r.output;

  float lowest = 1.0f, last = 0.0f;
  bool equipped = false, fused = false;
  for (int i = 0; i < kDumps; ++i) {
    if (const auto list = ReadJson(dir.path() / fmt::format("list{:03}.json", i))) {
      const float v = (*list)["components"]["ScrollRect"]["verticalNormalizedPosition"].get<float>();
      lowest = std::min(lowest, v);
      last = v;
    }
    const auto hub = ReadJson(dir.path() / fmt::format("hub{:03}.json", i));
    if (!hub) continue;
    const json& h = (*hub)["components"]["IkuseiManager"];
    if (h["CrSobiSNum"] == 101) equipped = true;
    if (h["sobiList"].size() == 19u) fused = true;
  }
  EXPECT_LT(lowest, 0.8f) << "the wheel scrolled the list down\n" << r.output;
  EXPECT_GT(last, 0.99f) << "and back up";
  EXPECT_TRUE(equipped) << "clicks equipped the second weapon";
  EXPECT_TRUE(fused) << "clicks fused two weapons";
}

}  // namespace
