// The battle screen's fast-forward button and the next day's preview in the real battle scene.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"
#include "game/ui/battle/FastForwardController.h"
#include "game/ui/battle/InfomationBoxController.h"
#include "game/ui/battle/NextDayPreviewController.h"
#include "support/SampleSceneFixture.h"

namespace {

// Drives the real scene through the run controller and reads the results from two components: the
// speed button, whose choice shows up in the world's time as frames per shown frame, and the
// preview in the information box. Calls that start or end a run are followed by at least one
// frame, as the components are read only after they had a chance to notice the change.
class FastForwardPreviewTest : public testsupport::SampleSceneFixture {
 protected:
  void SetUp() override {
    Load();
    ff = world->FindIncludingInactive("BattleUICanvas/SafeArea/FastForward")->GetComponent<FastForwardController>();
    preview = gm->InfomationBox->GetComponent<NextDayPreviewController>();
    ASSERT_NE(ff, nullptr);
    ASSERT_NE(preview, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  bool ButtonShown() const { return ff->SpeedBtn->activeInHierarchy(); }
  // Hits each of the enemy numbers 0 to 39 far harder than any life should bear, so the day ends
  // without a fight. The enemies must already be out, which is why the caller lets frames pass
  // first.
  void KillDay() {
    for (int no = 0; no < 40; ++no) gm->DamageForTargetEnemy(no, -10000000);
  }

  FastForwardController* ff = nullptr;
  NextDayPreviewController* preview = nullptr;
};

TEST_F(FastForwardPreviewTest, ButtonCyclesDuringARunOnlyAndTheFKeyPressesIt) {
  Frames(1);
  EXPECT_FALSE(ButtonShown()) << "no run on the menu";
  // The push goes straight to the handler, past the hidden button, so the handler itself has to
  // refuse it when no run is on.
  ff->PushSpeedBtn();
  EXPECT_EQ(ff->speed, 1);

  gm->NewGameProc(1);
  Frames(1);
  ASSERT_TRUE(ButtonShown());
  EXPECT_EQ(ff->SpeedLb->text, "▶▶ ×1");
  // From 1 the pushes go to 2, 3, back to 1 and on to 2. Stopping at 2 matters below, where the F
  // key must bring 3.
  for (int expected : {2, 3, 1, 2}) {
    ff->PushSpeedBtn();
    EXPECT_EQ(ff->speed, expected);
    EXPECT_EQ(world->time().framesPerShownFrame, expected);
  }
  EXPECT_EQ(ff->SpeedLb->text, "▶▶ ×2");

  // Press and release each get a frame of their own, so the key is seen going down before it comes
  // up.
  engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{true, "f"});
  Frames(1);
  engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{false, "f"});
  Frames(1);
  EXPECT_EQ(ff->speed, 3) << "F presses the button";
}

TEST_F(FastForwardPreviewTest, PausedTimePlaysOneFrameAndResumesAtTheChosenSpeed) {
  gm->NewGameProc(1);
  Frames(1);
  ff->PushSpeedBtn();
  ff->PushSpeedBtn();
  // Two pushes from 1 make 3. The chosen speed and the frames really played are separate values:
  // at time scale 0 the second drops to 1 while the first stays 3, so nothing has to be restored
  // when time runs again.
  ASSERT_EQ(world->time().FramesThisShownFrame(), 3);
  world->time().timeScale = 0;
  Frames(3);
  EXPECT_EQ(world->time().FramesThisShownFrame(), 1);
  EXPECT_EQ(ff->speed, 3);
  world->time().timeScale = 1;
  EXPECT_EQ(world->time().FramesThisShownFrame(), 3);
}

TEST_F(FastForwardPreviewTest, RunEndAndConfirmationDialogFallBackToOne) {
  gm->NewGameProc(1);
  Frames(1);
  ff->PushSpeedBtn();
  // Opens the dialog by its canvas alone. Unlike a pause, this resets the chosen speed, so after
  // closing it two pushes are needed to reach 3 again.
  gm->ConfirmUI->GetComponent<engine::ui::Canvas>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(ff->speed, 1) << "a dialog is open";
  EXPECT_FALSE(ButtonShown());
  gm->ConfirmUI->GetComponent<engine::ui::Canvas>()->SetEnabled(false);
  Frames(1);
  ff->PushSpeedBtn();
  ff->PushSpeedBtn();
  ASSERT_EQ(ff->speed, 3);
  // The wave is started first so that the game over ends a day in progress, at speed 3.
  gm->WaveStartProc();
  gm->GameOverProc();
  Frames(1);
  EXPECT_EQ(ff->speed, 1);
  EXPECT_EQ(world->time().framesPerShownFrame, 1);
  ff->PushSpeedBtn();
  EXPECT_EQ(ff->speed, 1) << "no fast-forward after the run's end";
}

TEST_F(FastForwardPreviewTest, PreviewTextsForDaysAndLevels) {
  const auto names = NextDayPreviewController::LoadEnemyNames();
  EXPECT_EQ(names[0], "ウォーカー");
  EXPECT_EQ(names[5], "ゴーレム");
  // Days 5 and 10 bring the boss line and day 4 and 9 do not. The enemy count follows the day here
  // (5, 10, then 15 on days 9 and 10) and is the same at levels 1 and 6, while the level widens
  // the list of enemies and opens two, three or four gates.
  const std::tuple<int, int, std::string> cases[] = {
      {4, 1, "次の日 Day:4/10  敵 5体\n出現する敵: ウォーカー、スピッター\n開いているゲート: 1、2"},
      {5, 1, "次の日 Day:5/10  敵 10体  ボス出現!\n出現する敵: ウォーカー、スピッター\n開いているゲート: 1、2"},
      {9, 3,
       "次の日 Day:9/10  敵 15体\n出現する敵: ウォーカー、スピッター、ブルート、ランナー\n開いているゲート: 1、2、3"},
      {10, 3,
       "次の日 Day:10/10  敵 15体  ボス出現!\n出現する敵: ウォーカー、スピッター、ブルート、ランナー\n開いているゲー"
       "ト: 1、2、3"},
      {4, 6,
       "次の日 Day:4/10  敵 5体\n出現する敵: ウォーカー、スピッター、ブルート、ランナー、キャスター、ゴーレム\n開いてい"
       "るゲート: 1、2、3、4"},
      {5, 6,
       "次の日 Day:5/10  敵 10体  ボス出現!\n出現する敵: "
       "ウォーカー、スピッター、ブルート、ランナー、キャスター、ゴーレム"
       "\n開いているゲート: 1、2、3、4"},
  };
  for (const auto& [day, level, text] : cases)
    EXPECT_EQ(NextDayPreviewController::PreviewText(day, level, GameManager::OpenGatesOfLevel(level), names), text)
        << "day " << day << " level " << level;
}

TEST_F(FastForwardPreviewTest, PreviewShowsBetweenDaysDrawsNoRandomNumberAndHidesAtTheNextDay) {
  gm->NewGameProc(3);
  Frames(1);
  gm->WaveStartProc();
  // The first start makes day 1 and these three make day 4, so the preview further down must speak
  // of day 5.
  for (int i = 0; i < 3; ++i) gm->WaveStartProc();  // day 4
  Frames(60 * 6);
  KillDay();
  ASSERT_EQ(gm->crState, GameManager::STATE_INTERVAL);
  // A copy of the generator, not a draw from it. Later one number is drawn from each of two
  // copies, which match if the frames between left the state alone, and the world's own sequence
  // is not disturbed by the check.
  const engine::Random before = world->random();
  Frames(2);
  engine::Random after = world->random();
  engine::Random expected = before;
  EXPECT_EQ(after.NextU32(), expected.NextU32()) << "showing the preview draws no random number";
  auto* box = gm->InfomationBox->GetComponent<InfomationBoxController>();
  EXPECT_TRUE(preview->shown());
  EXPECT_EQ(box->alpha(), 1.0f);
  // Day 5, level 3 and three open gates, built by the same function the table test pins down, so
  // only the choice of arguments is tested here.
  EXPECT_EQ(box->InfomationText->text,
            NextDayPreviewController::PreviewText(5, 3, 3, NextDayPreviewController::LoadEnemyNames()));
  gm->WaveStartProc();
  Frames(1);
  EXPECT_FALSE(preview->shown());
  EXPECT_EQ(box->alpha(), 0.0f);
}

TEST_F(FastForwardPreviewTest, TheTrainingGroundsOverARunPlayAtOne) {
  gm->NewGameProc(1);
  Frames(1);
  ff->PushSpeedBtn();
  ff->PushSpeedBtn();
  ASSERT_EQ(world->time().framesPerShownFrame, 3);
  // Opened while the run is still on at speed 3; the frames after it give the second scene time to
  // load and the speed time to fall back.
  gm->PushIkuseiBtn();
  Frames(2);
  ASSERT_NE(world->GetSceneByName("IkuseiScene"), nullptr);
  EXPECT_EQ(world->time().framesPerShownFrame, 1) << "the training grounds run at the speed of the player";
  ff->PushSpeedBtn();
  EXPECT_EQ(world->time().framesPerShownFrame, 1) << "nor can the button be pressed meanwhile";
}

}  // namespace
