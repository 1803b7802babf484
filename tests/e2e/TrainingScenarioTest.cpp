// The training grounds played through the game binary: from the menu a script equips a weapon,
// fuses two, buys an enhancement and picks a hero; a new process finds all four in the save and
// the next run uses them. Over a run's interval the training scene opens on top of the battle and
// the countdown goes on after it. Every tab is legible in a picture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/Dumps.h"
#include "e2e/Run.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Sprites.h"
#include "game/rules/CO.h"
#include "game/training/TrainingSaves.h"
#include "support/LoadPicture.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

using e2e::ReadJson;

// The components of the first dumped object with this name.
json Components(const json& dump, const std::string& name) {
  // A missing object and an object without components both give an empty JSON object, so a caller
  // can ask contains() on the result and get false instead of handling a null pointer.
  const json* o = e2e::FindObject(dump, name);
  return o ? o->value("components", json::object()) : json::object();
}

// Each test gets its own temporary folder holding scripts, dumps and pictures, with the game's
// data folder inside it. Launches within one test share that data folder, which is how a second
// process finds what the first one saved.
class TrainingScenario : public ::testing::Test {
 protected:
  // Writes the save record the game will find in its data folder.
  void Seed(const std::function<void(SaveData&)>& change) {
    // The common values are set before change runs, so a test can override them. The ASSERT leaves
    // only Seed when writing fails; the calling test carries on.
    ASSERT_TRUE(trainingtest::WriteGrownSave(data_, [&](SaveData& save) {
      save.MtKyoka = 500;
      save.EggPt = 300;  // egg rank 1: hero 1 unlocks
      change(save);
    }));
  }
  // Writes the script to a file and runs the binary on it, one new process per call. The fixed
  // random seed and the fixed step of 0.05 s keep runs comparable from one machine to the next.
  // The mode comes first on the command line and may carry further options, as the picture test
  // does with its scene.
  e2e::RunResult Play(const std::string& name, const std::string& script, const std::string& mode = "--headless") {
    const auto file = dir_.path() / name;
    e2e::WriteText(file, script);
    return e2e::RunGame(mode + " --seed 5 --fixed-dt 0.05 --script " + file.string() + " --data-dir " + data_.string());
  }
  // Full path of a file in the test's folder, as a string so that it can be spliced into a script
  // line as well as opened afterwards.
  std::string Out(const std::string& name) const { return (dir_.path() / name).string(); }

  // Must stay declared before data_, whose initialiser reads its path; members are initialised in
  // order of declaration.
  testsupport::TempDir dir_;
  std::filesystem::path data_ = dir_.path() / "data";
};

