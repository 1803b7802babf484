// The game played from its front door by scripts: the title, the menu, the level select and the
// first battle; a locked level stops the script; a run saved after day 2 is offered after a restart
// and goes on from there.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/Dumps.h"
#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

using e2e::Fields;
using e2e::FindObject;
using e2e::ReadJson;

// Gives a test its own temporary folder, in which it may start the game more than once. The
// launches of one test share `data_`, so a save written by the first is there for the next; that
// is what makes the restart test possible. Scripts and dumps lie beside that folder and not in it.
class FrontDoorScenario : public ::testing::Test {
 protected:
  // The script keeps the name it is given because the game quotes that name with the line number
  // when a command fails. The seed is the same for every launch, and the result carries the exit
  // code with both output streams for the checks and their messages.
  e2e::RunResult Play(const std::string& name, const std::string& script) {
    const auto file = dir_.path() / name;
    e2e::WriteText(file, script);
    return e2e::RunGame("--headless --seed 3 --script " + file.string() + " --data-dir " + data_.string());
  }
  std::filesystem::path Out(const std::string& name) const { return dir_.path() / name; }
  std::string OutArg(const std::string& name) const { return Out(name).string(); }

  testsupport::TempDir dir_;
  // Initialised from `dir_`, so it has to stay declared after it: members are built in order of
  // declaration.
  std::filesystem::path data_ = dir_.path() / "data";
};

TEST_F(FrontDoorScenario, ThePlayerStartsLevelOneFromTheTitle) {
  const auto r = Play("start.txt",
                      "frames 5\n"
                      "dump all " +
                          OutArg("title.json") +
                          "\n"
                          "tap OpeningUICanvas\n"
                          "tap StartBtn\n"
                          "tap LevelBtn1\n"
                          "frames 2\n"
                          "dump all " +
                          OutArg("battle.json") +
                          "\n"
                          "quit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json title = ReadJson(Out("title.json"));
  // The default passed to `value` is the failing answer, so a field absent from the dump shows up
  // as a failed check and not as an exception. The later `value` calls work the same way, with -1,
  // 0 or an empty text as defaults.
  EXPECT_EQ(Fields(title, "OpningManager", "OpningManager").value("titleShown", false), true) << r.output;
  EXPECT_EQ(Fields(title, "BGM_title", "AudioSource").value("isPlaying", false), true)
      << Fields(title, "BGM_title", "AudioSource").dump();

  const json battle = ReadJson(Out("battle.json"));
  const json gm = Fields(battle, "GameManager", "GameManager");
  EXPECT_EQ(gm.value("SelectedLevel", 0), 1) << gm.dump();
  EXPECT_EQ(gm.value("crState", -1), 5) << gm.dump();
  // Only two frames lie between the tap on the level and the dump, so the countdown still shows
  // its full 120.
  EXPECT_EQ(Fields(battle, "CntLb", "Text").value("text", ""), "敵の出現まで:120");
}

TEST_F(FrontDoorScenario, TappingALockedLevelFailsTheScriptAtThatLine) {
  const auto r = Play("locked.txt",
                      "frames 5\n"
                      "tap OpeningUICanvas\n"
                      "tap StartBtn\n"
                      "# level 2 is locked until level 1 is cleared\n"
                      "tap LevelBtn2\n"
                      "quit 0\n");
  // The script ends in `quit 0`, so a non-zero code shows that it stopped before that command.
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("locked.txt:5: tap LevelBtn2"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("not interactable"), std::string::npos) << r.output;
}

TEST_F(FrontDoorScenario, ARunSavedAfterDayTwoIsOfferedAfterARestartAndGoesOn) {
  // The first launch: day 1 and day 2 are played out by killing their five enemies each.
  std::string kills1, kills2;
  // Enemy numbers run on from day to day within one process: day 1 has 0 to 4 and day 2 has 5 to
  // 9. Each batch therefore belongs after the `SkipBtn` tap and the wait of its own day.
  for (int i = 0; i < 5; ++i) kills1 += "call GameManager removeFromEnemyList " + std::to_string(i) + "\n";
  for (int i = 5; i < 10; ++i) kills2 += "call GameManager removeFromEnemyList " + std::to_string(i) + "\n";
  const auto first = Play("days.txt",
                          "frames 5\n"
                          "tap OpeningUICanvas\n"
                          "tap StartBtn\n"
                          "tap LevelBtn1\n"
                          "tap SkipBtn\n"
                          "wait 7\n" +
                              kills1 +
                              "frames 2\n"
                              "tap SkipBtn\n"
                              "wait 7\n" +
                              kills2 +
                              "frames 2\n"
                              "dump save " +
                              OutArg("saved.json") +
                              "\n"
                              "quit 0\n");
  // These are assertions that end the test, because the second launch has nothing to resume unless
  // the first left the right save.
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const json saved = ReadJson(Out("saved.json"));
  ASSERT_EQ(saved.value("crStage", -1), 2) << saved.dump().substr(0, 400);
  // Day 2 is over and day 3 has not begun. The save calls this value `GameCrState`, while the live
  // object calls it `crState`; the resumed run must show the same 15.
  ASSERT_EQ(saved.value("GameCrState", -1), 15);

  // The second launch: the menu offers the run; yes goes on from day 2.
  const auto second = Play("resume.txt",
                           "frames 5\n"
                           "tap OpeningUICanvas\n"
                           "frames 2\n"
                           "dump all " +
                               OutArg("offer.json") +
                               "\n"
                               "tap ConfirmBtn\n"
                               "frames 2\n"
                               "dump all " +
                               OutArg("resumed.json") +
                               "\n"
                               "tap SkipBtn\n"
                               "frames 2\n"
                               "dump all " +
                               OutArg("day3.json") +
                               "\n"
                               "quit 0\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  // This dump was taken before `ConfirmBtn` was tapped, so it shows the question itself. The
  // script never taps `StartBtn`: the offer comes straight after the title.
  const json offer = ReadJson(Out("offer.json"));
  EXPECT_EQ(Fields(offer, "DispMes", "Text").value("text", ""), "進行途中のデータがあります。\n再開しますか。");
  const json resumed = Fields(ReadJson(Out("resumed.json")), "GameManager", "GameManager");
  // The run comes back exactly as saved, day 2 in state 15, and does not start day 2 again.
  EXPECT_EQ(resumed.value("crStage", -1), 2) << resumed.dump();
  EXPECT_EQ(resumed.value("crState", -1), 15) << resumed.dump();
  const json day3 = Fields(ReadJson(Out("day3.json")), "GameManager", "GameManager");
  // One tap on `SkipBtn` after resuming takes the day from 2 to 3 and the state from 15 to 10, so
  // the restored run can really be played on.
  EXPECT_EQ(day3.value("crStage", -1), 3) << day3.dump();
  EXPECT_EQ(day3.value("crState", -1), 10) << day3.dump();
}

}  // namespace
