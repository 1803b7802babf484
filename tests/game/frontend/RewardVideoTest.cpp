// Rewarded videos in the real battle scene: the game pauses while one plays and resumes after it,
// every screen that offers one is paid exactly once even when the service's events come from another
// thread, late, twice, or from an earlier video; and the desktop's local service itself.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "engine/platform/RewardedAd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/AdGetItemDispController.h"
#include "game/frontend/AdRewardGetController.h"
#include "game/frontend/AdWatchController.h"
#include "game/rules/MasterDataRepository.h"
#include "game/ui/battle/GameEndUIController.h"
#include "game/ui/battle/PlayerDeathUIController.h"
#include "tests/game/battle/RunEndFixture.h"

namespace {

using runendtest::ThreadedAds;

// Each test starts a video through the shared fixture, sends the service's events by hand and
// steps the world to see what the game makes of them.
class RewardVideoTest : public runendtest::RunEndFixture {
 protected:
  // Asks for a video with a handler that records what it hears.
  void Ask() {
    // The handler receives 10 for a reward and 1 for a video that ended without one; the list
    // keeps the reports in order.
    videos->CompleteHandler = [this](int r) { results.push_back(r); };
    ASSERT_TRUE(videos->PlayAdMovie());
  }
  AdWatchController* Offer() { return Screen<AdWatchController>("AdWatchDialog"); }
  std::vector<int> results;
};

TEST_F(RewardVideoTest, AWatchedVideoPausesTheGameAndReportsTheRewardOnce) {
  StartRun(1);
  SoundManager* music = SoundManager::Find(*world);
  ASSERT_TRUE(videos->GetPlayAbleAdMovie());
  Ask();
  // A time scale of 0 stops the game's clock while the world itself can still be stepped.
  EXPECT_EQ(world->time().timeScale, 0.0f);
  EXPECT_TRUE(videos->AdBkPanel->GetComponent<engine::ui::Image>()->enabled());
  EXPECT_FALSE(music->BGM_game->isPlaying()) << "the music is paused";
  Steps(3);
  EXPECT_TRUE(results.empty()) << "nothing before the close";
  // The events come from the service's thread and are only stored, so the list stays empty until
  // the next step hands them over on the game's side.
  ads.Watch();
  EXPECT_TRUE(results.empty()) << "the service's thread changes nothing in the game";
  Steps(1);
  EXPECT_EQ(results, std::vector<int>{10});
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_TRUE(music->BGM_game->isPlaying());
  EXPECT_FALSE(videos->AdBkPanel->GetComponent<engine::ui::Image>()->enabled());
  // The same events again, and a close without a show: nothing more.
  ads.Send(ThreadedAds::Reward, 0);
  // The index picks the video: 0 is still the first one, although a second has been prepared
  // since.
  ads.Send(ThreadedAds::Close, 0);
  Steps(3);
  EXPECT_EQ(results, std::vector<int>{10});
  // One video for the show and one prepared after it; had the repeated close counted, there would
  // be three.
  EXPECT_EQ(ads.ads.size(), 2u) << "the close prepared the next video, once";
  EXPECT_TRUE(videos->GetPlayAbleAdMovie());
}

TEST_F(RewardVideoTest, AnEarlyCloseReportsNoRewardAndALateRewardIsStillPaidOnce) {
  Ask();
  ads.Send(ThreadedAds::Close);
  Steps(1);
  // The close is reported at once without waiting for a reward, so a caller must be ready for a 10
  // after a 1 for the same video.
  EXPECT_EQ(results, std::vector<int>{1});
  EXPECT_EQ(world->time().timeScale, 1.0f);
  // Sent twice on purpose: two late rewards may add only a single 10.
  ads.Send(ThreadedAds::Reward, 0);
  ads.Send(ThreadedAds::Reward, 0);
  Steps(2);
  EXPECT_EQ(results, (std::vector<int>{1, 10}));
}

TEST_F(RewardVideoTest, EventsOfAnEarlierVideoPayNothingForTheNextOne) {
  Ask();
  ads.Send(ThreadedAds::Close);
  Steps(1);
  Ask();
  ads.Send(ThreadedAds::Reward, 0);  // the first video's reward, arriving now
  // Without an index the event goes to the video now on show, the second one.
  ads.Send(ThreadedAds::Close);
  Steps(1);
  // The late reward is the first video's own (paid once); the second video closed unrewarded.
  EXPECT_EQ(results, (std::vector<int>{1, 10, 1}));
}

TEST_F(RewardVideoTest, AVideoThatFailsToShowResumesTheGame) {
  Ask();
  ads.Send(ThreadedAds::FailShow);
  Steps(1);
  // A failed show reports the same 1 as an early close, so a waiting screen is always released.
  EXPECT_EQ(results, std::vector<int>{1});
  EXPECT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(RewardVideoTest, NoVideoReadyShowsTheAlertAndKeepsTheGameRunning) {
  // Marks the prepared video as not loaded before the offer asks for it.
  ads.ads.back()->loaded = false;
  StartRun(1);
  Offer()->CanvasGroupEnable(true);
  Offer()->InitSetup(3);
  Offer()->PushAdWatchBtn();
  EXPECT_TRUE(alert->IsShown());
  EXPECT_EQ(alert->AlertMes->text, "広告を準備中です。");
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_TRUE(Offer()->IsShown()) << "the offer stays open";
}

TEST_F(RewardVideoTest, EveryBonusChestRewardIsPaidOnce) {
  StartRun(1);
  SaveData& save = SaveData::Instance();
  struct Case {
    int kind;
    const char* label;
  };
  for (const Case& c : {Case{0, "x 500"}, Case{1, nullptr}, Case{2, "x 3"}, Case{3, "体力回復"}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // One hit point makes the healing visible, and shows that the other three kinds leave the hero
    // alone.
    Hero()->hp = 1;
    const int energy = save.mtValue, kyoka = save.MtKyoka, crystals = save.MtCrystal;
    Offer()->CanvasGroupEnable(true);
    Offer()->InitSetup(4);
    // Overwrites whatever the setup has chosen, so each kind of reward is certain to be tried.
    Offer()->GetItemKbn = c.kind;
    Offer()->GetItemValue = c.kind == 0 ? 500 : c.kind == 1 ? Offer()->GetAjKyoka() : c.kind == 2 ? 3 : 1;
    Offer()->PushAdWatchBtn();
    ads.Watch();
    Steps(1);
    // The close has already prepared the next video as the last entry, so the one just watched is
    // the entry before it. Repeating its reward must not pay again.
    ads.Send(ThreadedAds::Reward, static_cast<int>(ads.ads.size()) - 2);
    Steps(1);
    EXPECT_FALSE(Offer()->IsShown());
    auto* reward = Screen<AdRewardGetController>("AdRewardGetDialog");
    auto* shown = reward->E_ADItem.get();
    EXPECT_EQ(save.mtValue, energy + (c.kind == 0 ? 500 : 0));
    EXPECT_EQ(save.MtKyoka, kyoka + (c.kind == 1 ? Offer()->GetAjKyoka() : 0));
    EXPECT_EQ(save.MtCrystal, crystals + (c.kind == 2 ? 3 : 0));
    // The battle's energy has to stay equal to the saved one, whichever kind was paid.
    EXPECT_EQ(gm->crMtEnergy, save.mtValue);
    if (c.kind == 3) {
      EXPECT_EQ(Hero()->hp, Hero()->maxHp);
      EXPECT_EQ(shown->GetEffectText->text, c.label);
    } else {
      EXPECT_EQ(Hero()->hp, 1);
      // The enhancement reward has no fixed label because its amount depends on the save.
      if (c.label) {
        EXPECT_EQ(shown->GetItemValue->text, c.label);
      }
    }
    reward->PushCloseBtn();
  }
  // If this amount were 0, the check of kind 1 above would pass without anything being paid.
  EXPECT_GT(Offer()->GetAjKyoka(), 0);
}

TEST_F(RewardVideoTest, AClosedVideoClosesTheBonusOfferWithoutReward) {
  StartRun(1);
  const int crystals = SaveData::Instance().MtCrystal;
  Offer()->CanvasGroupEnable(true);
  Offer()->InitSetup(3);
  // Fixes the offer to three crystals, so a payment made by mistake would show in the count.
  Offer()->GetItemKbn = 2;
  Offer()->GetItemValue = 3;
  Offer()->PushAdWatchBtn();
  ads.Send(ThreadedAds::Close);
  Steps(1);
  EXPECT_FALSE(Offer()->IsShown());
  EXPECT_EQ(SaveData::Instance().MtCrystal, crystals);
}

TEST_F(RewardVideoTest, TheEnhancementRewardIsAFifthOfTheNextLevelsPrice) {
  const MasterDataRepository& master = MasterDataRepository::Load();
  SaveData& save = SaveData::Instance();
  save.Kyoka_Hp = 3;
  // Level 3 looks up the price of level 4 and drops the fraction: a price of 104 would give 20.
  EXPECT_EQ(Offer()->GetAjKyoka(), static_cast<int>(static_cast<float>(master.GetMstKyokasozairyo(4)->need) * 0.2f));
  save.Kyoka_Egg = 10;
  // The higher of the two levels now decides, and at 10 the lookup stays on row 10 instead of
  // moving to 11.
  EXPECT_EQ(Offer()->GetAjKyoka(), static_cast<int>(static_cast<float>(master.GetMstKyokasozairyo(10)->need) * 0.2f));
}

TEST_F(RewardVideoTest, ADeathScreenVideoAddsOneRevivalEvenWhenItsEventsRepeat) {
  StartRun(1);
  SaveData::Instance().RebornAbleCnt = 0;
  auto* death = Screen<PlayerDeathUIController>("PlayerDeathUI");
  death->PushAdWatchBtn();
  ads.Send(ThreadedAds::Reward);
  // The first reward closes nothing by itself; this repeat and both closes name the same video,
  // and the four events together may add one revival.
  ads.Send(ThreadedAds::Reward, 0);
  ads.Send(ThreadedAds::Close, 0);
  ads.Send(ThreadedAds::Close, 0);
  Steps(3);
  EXPECT_EQ(SaveData::Instance().RebornAbleCnt, 1);
}

// The desktop's own service, on its worker threads.
class LocalServiceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Closing comes before waiting, since the wait would otherwise last until the video has played
    // out. The wait then makes sure no worker still calls a handler that points into this fixture.
    // The failure setting is shared by all tests and is put back last.
    local.CloseShowing();
    local.WaitIdle();
    local.SetFailure(engine::platform::LocalRewardedAdService::Failure::None);
  }
  // The handlers hold a plain pointer to the fixture and only count, so every call has to be over
  // before the fixture goes.
  std::shared_ptr<engine::platform::RewardedAd> Make() {
    engine::platform::RewardedAd::Events e;
    e.loaded = [this] { ++loaded; };
    e.failedToLoad = [this](const std::string&) { ++failedLoad; };
    e.failedToShow = [this](const std::string&) { ++failedShow; };
    e.earnedReward = [this] { ++rewarded; };
    e.closed = [this] { ++closed; };
    return local.Create("unit", std::move(e));
  }
  engine::platform::LocalRewardedAdService& local = engine::platform::LocalRewardedAdService::Local();
  // Atomic because the service's worker threads count while the test thread reads.
  std::atomic<int> loaded{0}, failedLoad{0}, failedShow{0}, rewarded{0}, closed{0};
};

TEST_F(LocalServiceTest, LoadsOnAWorkerAndTheCloseButtonEndsTheVideoWithoutReward) {
  auto ad = Make();
  ad->Load();
  // Loading runs on a worker, so its result is certain only after this wait.
  local.WaitIdle();
  ASSERT_TRUE(ad->IsLoaded());
  EXPECT_EQ(loaded, 1);
  ad->Show();
  EXPECT_GT(local.ShowingSecondsLeft(), 4.0f);
  local.CloseShowing();
  local.WaitIdle();
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(closed, 1);
  // A negative value means that no video is showing.
  EXPECT_LT(local.ShowingSecondsLeft(), 0.0f);
  EXPECT_FALSE(ad->IsLoaded()) << "a video plays once";
}

TEST_F(LocalServiceTest, AVideoWatchedToTheEndEarnsItsReward) {
  auto ad = Make();
  ad->Load();
  local.WaitIdle();
  const auto start = std::chrono::steady_clock::now();
  ad->Show();
  local.WaitIdle();
  // The video plays in real time, so this test takes about five seconds. The steady clock cannot
  // be shifted by a change of the system time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(LocalServiceTest, TheFailureOptionsFailLoadingOrShowing) {
  using Failure = engine::platform::LocalRewardedAdService::Failure;
  local.SetFailure(Failure::Load);
  auto a = Make();
  a->Load();
  local.WaitIdle();
  EXPECT_FALSE(a->IsLoaded());
  EXPECT_EQ(failedLoad, 1);
  // Set only now, so the second video still loads and the failure comes at the show.
  local.SetFailure(Failure::Show);
  auto b = Make();
  b->Load();
  local.WaitIdle();
  ASSERT_TRUE(b->IsLoaded());
  b->Show();
  local.WaitIdle();
  EXPECT_EQ(failedShow, 1);
  EXPECT_EQ(rewarded, 0);
}

}  // namespace