// Two launches on one save: the first changes it through the training screens, the second shows
// what was stored and what the hero in battle makes of it.
TEST_F(TrainingScenario, ChangesMadeInTrainingAreSavedAndTheNextRunUsesThem) {
  Seed([](SaveData&) {});
  // Element names count from zero and line up with the weapons' SNum from 100: SobiElement4 is
  // weapon 104, and the fusion takes 103 as its base and 106 as its material. The order matters: a
  // weapon is tapped before the button that acts on it, and each dialog is closed before the next
  // tab is used.
  const auto r = Play("train.txt",
                      "frames 3\n"
                      "tap OpeningUICanvas\n"
                      "wait 4.5\n"
                      "tap MenuUI/SafeArea/IkuseiBtn\n"
                      "frames 3\n"
                      // Equip the fifth weapon.
                      "tap SobiElement4\n"
                      "tap EquipmentBtn\n"
                      "tap SobiUI/SafeArea/WeaponInfoDialog/Panel/CloseBtn\n"
                      // Fuse the fourth weapon with the seventh (both rank 1).
                      "tap YugoTabBtn\n"
                      "tap YugoUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement3\n"
                      "tap YugoBtn\n"
                      "tap YugoUI/SafeArea/YugoWeaponInfo/Panel/CloseBtn\n"
                      "tap YugoUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement6\n"
                      "tap SozaiBtn\n"
                      "tap YugoExecBtn\n"
                      "dump YugoUI " +
                          Out("yugo.json") +
                          "\n"
                          "tap ConfirmBtn\n"
                          // One level of attack.
                          "tap KyokaTabBtn\n"
                          "tap KyokaElement1\n"
                          "tap KyokaBtn\n"
                          "dump KyokaUI " +
                          Out("kyoka.json") +
                          "\n"
                          "tap KyokaUI/SafeArea/KyokaInfoDialog/Panel/CloseBtn\n"
                          // Hero 1.
                          "tap HeroBtn\n"
                          "tap HeroElement1\n"
                          "tap SelectBtn\n"
                          "dump IkuseiManager " +
                          Out("hub.json") +
                          "\n"
                          "tap HeroUI/SafeArea/HeroInfoDialog/Panel/CloseBtn\n"
                          "tap IkuseiUICanvas/SafeArea/BackBtn\n"
                          "frames 3\n"
                          "dump all " +
                          Out("menu.json") + "\nquit 0\n");
  // The dumps are worth reading only if the script ran to its quit 0, so the test stops here
  // otherwise and prints the game's output.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Dumped right after the hero was selected, while still inside training, so it shows the live
  // state and not yet what a later process reads back.
  const json hub = Components(ReadJson(Out("hub.json")), "IkuseiManager")["IkuseiManager"];
  EXPECT_EQ(hub["crChara"], 1);
  EXPECT_EQ(hub["CrSobiSNum"], 104);
  EXPECT_EQ(hub["sobiList"].size(), 19u) << "one piece fewer after the fusion";
  // Index 1 is the row tapped as KyokaElement1. One purchase takes it to level 2, the same number
  // the save holds in Kyoka_Atk further down.
  EXPECT_EQ(Components(ReadJson(Out("kyoka.json")), "KyokaUI")["KyokaUIController"]["levels"][1], "Lv.2");
  EXPECT_TRUE(Components(ReadJson(Out("menu.json")), "MenuUI").contains("MenuUIController")) << "back on the menu";

  // A new process reads the save and starts level 1.
  const auto next = Play("next.txt",
                         "frames 3\n"
                         "dump save " +
                             Out("save.json") +
                             "\n"
                             "tap OpeningUICanvas\n"
                             "wait 4.5\n"
                             "tap MenuUI/SafeArea/StartBtn\n"
                             "tap LevelSelectUICanvas/Panel/LevelBtn1\n"
                             "frames 3\n"
                             "dump Player " +
                             Out("hero.json") +
                             "\n"
                             "dump GameManager " +
                             Out("gm.json") + "\nquit 0\n");
  ASSERT_EQ(next.exitCode, 0) << next.output;
  // This dump was taken before the title was tapped, so its values come from the stored save and
  // not from anything the second run did.
  const json save = ReadJson(Out("save.json"));
  EXPECT_EQ(save["CrSobiSNum"], 104);
  EXPECT_EQ(save["CrCharaNo"], 1);
  EXPECT_EQ(save["Kyoka_Atk"], 2);
  // The seeded 500 less 30 for the one level of attack.
  EXPECT_EQ(save["MtKyoka"], 470);
  // An ASSERT because the next lines index into the list, and reading past the end of a const JSON
  // array is undefined.
  ASSERT_EQ(save["SwordSobiList"].size(), 19u);
  // The base weapon keeps its place in the list: removing the material at index 6 moves only the
  // entries behind it.
  const json& fused = save["SwordSobiList"][3];
  EXPECT_EQ(fused["SNum"], 103);
  EXPECT_EQ(fused["sobiRank"], 2);
  // Fusing raised the rank from 1 to 2 and added 10 to attack and to defence, giving 45 and 34.
  EXPECT_EQ(fused["Atk"], 35 + 10);
  EXPECT_EQ(fused["Def"], 24 + 10);
  for (const json& s : save["SwordSobiList"]) EXPECT_NE(s["SNum"], 106) << "the material is gone";

  // A dump of one named object has that object at its root, so its components are read directly,
  // without the search by name.
  EXPECT_EQ(ReadJson(Out("gm.json"))["components"]["GameManager"]["crChara"], 1);
  const json hero = ReadJson(Out("hero.json"));
  EXPECT_EQ(hero["name"], "Hero1");
  // The weapon (attack 40, defence 27, HP +20 %) and attack level 2 on a level-1 hero.
  const json& stats = hero["components"]["MyCharaController"];
  // The hero's level is 1, hence the factor 1; the weapon's bonus is worked out on this sum.
  const int baseHp = 10 * 1 + Const::CO::P_INIT_HP;
  // The weapon's attack counts twice, once by itself and once inside the bracket, so the total is
  // 80 plus the level-2 enhancement.
  EXPECT_EQ(stats["atk"], 40 + (0 + Const::CO::KyokaAtkCalc(2) + 40));
  // No defence enhancement was bought, so only the weapon's 27 counted twice remains: 54.
  EXPECT_EQ(stats["def"], 27 + (0 + 0 + 27));
  // The cast drops the fraction of the 20 % bonus. Rounding it instead could put the expectation
  // one point off.
  EXPECT_EQ(stats["maxHp"], baseHp + static_cast<int>(0.2f * baseHp));
}

