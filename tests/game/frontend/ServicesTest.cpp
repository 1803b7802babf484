// The services around the game in the real battle scene, on a clock the test sets: the crystal
// shop's daily crystals and video crystals with their two saved moments, a clock set back, the
// review reminder and the store's review flow, and the support mail's link.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/InAppReviewFlow.h"
#include "game/frontend/KakinUIController.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpenMailer.h"
#include "game/frontend/ReviewReminderController.h"
#include "game/rules/CO.h"
#include "game/rules/TimeText.h"
#include "game/ui/battle/MaterialChangeDialogController.h"
#include "support/MailLink.h"
#include "tests/game/battle/RunEndFixture.h"

namespace {

using namespace std::chrono;
using engine::platform::FixedWallClock;
using engine::platform::WallClock;
using runendtest::ThreadedAds;

// A moment given as a local date and time in a time zone `offset` ahead of universal time.
WallClock::TimePoint Local(int y, unsigned mo, unsigned d, int h, int mi, int s, seconds offset) {
  // The date and time are first put together as if they were universal time, then the offset is
  // taken off. 10:00 on 7 March with the 9 hours of Japan becomes 01:00 universal time on the same
  // day.
  const sys_days day = year_month_day{year{y}, month{mo}, std::chrono::day{d}};
  return time_point_cast<WallClock::TimePoint::duration>(day + hours(h) + minutes(mi) + seconds(s) - offset);
}

// Keeps what the store was asked and answers at once.
struct RecordingReview final : engine::platform::InAppReview {
  int requests = 0;
  int launches = 0;
  // The answer handed to the request's callback; false plays a store that turns the request down.
  bool grant = true;
  void RequestReview(std::function<void(bool)> done) override {
    ++requests;
    // The callback runs inside the call, so a launch can already be counted when RequestReview
    // returns.
    done(grant);
  }
  void LaunchReview(std::function<void()> done) override {
    ++launches;
    done();
  }
};

using testsupport::MailLink;
using testsupport::ParseMailto;

// Runs the battle scene with the wall clock and the store's review replaced by members of the
// fixture. Both are installed as plain pointers, so they must stay alive while installed and be
// taken out before the fixture goes.
class ServicesTest : public runendtest::RunEndFixture {
 protected:
  static constexpr seconds kJapan = hours(9);

  void SetUp() override {
    // The offset and the moment are set before the clock is installed, so nothing built during
    // set-up can read a half-set time.
    clock.offset = kJapan;
    clock.now = Local(2024, 3, 7, 10, 0, 0, kJapan);
    WallClock::Set(&clock);
    engine::platform::InAppReview::Set(&review);
    SaveData::ResetInstanceForTests();  // the new record is made on the test's clock
    RunEndFixture::SetUp();
    shop = Screen<KakinUIController>("KakinUI");
    ASSERT_NE(shop, nullptr);
  }
  void TearDown() override {
    // The scene goes down first, while the clock and the store it may still use are in place. Only
    // then are the pointers to this fixture's members cleared.
    RunEndFixture::TearDown();
    engine::platform::InAppReview::Set(nullptr);
    WallClock::Set(nullptr);
  }
  // Opens the shop through the battle screen's own button. A failing ASSERT leaves only this
  // helper, so the calling test still runs on.
  void Open() {
    gm->PushCrystalAddBtn();
    ASSERT_TRUE(Shown("KakinUI"));
  }
  bool FreeOn() const { return screens::IsPressable(shop->DayFreeCrystalBtn.get()); }
  bool AdOn() const { return screens::IsPressable(shop->AdWatchBtn.get()); }
  bool CountdownShown() const { return shop->TimeToAdLabel->activeSelf(); }
  std::string Countdown() const { return shop->TimeToAdLabel->GetComponent<engine::ui::Text>()->text; }
  // Drops the record held in memory before reading, so the number is the one that was really
  // saved. Changes made in memory and not saved are lost here, and callers have to fetch
  // SaveData::Instance() anew afterwards.
  int SavedCrystals() {
    SaveData::ResetInstanceForTests();
    return SaveData::Instance().MtCrystal;
  }
  // Plays a video through to its reward. The frame stepped at the end lets the reward reach the
  // game and the countdown be drawn before the caller looks.
  void WatchVideo() {
    shop->PushAdWatchBtn();
    ads.Watch();
    Steps(1);
  }
  // The countdown is looked at once every 32 frames.
  void NextCheck() { Steps(32); }

