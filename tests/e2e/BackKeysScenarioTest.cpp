// The back keys through the game binary: Esc, the phone's back key and a controller's Start pause
// a run at every speed and close the pause menu again; they close the shop and the training
// grounds' dialogs and step back from the level select and the training grounds as the on-screen
// buttons do. Fast-forward drops to x1 behind every dialog over the
// battle.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/Dumps.h"
#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Runs the game once per test on a script built up front, then judges the run from JSON snapshots
// taken along the way. Dump produces the script lines that take the snapshots, Play writes the
// script and launches the game, and Read, CanvasOn and Speed look into the files afterwards. The
// two halves meet only in the file names, so a name given to Dump has to be given to the readers
// unchanged. The exit code is asserted before the first read, since the snapshots exist only once
// the run has reached their lines.
class BackKeysScenario : public ::testing::Test {
 protected:
  e2e::RunResult Play(const std::string& script) {
    e2e::WriteText(dir_.path() / "script.txt", script);
    return e2e::RunGame("--headless --seed 3 --fixed-dt 0.05 --script " + (dir_.path() / "script.txt").string() +
                        " --data-dir " + (dir_.path() / "data").string());
  }
  // Takes no snapshot itself: it returns one script line, newline included, so that it can be
  // joined between other commands. The state written is that of the moment the game reaches the
  // line.
  std::string Dump(const std::string& what, const std::string& file) const {
    return "dump " + what + " " + (dir_.path() / file).string() + "\n";
  }
  json Read(const std::string& file) const { return e2e::ReadJson(dir_.path() / file); }
  // A component absent from the dump does not pass for a disabled one: the lookup yields null,
  // whose conversion to bool throws and fails the test.
  bool CanvasOn(const std::string& file) const { return Read(file)["components"]["Canvas"]["enabled"]; }
  int Speed(const std::string& file) const { return Read(file)["components"]["FastForwardController"]["speed"]; }

  testsupport::TempDir dir_;
};

constexpr const char* kSpeed = "BattleUICanvas/SafeArea/FastForward";
// Begins at the menu, so a script has to tap OpeningUICanvas away before it.
constexpr const char* kStartRun = "tap StartBtn\ntap LevelBtn1\nframes 2\n";

TEST_F(BackKeysScenario, TheBackKeysPauseAtEverySpeedAndCloseThePauseMenu) {
  struct Case {
    const char* name;
    const char* faster;  // from the speed before: the presses of F
    int speed;
    const char* back;  // the key that pauses, and then resumes
  };
  // All rows are played in one battle, so each starts at the speed the row before left. One press
  // takes x1 to x2 and another x2 to x3; two more go x3, x1, x2, and the last two x2, x3, x1.
  // Reordering the rows changes the speeds to expect.
  const Case cases[] = {
      {"start-x2", "key f\n", 2, "pad press start\n"},
      {"escape-x3", "key f\n", 3, "key escape\n"},
      {"acback-x2", "key f\nkey f\n", 2, "key \"AC Back\"\n"},
      {"start-x1", "key f\nkey f\n", 1, "pad press start\n"},
  };
  std::string script = std::string("frames 2\ntap OpeningUICanvas\n") + kStartRun;
  // The same key is sent twice, with a dump after each press, so it has to pause first and resume
  // second. The speed is dumped before the first press, which shows the speed at which the pause
  // was asked for.
  for (const Case& c : cases)
    script += std::string(c.faster) + "frames 3\n" + Dump(kSpeed, std::string(c.name) + "-speed.json") + c.back +
              "frames 3\n" + Dump("PauesUICanvas", std::string(c.name) + "-paused.json") + c.back + "frames 3\n" +
              Dump("PauesUICanvas", std::string(c.name) + "-resumed.json");
  const auto r = Play(script + "quit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Speed(std::string(c.name) + "-speed.json"), c.speed);
    EXPECT_TRUE(CanvasOn(std::string(c.name) + "-paused.json")) << "paused";
    EXPECT_FALSE(CanvasOn(std::string(c.name) + "-resumed.json")) << "the pause menu closed";
  }
}

TEST_F(BackKeysScenario, TheBackKeysCloseTheShopAndStepBackFromTheLevelSelect) {
  const auto r =
      Play("frames 2\ntap OpeningUICanvas\nwait 1\ntap MenuUI/SafeArea/MtCrystalTxPill/KakinBtn\nframes 2\n" +
           Dump("KakinUI", "shop.json") + "key \"AC Back\"\nframes 2\n" + Dump("KakinUI", "shop-closed.json") +
           "tap StartBtn\nframes 2\n" + Dump("LevelSelectUICanvas", "select.json") + "key escape\nframes 2\n" +
           Dump("LevelSelectUICanvas", "select-closed.json") + "tap StartBtn\nframes 2\nquit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(CanvasOn("shop.json"));
  EXPECT_FALSE(CanvasOn("shop-closed.json"));
  EXPECT_TRUE(CanvasOn("select.json"));
  EXPECT_FALSE(CanvasOn("select-closed.json")) << "back to the menu, whose start button opens it again";
}

TEST_F(BackKeysScenario, InTheTrainingGroundsTheBackKeysCloseTheDialogInFrontThenLeave) {
  const std::string dialog = "SobiUI/SafeArea/WeaponInfoDialog";
  // still.json is taken between the two keys. Without it, a first key that closed the dialog and
  // also left the scene would look the same at the end.
  const auto r = Play(
      "frames 3\ntap OpeningUICanvas\nwait 4.5\ntap MenuUI/SafeArea/IkuseiBtn\nframes 3\n"
      "tap SobiElement0\nframes 2\n" +
      Dump(dialog, "open.json") + "key escape\nframes 2\n" + Dump(dialog, "closed.json") + Dump("all", "still.json") +
      "key \"AC Back\"\nframes 5\n" + Dump("all", "left.json") + "quit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Read("open.json")["components"]["CanvasGroup"]["alpha"], 1.0);
  EXPECT_EQ(Read("closed.json")["components"]["CanvasGroup"]["alpha"], 0.0);
  EXPECT_EQ(Read("still.json")["scenes"].back(), "IkuseiScene") << "the first key closed the dialog only";
  EXPECT_EQ(Read("left.json")["scenes"].back(), "SampleScene") << "the second one left as 戻る does";
}

TEST_F(BackKeysScenario, FastForwardDropsToOneBehindEveryDialogOverTheBattle) {
  const char* const dialogs[] = {"Materials/MtCrystalTxRow/CrystalAddBtn", "Materials/mtEnegyTxRow/MyEnegyAddBtn",
                                 "Materials/MtKyokaTxRow/MyKyokaAddBtn"};
  std::string script = std::string("frames 2\ntap OpeningUICanvas\n") + kStartRun;
  // Each round relies on the one before having dropped the speed to x1: a single press then gives
  // x2 again. The closing escape takes the dialog away before the next press of F.
  for (int i = 0; i < 3; ++i)
    script += "key f\nframes 2\n" + Dump(kSpeed, "fast" + std::to_string(i) + ".json") +
              "tap BattleUICanvas/SafeArea/" + dialogs[i] + "\nframes 2\n" +
              Dump(kSpeed, "behind" + std::to_string(i) + ".json") + "key escape\nframes 2\n";
  const auto r = Play(script + "quit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(dialogs[i]);
    EXPECT_EQ(Speed("fast" + std::to_string(i) + ".json"), 2);
    EXPECT_EQ(Speed("behind" + std::to_string(i) + ".json"), 1);
  }
}

}  // namespace
