// The services around the game played through the game binary: the crystal shop's daily crystals
// once a day across runs of the app, its video crystals with the minute's lock and countdown, and
// the support button's mail link with the device report, the picture quality kept across runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string>

#include "e2e/Run.h"
#include "engine/platform/Device.h"
#include "game/rules/SaveData.h"
#include "game/rules/TimeText.h"
#include "support/GameDataFolder.h"
#include "support/MailLink.h"

namespace {

using nlohmann::json;

// Each Play is a separate run of the game on the same data folder, so saves and preferences carry
// over from one run to the next within a test. The test's own SaveData works on that folder too,
// which lets a test inspect or change the record between runs.
class ServicesScenarioTest : public ::testing::Test {
 protected:
  // If the script never wrote the dump, the stream yields nothing and json::parse throws, which
  // fails the test.
  json Read(const std::string& name) {
    std::ifstream in(dir_.path() / name);
    return json::parse(in);
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  e2e::RunResult Play(const std::string& script) {
    e2e::WriteText(dir_.path() / "script.txt", script);
    auto r = e2e::RunGame("--headless --fixed-dt 0.05 --seed 5 --script " + Path("script.txt") + " --data-dir " +
                          dir_.path().string());
    // The game changed the save file in another process; dropping this process's copy makes the
    // next Instance() show what the run left behind.
    SaveData::ResetInstanceForTests();
    return r;
  }
  // Indexing this temporary json with a missing key gives null instead of throwing, so a dump
  // without the controller comes back as null.
  json Shop(const std::string& file) { return Read(file)["components"]["KakinUIController"]; }
  // The menu, then the shop from the "+" of its crystal counter.
  static std::string OpenShop() {
    // The text ends with a line feed and has no quit, so callers append their own commands and
    // must end the script themselves.
    return "frames 3\ntap OpeningUICanvas\nwait 1\ntap MenuUI/SafeArea/MtCrystalTxPill/KakinBtn\nframes 2\n";
  }
  testsupport::GameDataFolder dir_;
};

// "mm:ss" as seconds.
int Seconds(const std::string& text) { return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2)); }

TEST_F(ServicesScenarioTest, TheDailyCrystalsComeOnceADayAcrossRunsOfTheApp) {
  auto run = Play(OpenShop() + "dump KakinUI " + Path("open.json") + "\ndump save " + Path("before.json") +
                  "\ntap KakinUI/SafeArea/Panel/DayFreeCard/DayFreeCrystalBtn\nframes 2\ndump KakinUI " +
                  Path("taken.json") + "\ndump save " + Path("after.json") +
                  "\ndump MenuUI/SafeArea/MtCrystalTxPill/MtCrystalTx " + Path("counter.json") + "\nquit 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Shop("open.json")["shown"], true);
  EXPECT_EQ(Shop("open.json")["freePressable"], true) << "a new record has its first crystals waiting";
  EXPECT_EQ(Shop("open.json")["adPressable"], true);
  // The balance is taken from the dump, not assumed, so the checks below hold for whatever a new
  // record starts with.
  const int before = Read("before.json")["MtCrystal"];
  EXPECT_EQ(Read("after.json")["MtCrystal"], before + 10);
  EXPECT_EQ(Read("counter.json")["components"]["Text"]["text"], std::to_string(before + 10));
  EXPECT_EQ(Shop("taken.json")["freePressable"], false);

  // This script only opens the shop and never taps the free crystals. It is played twice, and the
  // second run overwrites again.json.
  const std::string look = OpenShop() + "dump KakinUI " + Path("again.json") + "\nquit 0\n";
  run = Play(look);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Shop("again.json")["freePressable"], false) << "taken today already";

  // The moment of the take a day earlier: the crystals are there again.
  SaveData& save = SaveData::Instance();
  // Going back 24 hours keeps the time of day: a take at 15:00 on the 2nd becomes one at 15:00 on
  // the 1st, which is the day before whenever the test runs.
  const auto taken = TimeText::Decode(save.LastDayOfDayFreeCrystal);
  ASSERT_TRUE(taken.has_value());
  save.LastDayOfDayFreeCrystal = TimeText::Encode(*taken - std::chrono::hours(24));
  // The next run is another process and sees only the file, so the change must be written before
  // Play. Afterwards the record is fetched through Instance() again and not through the reference
  // above.
  ASSERT_TRUE(save.Save());
  SaveData::ResetInstanceForTests();
  run = Play(look);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Shop("again.json")["freePressable"], true);
  EXPECT_EQ(SaveData::Instance().MtCrystal, before + 10) << "looking takes nothing";
}