  // Time moves only when a test writes to now; stepping frames leaves it alone. That lets a test
  // pass many frames within one moment, or hours between two frames.
  FixedWallClock clock;
  RecordingReview review;
  KakinUIController* shop = nullptr;
};

// A record that has never paid out must not look like one whose reward was just taken, or a new
// player would start with both buttons locked.
TEST_F(ServicesTest, ANewRecordOffersBothRewardsAtOnce) {
  Open();
  EXPECT_TRUE(FreeOn());
  EXPECT_TRUE(AdOn());
  EXPECT_TRUE(shop->AbleWatchVideo);
  EXPECT_FALSE(CountdownShown());
}

TEST_F(ServicesTest, TheDailyCrystalsComeOncePerLocalDayFromMidnight) {
  // This 4 is set only in memory; it reaches the saved record together with the 10 daily crystals,
  // which makes 14.
  SaveData::Instance().MtCrystal = 4;
  clock.now = Local(2024, 3, 7, 23, 59, 0, kJapan);
  Open();
  shop->PushDairyFreeBtn();
  EXPECT_EQ(SavedCrystals(), 14);
  // The same total has to show up in three places: the saved record, the battle's running counter
  // and the label on screen.
  EXPECT_EQ(gm->CrMtCrystal, 14);
  EXPECT_EQ(gm->MtCrystalTx->text, "14");
  EXPECT_FALSE(FreeOn());
  shop->PushDairyFreeBtn();  // a second press, however it came, pays nothing
  EXPECT_EQ(SavedCrystals(), 14);

  clock.now += seconds(30);  // still the 7th
  shop->PushCloseBtn();
  Open();
  EXPECT_FALSE(FreeOn());

  // Only two minutes after the first take, but the local date has changed. The date decides, not a
  // wait of 24 hours: 14 + 10 makes 24.
  clock.now = Local(2024, 3, 8, 0, 1, 0, kJapan);
  shop->PushCloseBtn();
  Open();
  EXPECT_TRUE(FreeOn()) << "a new local day began at midnight";
  shop->PushDairyFreeBtn();
  EXPECT_EQ(SavedCrystals(), 24);
}

TEST_F(ServicesTest, TheSavedMomentIsTheLocalTimeInTicksWithTheTopBitSet) {
  // With no offset, local and universal midnight are the same moment, so the tick count can be
  // worked out by hand without a shift of nine hours.
  clock.offset = seconds(0);
  clock.now = Local(2024, 3, 7, 0, 0, 0, seconds(0));
  Open();
  shop->PushDairyFreeBtn();
  // 2024-03-07 is day 738,951 after 0001-01-01; at 864,000,000,000 ticks a day that is
  // 638,453,664,000,000,000 ticks, and with bit 63 set the signed number -8,584,918,372,854,775,808.
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().LastDayOfDayFreeCrystal, "-8584918372854775808");
  const auto back = TimeText::Decode(SaveData::Instance().LastDayOfDayFreeCrystal);
  // Decode may give back nothing for a text it can't read, so the value is checked before it is
  // used below.
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, time_point_cast<TimeText::Ticks>(clock.now)) << "read back to the tick";
  // The moment stays the same and only the clock's offset changes, so the day number must come
  // from the zone in force when it is asked for.
  clock.offset = kJapan;
  EXPECT_EQ(KakinUIController::GetYMDInt(*back), 20240307) << "09:00 in Japan";
  clock.offset = -hours(5);
  EXPECT_EQ(KakinUIController::GetYMDInt(*back), 20240306) << "19:00 the day before in New York";
}