// Starts from a seeded run in state 15 of stage 2 with 50 seconds left, so the script can resume
// it from the menu without playing up to the interval.
TEST_F(TrainingScenario, OverARunsIntervalTheTrainingSceneOpensAndTheCountdownGoesOnAfterIt) {
  Seed([](SaveData& s) {
    s.crStage = 2;
    s.CrSelectedLevel = 1;
    s.GameCrState = 15;
    s.GameIntervalNokoriSec = 50;
    s.mtValue = 800;
  });
  const auto r = Play("interval.txt",
                      "frames 3\n"
                      "tap OpeningUICanvas\n"
                      "wait 4.5\n"
                      "tap ConfirmUI/SafeArea/Panel/ConfirmBtn\n"
                      "frames 3\n"
                      "dump GameManager " +
                          Out("before.json") +
                          "\n"
                          "tap BattleUICanvas/SafeArea/IkuseiBtn\n"
                          "frames 3\n"
                          "dump all " +
                          Out("inside.json") +
                          "\n"
                          "wait 2\n"
                          "tap SobiElement9\n"
                          "tap EquipmentBtn\n"
                          "tap SobiUI/SafeArea/WeaponInfoDialog/Panel/CloseBtn\n"
                          "tap IkuseiUICanvas/SafeArea/BackBtn\n"
                          "frames 3\n"
                          "dump GameManager " +
                          Out("after.json") +
                          "\n"
                          "dump EnemyReStartCnt " +
                          Out("count.json") +
                          "\n"
                          "wait 1\n"
                          "dump EnemyReStartCnt " +
                          Out("count2.json") +
                          "\n"
                          "dump save " +
                          Out("save.json") + "\nquit 0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json before = ReadJson(Out("before.json"))["components"]["GameManager"];
  // Stops the test if the run was not resumed in its interval, since the comparisons below would
  // then say nothing about training.
  ASSERT_EQ(before["crState"], 15) << r.output;
  ASSERT_EQ(before["crStage"], 2);
  const json inside = ReadJson(Out("inside.json"));
  EXPECT_TRUE(Components(inside, "IkuseiManager").contains("IkuseiManager"));
  EXPECT_FALSE(Components(inside, "IkuseiManager")["IkuseiManager"]["heroTab"].get<bool>());
  const json after = ReadJson(Out("after.json"))["components"]["GameManager"];
  EXPECT_EQ(after["crState"], 15);
  EXPECT_EQ(after["crStage"], 2);
  // Compared with the dump taken before training, not with fixed numbers, because what matters is
  // that the visit left the battle's values alone.
  EXPECT_EQ(after["crMtEnergy"], before["crMtEnergy"]);
  EXPECT_EQ(after["baseLife"], before["baseLife"]);
  const float left = ReadJson(Out("count.json"))["components"]["EnemyRestartCntController"]["nokoriTimeForNextWave"];
  // The second reading follows the first after a wait of one second, with training already closed,
  // so a running countdown must show less.
  const float later = ReadJson(Out("count2.json"))["components"]["EnemyRestartCntController"]["nokoriTimeForNextWave"];
  EXPECT_GT(left, 45.0f) << "the countdown stood still while training";
  EXPECT_LT(later, left) << "and goes on after it";
  // SobiElement9 is weapon 109; equipping it in the middle of a run reaches the save too.
  EXPECT_EQ(ReadJson(Out("save.json"))["CrSobiSNum"], 109);
}

TEST_F(TrainingScenario, EveryTabIsLegibleInAPicture) {
  Seed([](SaveData& s) {
    s.HihouList.fill(-1);
    s.HihouList[3] = 1;
  });
  // One process photographs the four tabs in turn. Two frames pass between tap and screenshot so
  // that the newly opened tab is drawn, and each picture is named after its tab button.
  std::string script = "frames 3\n";
  for (const char* tab : {"SobiTabBtn", "KyokaTabBtn", "HeroBtn", "YugoTabBtn"})
    script += fmt::format("tap {0}\nframes 2\nscreenshot {1}\n", tab, Out(std::string(tab) + ".png"));
  script += "quit 0\n";
  // Pictures need rendering, so this mode replaces the headless default; the scene option opens
  // training directly, without passing the title and menu.
  const auto r = Play("shots.txt", script, "--offscreen --scene IkuseiScene");
  // Has to come before the check for exit code 0, or a machine without offscreen GL would fail the
  // test instead of skipping it.
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen GL here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* tab : {"SobiTabBtn", "KyokaTabBtn", "HeroBtn", "YugoTabBtn"}) {
    const std::string png = Out(std::string(tab) + ".png");
    // The pixel index below assumes rows of 1280 pixels, so a picture of another size must stop
    // the test before it is sampled.
    ASSERT_EQ(e2e::PngSize(png), std::make_pair(1280, 720)) << tab;
    const auto* pic = engine::ui::Sprites::Get(testsupport::LoadPicture(png));
    ASSERT_NE(pic, nullptr);
    // Light lettering on the dark panel at the right: the panel's title and its contents.
    int light = 0, dark = 0;
    // Taking every second pixel both ways gives 290 rows of 385 samples, 111650 in total. The
    // thresholds below are counts of samples, so changing the step or the area means changing them
    // too.
    for (int y = 120; y < 700; y += 2)
      for (int x = 480; x < 1250; x += 2) {
        // Four values per pixel, row by row: the first sample, x 480 and y 120, starts at (120 *
        // 1280 + 480) * 4 = 616320.
        const size_t i = (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
        // Alpha is left out. Three channels reach 765 at most, so light means an average above 200
        // and dark one below about 67; the tones between count as neither.
        const int sum = pic->rgba[i] + pic->rgba[i + 1] + pic->rgba[i + 2];
        light += sum > 600;
        dark += sum < 200;
      }
    EXPECT_GT(dark, 20000) << tab << ": the panel's plate";
    EXPECT_GT(light, 300) << tab << ": its texts";
  }
}

}  // namespace
