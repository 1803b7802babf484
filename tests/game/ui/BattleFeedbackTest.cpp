// The battle's feedback in the real battle scene: the banner of a cleared day, the warning of the
// egg under attack off the screen, and the hint of the first battle.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemyController.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/DayClearBanner.h"
#include "game/ui/battle/EggAlarm.h"
#include "game/ui/battle/FirstBattleHint.h"
#include "game/ui/battle/FloatingNumberRim.h"
#include "support/SampleSceneFixture.h"

namespace {

// Runs the real battle scene in fixed time steps and drives it through the game manager, the menu
// and the hint's buttons, then reads the banner, the lessons and the egg alarm. Load comes first
// in each scene test and builds a new scene, so pointers to its components must be fetched again
// afterwards, while the preferences and the save record carry over. That carry-over is what the
// restart tests rely on. The plain tests at the end need no scene: they call the arrow placement
// and rim colour functions directly with numbers.
class BattleFeedbackTest : public testsupport::SampleSceneFixture {
 protected:
  // Inactive objects are searched too, since much of the battle's UI starts hidden. The result is
  // null when either the object or the component is missing.
  template <class T>
  T* On(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Steps(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world->Step(dt);
  }
  // The next battle, after a restart of the game, shows no lesson.
  void ExpectNoLessonsInTheNextBattle() {
    // Reading the preferences again stands for the restart: the mark that the lessons were seen
    // has to come from storage, not from what this process still remembers.
    engine::platform::Preferences::Reload();
    Load();
    auto* hint = On<FirstBattleHint>("FirstBattleHint");
    gm->NewGameProc(1);
    Steps(2);
    EXPECT_FALSE(hint->IsShown());
  }
  // Starts the day after the countdown and lets all of its enemies out, then reports each kill.
  void ClearTheDay() {
    gm->WaveStartProc();
    // The limit of 4000 steps, 400 seconds of game time, ends the loop if the enemies stop coming;
    // the assertion after it then reports the shortfall.
    for (int i = 0; i < 4000 && gm->dispedEnemyCnt < gm->crStageEnemySum; ++i) world->Step(0.1f);
    ASSERT_EQ(gm->dispedEnemyCnt, gm->crStageEnemySum);
    // A copy is walked because each reported kill takes an entry out of the manager's own list.
    // The controller is checked for null since an entry can outlive its enemy.
    const auto list = gm->enemyList;
    for (const auto& e : list)
      if (EnemyController* c = e.m_EnemyController.get()) gm->removeFromEnemyList(c->enemyNo);
    ASSERT_EQ(gm->crState, GameManager::STATE_INTERVAL);
  }
};

TEST_F(BattleFeedbackTest, EachClearedDayShowsItsBannerOnce) {
  Load();
  auto* banner = On<DayClearBanner>("DayClearBanner");
  ASSERT_NE(banner, nullptr);
  gm->NewGameProc(1);
  Steps(2);
  EXPECT_EQ(banner->shownCount(), 0) << "the start of a run is no cleared day";
  // The second round starts from the interval that the first one ended in, so it also shows that
  // the banner is ready again and counts on from 1 to 2.
  for (int day = 1; day <= 2; ++day) {
    SCOPED_TRACE(day);
    ClearTheDay();
    Steps(1);
    EXPECT_EQ(banner->shownCount(), day);
    EXPECT_EQ(banner->lastDay(), day);
    EXPECT_EQ(banner->BannerText->text, DayClearBanner::BannerMes(day));
    // The line above compares the banner with its own function; this one pins the wording itself,
    // so a change of the text has to be made here too.
    EXPECT_EQ(DayClearBanner::BannerMes(day), "Day " + std::to_string(day) + " クリア!");
    EXPECT_GT(banner->BannerCG->alpha(), 0.9f);
    ASSERT_TRUE(banner->DayClearClip) << "the fanfare's clip is shipped";
    // 40 steps of 0.1 are 4 seconds, enough for the banner to fade out while the interval goes on.
    Steps(40);
    EXPECT_EQ(banner->shownCount(), day) << "the interval shows no second banner";
    EXPECT_FLOAT_EQ(banner->BannerCG->alpha(), 0.0f) << "the banner has faded";
  }
}

TEST_F(BattleFeedbackTest, AResumedRunBetweenDaysShowsNoBanner) {
  Load();
  auto* banner = On<DayClearBanner>("DayClearBanner");
  gm->NewGameProc(1);
  ClearTheDay();
  Steps(1);
  ASSERT_EQ(banner->shownCount(), 1);
  // The run saved in the interval, taken up again after a restart.
  Load();
  // The old pointer belonged to the scene that Load replaced. The new banner counts from 0, so any
  // banner caused by resuming would show up in the count.
  banner = On<DayClearBanner>("DayClearBanner");
  world->FindIncludingInactive("MenuUI")->GetComponent<MenuUIController>()->GameRestart();
  Steps(5);
  EXPECT_EQ(gm->crState, GameManager::STATE_INTERVAL);
  EXPECT_EQ(banner->shownCount(), 0);
}

// Each lesson waits for its own action: the actions of the other lessons leave it where it is.
TEST_F(BattleFeedbackTest, EachLessonAdvancesOnlyOnItsOwnAction) {
  Load();
  auto* hint = On<FirstBattleHint>("FirstBattleHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->IsShown()) << "not on the title";
  gm->NewGameProc(1);
  Steps(1);
  ASSERT_TRUE(hint->IsShown());
  ASSERT_EQ(hint->crStep(), FirstBattleHint::kMove);

  // The override stands in for a finger on the stick and holds until ClearOverride, so each action
  // below is followed by a clear.
  engine::ui::Joystick* stick = engine::ui::Input(*world).GetJoystick("move");
  ASSERT_NE(stick, nullptr);
  struct Action {
    const char* name;
    std::function<void()> act;
  };
  engine::GameObject* rig = world->FindWithTag("MainCameraRig");
  auto* follow = rig->GetComponent<ThirdPersonCamera2>();
  // The actions put the camera rig in place by hand; with both flags off the camera does not turn
  // or move back by itself.
  follow->PlayerHormingFlg = false;
  follow->CameraHomingFlg = false;
  const std::vector<Action> actions = {
      {"move",
       [&] {
         stick->SetOverride({0, 1});
       }},
      {"choose a block", [&] { gm->PushFunctionBtnProc(1); }},
      {"place it",
       [&] {
         rig->transform().SetRotation(engine::IdentityQuat());
         rig->transform().SetPosition({8, 1, -3});
         // Two frames let the block's shadow follow the rig to its new place before the button is
         // pushed.
         Steps(2);
         gm->PushPutBtn();
       }},
      {"hire a soldier",
       [&] {
         gm->PushFunctionBtnProc(4);
         // The rig goes from x = 8 to x = -8, so the soldier is not set down on the block placed
         // just before.
         rig->transform().SetPosition({-8, 1, -3});
         Steps(2);
         gm->PushPutBtn();
       }},
  };
  for (size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(actions[i].name);
    // An action's index is also the number of its lesson, so the list has to keep the order of the
    // lessons. The assertion stops the test at the first lesson that is out of step.
    ASSERT_EQ(hint->crStep(), static_cast<int>(i));
    // The later lessons' actions first: none of them is this one's (choosing a soldier is not
    // choosing a block; a block never placed is no soldier).
    for (size_t j = i + 1; j < actions.size(); ++j) {
      // This leaves choosing a block as the one action tried out of turn, while the move lesson is
      // waiting.
      if (j == 2 || j == 3) continue;  // placing needs its own choice first
      actions[j].act();
      Steps(2);
      stick->ClearOverride();
      // Function 0 drops the choice just made, so that it is not still active when its own lesson
      // comes.
      gm->PushFunctionBtnProc(0);
      Steps(2);
      EXPECT_EQ(hint->crStep(), static_cast<int>(i)) << "moved on by " << actions[j].name;
    }
    actions[i].act();
    Steps(3);
    stick->ClearOverride();
    EXPECT_EQ(hint->crStep(), static_cast<int>(i) + 1);
  }
  // The read-only lessons pass on with 次へ, and the last one stays until the wave starts.
  EXPECT_EQ(hint->crStep(), FirstBattleHint::kEnergy);
  Steps(20);
  EXPECT_EQ(hint->crStep(), FirstBattleHint::kEnergy) << "time alone moves nothing on";
  // Two pushes lead from the energy lesson to the last one, so exactly one lesson lies between
  // them.
  hint->PushNextBtn();
  hint->PushNextBtn();
  Steps(20);
  EXPECT_EQ(hint->crStep(), FirstBattleHint::kStartWave);
  // Reaching the last lesson is not enough to mark them as seen; the mark is written when the wave
  // starts.
  EXPECT_FALSE(engine::platform::Preferences::Instance().HasKey(FirstBattleHint::kSeenPreference));
  gm->WaveStartProc();
  Steps(1);
  EXPECT_FALSE(hint->IsShown()) << "the first wave ends the lessons";
  EXPECT_TRUE(engine::platform::Preferences::Instance().HasKey(FirstBattleHint::kSeenPreference));
  ExpectNoLessonsInTheNextBattle();
}

TEST_F(BattleFeedbackTest, SkippingTheLessonsLeavesTheSaveAloneAndShowsThemNoMore) {
  Load();
  auto* hint = On<FirstBattleHint>("FirstBattleHint");
  gm->NewGameProc(1);
  Steps(1);
  ASSERT_TRUE(hint->IsShown());
  // The whole record is compared as text, so a change to any field it writes is noticed. The mark
  // of having seen the lessons belongs in the preferences instead.
  const std::string before = SaveData::Instance().ToJsonText();
  hint->PushNextBtn();
  EXPECT_EQ(hint->crStep(), FirstBattleHint::kChooseBlock) << "次へ skips one lesson";
  hint->PushSkipBtn();
  EXPECT_FALSE(hint->IsShown());
  EXPECT_EQ(SaveData::Instance().ToJsonText(), before) << "the save record is unchanged";
  EXPECT_TRUE(engine::platform::Preferences::Instance().HasKey(FirstBattleHint::kSeenPreference));
  ExpectNoLessonsInTheNextBattle();
}

// At either shape of screen the panel of a lesson never covers what its arrow points at.
TEST_F(BattleFeedbackTest, ALessonsPanelKeepsClearOfItsTarget) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::platform::Screen::Get().Resize(width, height);
    // Without this, a mark left by an earlier test would keep the hint hidden. It has to go before
    // Load and the new game.
    engine::platform::Preferences::Instance().DeleteKey(FirstBattleHint::kSeenPreference);
    Load();
    auto* hint = On<FirstBattleHint>("FirstBattleHint");
    gm->NewGameProc(1);
    Steps(2);
    // Both rectangle queries may answer that there is nothing to check. These counters make sure
    // that the overlap checks below really ran.
    int pointed = 0, previews = 0;
    for (int step = FirstBattleHint::kMove; step <= FirstBattleHint::kStartWave; ++step) {
      SCOPED_TRACE(step);
      ASSERT_EQ(hint->crStep(), step);
      // The aiming steps with their shadow out, as the steps before them leave it.
      if (step == FirstBattleHint::kPlaceBlock) gm->PushFunctionBtnProc(1);
      // PushNextBtn passes a lesson without doing its action, so the test makes the choice itself:
      // function 1 for the block, 4 for the soldier. Otherwise no shadow would be out to check.
      if (step == FirstBattleHint::kHireSoldier) gm->PushFunctionBtnProc(4);
      Steps(2);
      engine::ui::UiRect target;
      // False means that no shadow is out in this lesson, and the rectangle is then not used.
      // TargetRect below works the same way for lessons that point at nothing.
      if (engine::ui::UiRect preview; hint->PreviewRect(preview)) {
        ++previews;
        const auto& panel = hint->Panel->GetComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_TRUE(panel.Intersect(preview).Empty()) << "the shadow being aimed stays in sight";
      }
      if (hint->TargetRect(target)) {
        ++pointed;
        const auto& panel = hint->Panel->GetComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_TRUE(panel.Intersect(target).Empty())
            << "panel " << panel.min.x << "," << panel.min.y << " " << panel.max.x << "," << panel.max.y << " target "
            << target.min.x << "," << target.min.y << " " << target.max.x << "," << target.max.y;
        EXPECT_TRUE(hint->Arrow->activeSelf());
        const auto& arrow = hint->Arrow->GetComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_TRUE(arrow.Intersect(target).Empty())
            << "the arrow stands beside its target: " << arrow.min.x << "," << arrow.min.y << " " << arrow.max.x << ","
            << arrow.max.y << " target " << target.min.x << "," << target.min.y << " " << target.max.x << ","
            << target.max.y;
      }
      // The last lesson is not pushed on, since it stays until the wave starts.
      if (step < FirstBattleHint::kStartWave) hint->PushNextBtn();
    }
    EXPECT_GE(pointed, 4) << "the block, the place button, the soldier, energy and the skip button are pointed at";
    // Exactly the two aiming lessons, placing the block and hiring the soldier, have a shadow.
    EXPECT_EQ(previews, 2);
  }
}

TEST_F(BattleFeedbackTest, TheLessonsGiveWayToTheRunsDialogsAndItsEnd) {
  Load();
  auto* hint = On<FirstBattleHint>("FirstBattleHint");
  gm->NewGameProc(1);
  Steps(1);
  ASSERT_TRUE(hint->IsShown());
  const int hintSort = world->FindIncludingInactive("FirstBattleHint")->GetComponent<engine::ui::Canvas>()->sortOrder();
  for (const char* dialog :
       {"PlayerDeathUI", "GameEndUI", "GameClearUI", "PauesUICanvas", "HihouGetDialog", "AlertUI"}) {
    engine::GameObject* o = world->FindIncludingInactive(dialog);
    ASSERT_NE(o, nullptr) << dialog;
    // The order must be strictly higher: with equal numbers it would not be settled which canvas
    // is drawn on top.
    EXPECT_GT(o->GetComponent<engine::ui::Canvas>()->sortOrder(), hintSort) << dialog << " is drawn over the hint";
  }
  // The run ends with the lessons neither finished nor skipped. Hiding the hint and marking it as
  // seen are separate steps, and only the first may happen here.
  gm->GameOverProc();
  Steps(1);
  EXPECT_FALSE(hint->IsShown()) << "the end of the run takes the hint away";
  EXPECT_FALSE(engine::platform::Preferences::Instance().HasKey(FirstBattleHint::kSeenPreference))
      << "a hint never read comes again";
}

TEST_F(BattleFeedbackTest, TheLessonsNameTheControlsOfTheirPlatform) {
  std::string keys, touch;
  // The texts of all lessons are joined for each platform, so a word may move from one lesson to
  // another without failing the test, but it may not disappear.
  for (int step = 0; step < FirstBattleHint::kStepCount; ++step) {
    keys += FirstBattleHint::StepMes(step, false);
    touch += FirstBattleHint::StepMes(step, true);
  }
  for (const char* word :
       {"W A S D", "矢印キー", "J", "スペース", "K", "2 キー", "5", "6", "エネルギー", "黄色い線", "卵", "スキップ"})
    EXPECT_NE(keys.find(word), std::string::npos) << word;
  for (const char* word : {"左のスティック", "右のスティック", "ボタン", "タップ", "「ブロック」", "「設置」"})
    EXPECT_NE(touch.find(word), std::string::npos) << word;
}

TEST_F(BattleFeedbackTest, EggLosingLifeOffScreenFlashesTheBarAndPointsTheArrowAtIt) {
  // Marks the lessons as seen before the scene loads, so that the hint stays out of this test.
  engine::platform::Preferences::Instance().SetInt(FirstBattleHint::kSeenPreference, 1);
  Load();
  auto* alarm = On<EggAlarm>("EggAlarmCanvas");
  ASSERT_NE(alarm, nullptr);
  // This run starts through the title and the menu, not straight through NewGameProc as in the
  // other tests.
  On<OpningManager>("OpningManager")->OpningUITouch();
  On<MenuUIController>("MenuUI")->NewGameStart(1);
  Steps(3);
  gm->updateBaseLife(-10, false);
  Steps(1);
  EXPECT_FALSE(alarm->alarming()) << "the egg is in view at the start";

  // Turn the camera away from the egg (looking out of the field), then the egg is hit.
  auto* cam = engine::render::Camera::main(*world);
  ASSERT_NE(cam, nullptr);
  auto* follow = On<ThirdPersonCamera2>("MultipurposeCameraRig");
  ASSERT_NE(follow, nullptr);
  follow->PlayerHormingFlg = false;
  follow->CameraHomingFlg = false;
  // From z = -20 the camera looks towards z = -40, out of the field, which leaves the egg behind
  // it.
  cam->transform().SetPosition({0, 3, -20});
  cam->transform().LookAt({0, 3, -40});
  // The colour is taken before the hit, as the measure both for the flashing and for the return to
  // normal at the end.
  const engine::Vec4 calm = gm->baseLifeGage->color;
  gm->updateBaseLife(-10, false);
  bool flashed = false;
  // The bar changes back and forth, so a single frame could catch it in its calm colour. Six
  // frames of 0.05 watch it for 0.3 seconds.
  for (int i = 0; i < 6; ++i) {
    world->Step(0.05f);
    flashed |= gm->baseLifeGage->color != calm;
  }
  EXPECT_TRUE(alarm->alarming());
  EXPECT_TRUE(flashed) << "the life bar flashes";
  EXPECT_TRUE(alarm->Arrow->activeSelf());
  // The egg is behind: the arrow stands at the bottom edge, yet off the buttons there.
  world->GetOrAddSubsystem<engine::ui::UiSystem>().Layout();
  const engine::ui::UiRect arrow = alarm->Arrow->GetComponent<engine::ui::RectTransform>()->screenRect();
  // Screen y grows downwards, so more than 432 of 720 means the lower part. The bound is loose
  // because the arrow may have moved up to clear the buttons.
  EXPECT_GT(arrow.max.y, 720 * 0.6f);
  ASSERT_EQ(alarm->KeepOff.size(), 4u);
  for (const auto& button : alarm->KeepOff)
    EXPECT_TRUE(arrow.Intersect(button->screenRect()).Empty()) << button->gameObject().name;
  // 4 seconds without another loss let the warning run out, and the bar must then have exactly its
  // former colour.
  Steps(40);
  EXPECT_FALSE(alarm->alarming()) << "the warning ends a while after the last loss";
  EXPECT_FALSE(alarm->Arrow->activeSelf());
  EXPECT_EQ(gm->baseLifeGage->color, calm);
}

TEST(EggAlarmPlacement, TheArrowStandsAtTheEdgeTowardsTheEgg) {
  const engine::Vec2 size(1280, 720);
  const struct {
    // A screen point in pixels with the distance in front of the camera as z; a negative z means
    // behind it.
    engine::Vec3 egg;
    bool shown;
    // The arrow's turn clockwise from pointing up. An egg at (3000, 360) lies straight right of
    // the centre (640, 360), which gives 90.
    float degrees;
  } cases[] = {
      {{640, 360, 10}, false, 0},    // in view
      {{640, -500, 10}, true, 0},    // above the screen: up
      {{3000, 360, 10}, true, 90},   // right
      {{640, 2000, 10}, true, 180},  // below
      {{-900, 360, 10}, true, 270},  // left
      {{640, -500, -10}, true, 180}  // behind the camera: the projection is mirrored
  };
  for (const auto& c : cases) {
    engine::Vec2 pos(0.0f);
    // -1 is further than the tolerance of 0.5 from every expected angle, even 0, so a function
    // that leaves the angle unset fails.
    float degrees = -1;
    EXPECT_EQ(EggAlarm::EdgePlacement(c.egg, size, 70, pos, degrees), c.shown);
    if (!c.shown) continue;
    EXPECT_NEAR(degrees, c.degrees, 0.5f);
    // The margin of 70 keeps the arrow within 70 to 1210 across and 70 to 650 down; one pixel more
    // is allowed for rounding.
    EXPECT_TRUE(pos.x >= 69 && pos.x <= 1211 && pos.y >= 69 && pos.y <= 651) << pos.x << "," << pos.y;
  }
}

TEST(EggAlarmPlacement, TheArrowMovesTheLeastWayOffTheButtons) {
  const engine::Vec2 size(1280, 720);
  using engine::ui::UiRect;
  const UiRect bar{{400, 620}, {880, 710}};
  // For an arrow at (1232, 672) both ways out are 240 long: up to 480 - 48 = 432, or left to 1040
  // - 48 = 992. The expected result settles this tie in favour of up. Right and down would leave
  // the screen.
  const UiRect attack{{1040, 480}, {1260, 710}};
  const struct {
    const char* what;
    engine::Vec2 pos;
    std::vector<UiRect> rects;
    // The arrow reaches 48 to each side of its centre. On the bar at (640, 650) it goes up to 620
    // - 48 = 572, a way of 78. At (420, 650) the way left to 400 - 48 = 352 is only 68, so it goes
    // sideways.
    engine::Vec2 expected;
  } cases[] = {
      {"clear of the buttons: stays", {640, 400}, {bar, attack}, {640, 400}},
      {"on the bar: above it", {640, 650}, {bar, attack}, {640, 572}},
      {"on the bar's end: beside it", {420, 650}, {bar}, {352, 650}},
      {"above the bar would be on another widget: above both", {640, 650}, {bar, {{560, 540}, {720, 620}}}, {640, 492}},
      {"in the corner under the attack button: above it", {1232, 672}, {attack}, {1232, 432}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Vec2 p = EggAlarm::AvoidRects(c.pos, 48, c.rects, size);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    const UiRect arrow{p - engine::Vec2(48), p + engine::Vec2(48)};
    // The expected places lie exactly against the buttons, so rectangles that only share an edge
    // must count as not overlapping.
    for (const UiRect& r : c.rects) EXPECT_TRUE(arrow.Intersect(r).Empty());
  }
}

TEST(FloatingNumberRim, ContrastsWithTheNumbersColours) {
  // The colour parts run from 0 to 255 here while alpha stays at 1, so a brightness limit in
  // RimFor has to fit that range.
  EXPECT_EQ(FloatingNumberRim::RimFor({0, 0, 0, 1}), FloatingNumberRim::kLightRim) << "a loss, black";
  EXPECT_EQ(FloatingNumberRim::RimFor({0, 255, 0, 1}), FloatingNumberRim::kDarkRim) << "a gain, green";
  EXPECT_EQ(FloatingNumberRim::RimFor({255, 255, 0, 1}), FloatingNumberRim::kDarkRim) << "a critical hit, yellow";
}

}  // namespace