// A day number is year * 10000 + month * 100 + day, so 31 December 2024 is 20241231 and one second
// later it is 20250101. A later date gives a larger number.
TEST_F(ServicesTest, CalendarDayNumbersAcrossMonthAndYearEnds) {
  struct Case {
    WallClock::TimePoint at;
    seconds offset;
    int ymd;
  };
  // The moments sit right at the edges: the last second of a year and the first of the next, 29
  // February in a leap year, and 28 February followed by 1 March in an ordinary one.
  const Case cases[] = {
      {Local(2024, 12, 31, 23, 59, 59, kJapan), kJapan, 20241231},
      {Local(2025, 1, 1, 0, 0, 0, kJapan), kJapan, 20250101},
      {Local(2024, 2, 29, 12, 0, 0, kJapan), kJapan, 20240229},
      {Local(2023, 2, 28, 23, 59, 0, kJapan), kJapan, 20230228},
      {Local(2023, 3, 1, 0, 0, 0, kJapan), kJapan, 20230301},
      {Local(2024, 4, 30, 23, 0, 0, -hours(5)), -hours(5), 20240430},
      {Local(1999, 12, 31, 23, 59, 59, seconds(0)), seconds(0), 19991231},
  };
  for (const Case& c : cases) {
    // GetYMDInt reads the offset from the installed clock, so it has to be set before the call and
    // match the one the moment was built with.
    clock.offset = c.offset;
    EXPECT_EQ(KakinUIController::GetYMDInt(time_point_cast<TimeText::Ticks>(c.at)), c.ymd);
  }
}

TEST_F(ServicesTest, AVideoPaysThreeAndLocksTheButtonForAMinuteWithACountdown) {
  SaveData::Instance().MtCrystal = 0;
  Open();
  WatchVideo();
  EXPECT_EQ(SavedCrystals(), 3);
  EXPECT_EQ(gm->MtCrystalTx->text, "3");
  EXPECT_FALSE(AdOn());
  EXPECT_TRUE(CountdownShown());
  EXPECT_EQ(Countdown(), "01:00");
  // WatchVideo's own frame has already drawn 01:00. The next look comes 32 frames later, so after
  // 31 frames the label is still old although 15 s have gone.
  clock.now += seconds(15);
  Steps(31);
  EXPECT_EQ(Countdown(), "01:00") << "looked at only every 32 frames";
  Steps(1);
  EXPECT_EQ(Countdown(), "00:45");
  // 15 + 44.5 = 59.5 s are gone and half a second is left. It is rounded up to 00:01, so the label
  // doesn't read zero while the button is still locked.
  clock.now += milliseconds(44500);
  NextCheck();
  EXPECT_EQ(Countdown(), "00:01");
  EXPECT_FALSE(AdOn());
  // Exactly 60 s after the reward; the lock ends at the full minute, not after it.
  clock.now += milliseconds(500);
  NextCheck();
  EXPECT_TRUE(AdOn()) << "a full minute passed";
  EXPECT_FALSE(CountdownShown());

  // The lock outlasts the app: a shop opened 20 s after a reward counts on from there.
  WatchVideo();
  clock.now += seconds(20);
  shop->PushCloseBtn();
  // Throwing away the record in memory leaves the saved moment as the only thing that can carry
  // the lock over: 60 - 20 = 40 s remain.
  SaveData::ResetInstanceForTests();
  Open();
  EXPECT_FALSE(AdOn());
  // One frame is enough here, since a freshly opened shop doesn't wait for 32 frames before its
  // first countdown.
  Steps(1);
  EXPECT_EQ(Countdown(), "00:40");
}

TEST_F(ServicesTest, NoVideoOrAnEarlyCloseGivesNothingAndKeepsTheButtonOpen) {
  SaveData::Instance().MtCrystal = 0;
  Open();
  // With no video ready, the press must end in the alert and must not start the minute's lock.
  ads.ads.back()->loaded = false;
  shop->PushAdWatchBtn();
  EXPECT_TRUE(alert->IsShown());
  EXPECT_EQ(alert->AlertMes->text, "広告を準備中です。");
  EXPECT_TRUE(AdOn());
  ads.ads.back()->loaded = true;
  shop->PushAdWatchBtn();
  // The video is closed with no reward sent before it, so neither the crystals nor the lock may
  // come.
  ads.Send(ThreadedAds::Close);
  Steps(1);
  EXPECT_EQ(SavedCrystals(), 0);
  EXPECT_TRUE(AdOn());
}

