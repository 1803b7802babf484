// The first battle played by a script that does only what its lessons ask: it ends the first
// countdown with a block and a soldier on the field and the first wave under way, every placing
// is heard, and the next battle (a new start of the game) teaches nothing again.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/Dumps.h"
#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

class FirstBattleLessons : public ::testing::Test {
 protected:
  e2e::RunResult Play(const std::string& name, const std::string& script) {
    const auto file = dir_.path() / name;
    e2e::WriteText(file, script);
    return e2e::RunGame("--headless --seed 5 --script " + file.string() + " --data-dir " + data_.string());
  }
  std::string Out(const std::string& name) const { return (dir_.path() / name).string(); }
  int Step(const std::string& name) const {
    return e2e::Fields(e2e::ReadJson(Out(name)), "FirstBattleHint", "FirstBattleHint").value("step", -2);
  }
  static int Placed(const json& dump) {
    int n = 0;
    std::function<void(const json&)> walk = [&](const json& o) {
      if (o.value("tag", "") == "BuildObj") ++n;
      if (o.contains("children"))
        for (const json& c : o["children"]) walk(c);
    };
    for (const json& o : dump["objects"]) walk(o);
    return n;
  }
  static int Plays(const json& audio, const std::string& clip) {
    int n = 0;
    for (const json& p : audio["played"])
      if (p.value("clip", "").find(clip) != std::string::npos) ++n;
    return n;
  }

  testsupport::TempDir dir_;
  std::filesystem::path data_ = dir_.path() / "data";
};

const char* kToMenu =
    "frames 3\n"
    "tap OpeningUICanvas\n"
    "wait 4.5\n";
const char* kMenuToBattle =
    "tap MenuUI/SafeArea/StartBtn\n"
    "wait 1\n"
    "tap LevelSelectUICanvas/Panel/LevelBtn1\n"
    "wait 1\n";

TEST_F(FirstBattleLessons, DoingWhatTheyAskPlacesABlockAndASoldierAndStartsTheWave) {
  const auto r = Play("lessons.txt", std::string(kToMenu) + kMenuToBattle + "dump FirstBattleHint " + Out("s0.json") +
                                         "\n"
                                         // 1: move.
                                         "key w 0.3\nwait 0.3\n"
                                         "dump FirstBattleHint " +
                                         Out("s1.json") +
                                         "\n"
                                         // 2: choose a block.
                                         "key 2\nwait 0.3\n"
                                         "dump FirstBattleHint " +
                                         Out("s2.json") +
                                         "\n"
                                         // 3: aim where the shadow is blue (turned a quarter, clear of
                                         // the egg beside the hero), then place.
                                         "stick camera 1 0 0.75\nwait 0.3\nkey j\nwait 0.3\n"
                                         "dump audio " +
                                         Out("audio.json") +
                                         "\n"
                                         "dump FirstBattleHint " +
                                         Out("s3.json") +
                                         "\n"
                                         // 4: hire a soldier.
                                         "key 5\nstick camera 1 0 0.5\nwait 0.3\nkey j\nwait 0.3\n"
                                         "dump FirstBattleHint " +
                                         Out("s4.json") +
                                         "\n"
                                         // 5, 6: read and go on.
                                         "tap FirstBattleHint/SafeArea/HintPanel/NextBtn\n"
                                         "tap FirstBattleHint/SafeArea/HintPanel/NextBtn\n"
                                         "dump FirstBattleHint " +
                                         Out("s6.json") +
                                         "\n"
                                         // 7: call the enemies at once.
                                         "tap BattleUICanvas/SafeArea/EnemyReStartCnt/SkipBtn\n"
                                         "wait 0.5\n"
                                         "dump all " +
                                         Out("end.json") +
                                         "\n"
                                         "quit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_EQ(Step("s" + std::to_string(i) + ".json"), i) << "after step " << i;
  const json audio = e2e::ReadJson(Out("audio.json"));
  EXPECT_EQ(Plays(audio, "PutSound"), 1) << audio.dump();

  const json end = e2e::ReadJson(Out("end.json"));
  EXPECT_EQ(Placed(end), 1);
  const json gm = e2e::Fields(end, "GameManager", "GameManager");
  EXPECT_EQ(gm.value("soldiers", 0), 1) << gm.dump();
  EXPECT_EQ(gm.value("crState", -1), 10) << "the first wave is under way";
  EXPECT_EQ(gm.value("crStage", -1), 1);
  EXPECT_EQ(e2e::Fields(end, "FirstBattleHint", "FirstBattleHint").value("shown", true), false);

  // The game started again: the run left by the quit is declined and a new one shows no lesson.
  const auto again =
      Play("again.txt", std::string(kToMenu) + "tap ConfirmUI/SafeArea/Panel/CloseBtn\n" + kMenuToBattle +
                            "frames 5\ndump FirstBattleHint " + Out("again.json") + "\nquit 0\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const json hint = e2e::Fields(e2e::ReadJson(Out("again.json")), "FirstBattleHint", "FirstBattleHint");
  EXPECT_EQ(hint.value("shown", true), false) << hint.dump();
  EXPECT_EQ(hint.value("step", 0), -1);
}

}  // namespace