// The two clock shifts add up to 61 s, just past the minute: after 30 s the button must still be
// locked, after 61 s free. The 33 frames after each shift are 1.65 s of game time in which the
// shop can take up the new clock before it is dumped.
TEST_F(ServicesScenarioTest, AVideoPaysThreeCrystalsAndLocksTheButtonForAMinute) {
  // The local video loads and runs (5 s) in wall-clock time; the device clock is then moved on by
  // the script.
  const auto run =
      Play(OpenShop() + "dump save " + Path("before.json") +
           "\nuntil RewardVideoController /components/RewardVideoController/loaded true\ntap "
           "KakinUI/SafeArea/Panel/AdWatchCard/AdWatchBtn\n"
           "until RewardVideoController /components/RewardVideoController/rewardsPaid 1\nframes 3\n"
           "dump KakinUI " +
           Path("locked.json") + "\ndump save " + Path("after.json") + "\nclock shift 30\nframes 33\ndump KakinUI " +
           Path("half.json") + "\nclock shift 31\nframes 33\ndump KakinUI " + Path("open.json") + "\nquit 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Read("after.json")["MtCrystal"], Read("before.json")["MtCrystal"].get<int>() + 3);
  const json locked = Shop("locked.json");
  EXPECT_EQ(locked["adPressable"], false);
  EXPECT_EQ(locked["countdownShown"], true);
  const int first = Seconds(locked["countdownText"]);
  // The lower bound leaves up to five seconds between the payment and the dump; "00:58", for
  // example, is read as 58.
  EXPECT_GE(first, 55);
  EXPECT_LE(first, 60);
  const json half = Shop("half.json");
  EXPECT_EQ(half["adPressable"], false);
  EXPECT_EQ(half["countdownShown"], true);
  // With 58 at first, 28 is expected and 26 to 30 pass, since real time also goes by between the
  // dumps.
  EXPECT_NEAR(Seconds(half["countdownText"]), first - 30, 2) << "the label counts down";
  const json open = Shop("open.json");
  EXPECT_EQ(open["adPressable"], true) << "a minute later the button unlocks";
  EXPECT_EQ(open["countdownShown"], false);
}

// Takes a reward, sets the clock back by the length of its lock, reopens the shop, sets the clock
// forward by the same amount and reopens it again. The clock then stands shortly after the take,
// so the button must still be locked. The script does not tap the reward a second time: the locked
// field shows that it is not on offer, and the crystal count would reveal a payment made without a
// tap.
TEST_F(ServicesScenarioTest, AClockSetBackAndForthAgainPaysEachRewardOnce) {
  struct Case {
    const char* reward;
    std::string take;    // takes the reward once, the shop open
    const char* shift;   // how far the clock goes back, and then forward again
    const char* locked;  // the field of the shop that must stay false
    int paid;
  };
  // Closing the shop and opening it from the menu makes it face the shifted clock on a fresh
  // opening, not only while it stays open.
  const std::string reopen =
      "tap KakinUI/SafeArea/Panel/CloseBtn\nframes 2\ntap MenuUI/SafeArea/MtCrystalTxPill/KakinBtn\nframes 2\n";
  const Case cases[] = {
      {"daily", "tap KakinUI/SafeArea/Panel/DayFreeCard/DayFreeCrystalBtn\nframes 2\n", "86400", "freePressable", 10},
      {"video",
       "until RewardVideoController /components/RewardVideoController/loaded true\n"
       "tap KakinUI/SafeArea/Panel/AdWatchCard/AdWatchBtn\n"
       "until RewardVideoController /components/RewardVideoController/rewardsPaid 1\nframes 3\n",
       "60", "adPressable", 3},
  };
  // Both cases use the same save, so the video case starts with the daily crystals already paid.
  // That is why the balance is dumped anew and compared as a difference: from 0, the first case
  // ends at 10 and the second at 13.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reward);
    const auto run =
        Play(OpenShop() + "dump save " + Path("before.json") + "\n" + c.take + "clock shift -" + c.shift +
             "\nframes 33\n" + reopen + "clock shift " + c.shift + "\nframes 33\n" + reopen +
             "frames 33\ndump KakinUI " + Path("again.json") + "\ndump save " + Path("after.json") + "\nquit 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Shop("again.json")[c.locked], false) << "the reward was taken on this clock's moment already";
    EXPECT_EQ(Read("after.json")["MtCrystal"], Read("before.json")["MtCrystal"].get<int>() + c.paid);
  }
}

TEST_F(ServicesScenarioTest, TheSupportButtonOpensAMailLinkWithTheDeviceReport) {
  // The support button sits in the pause menu of a battle, so the script has to start level 1
  // first.
  const auto run = Play(
      "frames 3\ntap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nframes 2\n"
      "tap BattleUICanvas/SafeArea/PauseBtn\nframes 2\ntap PauesUICanvas/SafeArea/Panel/SupportBtn\nframes 2\n"
      "dump platform " +
      Path("platform.json") + "\nquit 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string link = Read("platform.json")["lastOpenedUrl"];
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix. It is an assertion because the parsing below needs a mailto link.
  ASSERT_EQ(link.rfind("mailto:", 0), 0u) << link;
  const testsupport::MailLink mail = testsupport::ParseMailto(link);
  EXPECT_NE(mail.address.find('@'), std::string::npos);
  EXPECT_EQ(mail.fields.at("subject"), "Tovrikの問い合わせ");
  const std::string body = mail.fields.at("body");
  // Read in the test process on the same machine, so the expected lines follow the machine instead
  // of being fixed text.
  const engine::platform::DeviceInfo device = engine::platform::GetDeviceInfo();
  // The body opens with two line feeds, which leave room for the player's message above the line
  // asking not to edit what follows.
  EXPECT_EQ(body.rfind("\n\n---------以下の内容は編集しないでください---------\n\n", 0), 0u) << body;
  for (const std::string& line :
       {"Device   : " + device.model, "OS       : " + device.operatingSystem,
        "Ver      : " + engine::platform::AppVersion(), "Language : " + device.systemLanguage})
    EXPECT_NE(body.find(line + "\n"), std::string::npos) << line << " in\n" << body;
}

// The pause menu's 画質 button steps 自動 -> 高 -> 標準; the choice is kept in the preferences
// and the next run's menu shows it.
TEST_F(ServicesScenarioTest, ThePauseMenusQualityChoiceIsKeptForTheNextRun) {
  const std::string toPause =
      "frames 3\ntap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nframes 2\n"
      "tap BattleUICanvas/SafeArea/PauseBtn\nframes 2\n";
  // The trailing blank separates the object's path from the file name that is appended to it in
  // the dump commands.
  const std::string label = "PauesUICanvas/SafeArea/Panel/QualityBtn/Label ";
  auto run = Play(toPause + "dump " + label + Path("before.json") +
                  "\ntap PauesUICanvas/SafeArea/Panel/QualityBtn\nframes 1\n"
                  "tap PauesUICanvas/SafeArea/Panel/QualityBtn\nframes 1\ndump " +
                  label + Path("after.json") + "\nquit 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Read("before.json")["components"]["Text"]["text"], "画質: 自動");
  EXPECT_EQ(Read("after.json")["components"]["Text"]["text"], "画質: 標準");
  // The file keeps an identifier, not the Japanese label on the button.
  EXPECT_EQ(Read("prefs.json")["graphicsQuality"], "standard");
  // This run does not touch the quality button, and a fresh folder showed 自動, so 標準 can only come
  // from the choice kept by the first run.
  run = Play(toPause + "dump " + label + Path("next.json") + "\nquit 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Read("next.json")["components"]["Text"]["text"], "画質: 標準");
}

}  // namespace