// The daily crystals return only when today's day number is larger than that of the last take.
// After 20240307, both 20240306 and 20240307 keep the button off, and 20240308 turns it on.
TEST_F(ServicesTest, AClockSetBackAndForthNeverPaysTheDailyCrystalsTwice) {
  SaveData::Instance().MtCrystal = 0;
  Open();
  shop->PushDairyFreeBtn();
  // Kept as text to show later that opening the shop on an earlier date doesn't overwrite the
  // saved moment. If it did, moving the clock forward again would pay a second time.
  const std::string taken = SaveData::Instance().LastDayOfDayFreeCrystal;
  clock.now -= hours(24);  // the 6th, 10:00
  shop->PushCloseBtn();
  Open();
  EXPECT_FALSE(FreeOn()) << "the take of the 7th is not passed yet";
  EXPECT_EQ(SaveData::Instance().LastDayOfDayFreeCrystal, taken) << "the saved moment stays as it was";
  clock.now = Local(2024, 3, 7, 0, 0, 1, kJapan);  // forward again, to the date of the take
  shop->PushCloseBtn();
  Open();
  EXPECT_FALSE(FreeOn()) << "not twice on the 7th";
  // Pressed although the button is off: the pay-out checks the date itself, so the total stays at
  // 10.
  shop->PushDairyFreeBtn();
  EXPECT_EQ(SavedCrystals(), 10);
  clock.now = Local(2024, 3, 8, 0, 0, 1, kJapan);
  shop->PushCloseBtn();
  Open();
  EXPECT_TRUE(FreeOn()) << "the recorded date is passed";
  shop->PushDairyFreeBtn();
  EXPECT_EQ(SavedCrystals(), 20);
}

// The wait is the saved moment plus 60 s minus the clock. Set back 30 s, it is 90 s and reads
// 01:30. Set back a day, it is 86,460 s and reads 1441:00, as minutes aren't turned into hours.
TEST_F(ServicesTest, AClockSetBackKeepsAMinuteBetweenTwoVideoRewards) {
  struct Case {
    const char* what;
    seconds back;       // the clock set back after the reward
    seconds forward;    // then set forward again
    bool reopen;        // the shop closed and opened in between
    const char* shown;  // the countdown then
  };
  const Case cases[] = {
      {"30 s back: the wait reads the half minute more", seconds(30), seconds(0), false, "01:30"},
      {"60 s back and forward again: still a minute", seconds(60), seconds(60), false, "01:00"},
      {"a day back, the shop opened again, and forward", hours(24), hours(24), true, "01:00"},
      {"a day back: the wait until the clock passes the reward", hours(24), seconds(0), true, "1441:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The place of the case in the table moves its start on by an hour: 10:00, 11:00 and so on,
    // well past the lock left by the case before. The loop variable must stay a reference, or this
    // pointer difference has no meaning.
    clock.now = Local(2024, 3, 7, 10, 0, 0, kJapan) + hours(1) * (&c - cases);
    shop->PushCloseBtn();
    Open();
    ASSERT_TRUE(AdOn());
    WatchVideo();
    const std::string rewarded = SaveData::Instance().LastTimeOfCrystalWatchVideo;
    clock.now -= c.back;
    // Lets the shop see the earlier time before the clock goes forward again; a saved moment
    // rewritten at this point would be caught below.
    NextCheck();
    if (c.reopen) {
      shop->PushCloseBtn();
      Open();
    }
    clock.now += c.forward;
    NextCheck();
    EXPECT_FALSE(AdOn());
    EXPECT_EQ(Countdown(), c.shown);
    EXPECT_EQ(SaveData::Instance().LastTimeOfCrystalWatchVideo, rewarded) << "the saved moment stays as it was";
    // Undoes the net shift and adds a minute, so each case ends exactly 60 s after its reward. For
    // 30 s back this is 30 - 0 + 60 = 90 s forward.
    clock.now += c.back - c.forward + seconds(60);
    NextCheck();
    EXPECT_TRUE(AdOn()) << "a minute after the reward on the clock";
  }
}

TEST_F(ServicesTest, TheCrystalCounterStopsAt99999999) {
  // The counter starts at 99,999,994, so the 10 daily crystals would go past the limit and only 5
  // fit. The 3 from the video then find it full.
  SaveData::Instance().MtCrystal = Const::CO::MATERIAL_MAX - 5;
  Open();
  shop->PushDairyFreeBtn();
  EXPECT_EQ(SavedCrystals(), 99999999);
  WatchVideo();
  EXPECT_EQ(SavedCrystals(), 99999999);
  EXPECT_EQ(gm->MtCrystalTx->text, "99999999");
}

TEST_F(ServicesTest, TheReviewReminderSavesItsToggleAndLeavesTheBattle) {
  struct Case {
    bool toggle;
    bool review;  // the review button instead of the close button
    bool stored;
  };
  // Closing stores the toggle as it stands, while the review button stores true even with the
  // toggle off, so a player who went to the store isn't reminded again.
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    // Starts from the opposite of the expected value, so a dialog that saves nothing can't pass.
    SaveData::Instance().NotDispReview = !c.stored;
    SaveData::Instance().CelarCntAll = 3;
    ASSERT_TRUE(gm->ShowReviewReminder());
    auto* reminder = Screen<ReviewReminderController>("ReviewReminderDialog");
    ASSERT_TRUE(reminder->IsShown());
    reminder->NotDispTg->SetIsOn(c.toggle);
    const engine::Ref<GameManager> before(gm);  // an address may come back for the next battle
    // The fake store counts on through all rounds, so each round compares against its own starting
    // number.
    const int launches = review.launches;
    c.review ? reminder->PushReviewBtn() : reminder->PushCloseBtn();
    EXPECT_FALSE(reminder->gameObject().activeSelf());
    Steps(3);
    SaveData::ResetInstanceForTests();
    EXPECT_EQ(SaveData::Instance().NotDispReview, c.stored);
    EXPECT_EQ(review.launches - launches, c.review ? 1 : 0) << "only the review button asks the store";
    EXPECT_FALSE(before.get()) << "the battle was left";
    // The old battle's manager is destroyed, so the pointer has to be fetched from the new scene
    // before the next round uses it.
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
  }
}

TEST_F(ServicesTest, LeavingAClearShowsTheReminderOnTheThirdAndAsksTheStoreOnTheFifth) {
  SaveData& save = SaveData::Instance();
  save.CelarCntAll = 3;
  gm->ResumeFromGameClearUI();
  Steps(2);
  EXPECT_TRUE(Screen<ReviewReminderController>("ReviewReminderDialog")->IsShown());
  EXPECT_EQ(review.requests, 0);

  save.CelarCntAll = 5;
  // The reminder left the battle in place, so the same manager can be used once more. This call
  // leaves the battle, which is why the manager is looked up again further down.
  gm->ResumeFromGameClearUI();
  Steps(3);
  EXPECT_EQ(review.requests, 1);
  EXPECT_EQ(review.launches, 1) << "the flow outlives the battle scene it was started from";

  SaveData::Instance().NotDispReview = true;
  SaveData::Instance().CelarCntAll = 8;
  gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
  gm->ResumeFromGameClearUI();
  Steps(2);
  EXPECT_FALSE(Screen<ReviewReminderController>("ReviewReminderDialog")->IsShown()) << "asked not to come back";
}

TEST_F(ServicesTest, AStoreThatGrantsNoRequestLaunchesNothing) {
  review.grant = false;
  gm->PushReviewBtn();
  Steps(2);
  EXPECT_EQ(review.requests, 1);
  EXPECT_EQ(review.launches, 0);
  // The refused request must not leave the flow marked as running, or this second press would do
  // nothing.
  review.grant = true;
  gm->PushReviewBtn();
  Steps(2);
  EXPECT_EQ(review.launches, 1) << "a finished flow can run again";
}

// Text is encoded byte by byte in UTF-8, so one Japanese character becomes three escapes, such as
// %E3%81%82. A space becomes %20 and not a plus sign.
TEST(OpenMailerTest, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {" ", "%20"},
      {"\n", "%0A"},
      {"+&=?#%/:", "%2B%26%3D%3F%23%25%2F%3A"},
      {"あ", "%E3%81%82"},
      {"Tovrikの問い合わせ", "Tovrik%E3%81%AE%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(OpenMailer::PercentEncode(text), encoded);
}

TEST_F(ServicesTest, TheSupportMailLinkDecodesBackToItsSubjectAndDeviceReport) {
  // Swaps in an opener that keeps the link instead of starting a mail program, so the link can be
  // read back.
  engine::platform::SetUrlOpener(std::make_unique<engine::platform::RecordingUrlOpener>());
  gm->PushSupportBtn();
  const std::string link = engine::platform::LastOpenedUrl();
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  ASSERT_EQ(link.rfind("mailto:", 0), 0u) << link;
  EXPECT_EQ(link.find(' '), std::string::npos);
  EXPECT_EQ(link.find('\n'), std::string::npos);
  const MailLink mail = ParseMailto(link);
  EXPECT_EQ(mail.address, OpenMailer::MAIL_ADRESS);
  EXPECT_EQ(mail.fields.at("subject"), "Tovrikの問い合わせ");
  // The expected body is built from the same device data the game reads, so the test holds on
  // whatever machine it runs.
  const engine::platform::DeviceInfo device = engine::platform::GetDeviceInfo();
  const std::string body = mail.fields.at("body");
  EXPECT_EQ(body,
            "\n\n---------以下の内容は編集しないでください---------\n\n"
            "Device   : " +
                device.model + "\nOS       : " + device.operatingSystem +
                "\nVer      : " + engine::platform::AppVersion() + "\nLanguage : " + device.systemLanguage + "\n");

  // A device whose model has spaces and a body with every kind of character survive the trip.
  engine::platform::DeviceInfo odd{"Pixel 8 Pro & Co", "Android 14 (API 34)", "Japanese"};
  // The "&" in the model name would split the link into one more field if it went in unencoded,
  // and the body would end there.
  const MailLink again = ParseMailto(OpenMailer::MailLink("a@b.c", "件名 テスト", OpenMailer::MailBody(odd, "9.9")));
  EXPECT_EQ(again.fields.at("subject"), "件名 テスト");
  EXPECT_NE(again.fields.at("body").find("Device   : Pixel 8 Pro & Co\n"), std::string::npos);
}

TEST_F(ServicesTest, AMailProgramThatCannotOpenTellsThePlayer) {
  struct Failing final : engine::platform::UrlOpener {
    bool Open(const std::string&) override { return false; }
  };
  engine::platform::SetUrlOpener(std::make_unique<Failing>());
  gm->PushSupportBtn();
  // The opener is shared by the whole program, so the failing one is replaced right after the
  // press and can't reach later tests.
  engine::platform::SetUrlOpener(std::make_unique<engine::platform::RecordingUrlOpener>());
  EXPECT_TRUE(alert->IsShown());
  EXPECT_EQ(alert->AlertMes->text, "メールアプリを開けませんでした。");
}

TEST_F(ServicesTest, TheMenuAndTheBattleScreenOpenTheirDialogs) {
  auto* menu = world->FindObjectOfType<MenuUIController>(true);
  menu->PushKakinBtn();
  EXPECT_TRUE(Shown("KakinUI"));
  shop->PushCloseBtn();
  menu->PushMtChangeBtn();
  EXPECT_TRUE(Shown("MtChangeUI"));
  EXPECT_EQ(Screen<MaterialChangeDialogController>("MtChangeUI")->DispMaterialNo, 1) << "enhancement material";
  Screen<MaterialChangeDialogController>("MtChangeUI")->PushCloseBtn();

  StartRun(1);
  // Each path has to match the object names in the scene letter for letter, so a renamed object
  // shows up here.
  const std::string buttons[] = {"MenuUI/SafeArea/MtKyokaTxPill/MtChangeBtn",
                                 "MenuUI/SafeArea/MtCrystalTxPill/KakinBtn", "CrystalAddBtn",
                                 "PauesUICanvas/SafeArea/Panel/ReviewBtn", "PauesUICanvas/SafeArea/Panel/SupportBtn"};
  for (const std::string& b : buttons) EXPECT_NE(world->FindIncludingInactive(b), nullptr) << b;
  gm->PushPauseBtn();
  const int requests = review.requests;
  // Clicks the scene's own button rather than calling the manager, which also tests that the
  // button is wired to it.
  world->FindIncludingInactive("PauesUICanvas/SafeArea/Panel/ReviewBtn")->GetComponent<engine::ui::Button>()->Click();
  world->FindIncludingInactive("PauesUICanvas/SafeArea/Panel/SupportBtn")->GetComponent<engine::ui::Button>()->Click();
  Steps(2);
  EXPECT_EQ(review.requests, requests + 1);
  EXPECT_EQ(engine::platform::LastOpenedUrl().rfind("mailto:", 0), 0u);
  world->FindIncludingInactive("CrystalAddBtn")->GetComponent<engine::ui::Button>()->Click();
  EXPECT_TRUE(Shown("KakinUI"));
}

}  // namespace
