// The battle screen's widgets: the countdown, the alert box, the confirmation dialog, the
// information box, the button shown near the egg and the safe-area fitters.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/battle/ActionBtnDispController.h"
#include "game/ui/battle/CommonBaseClass.h"
#include "game/ui/battle/ConfirmUIController.h"
#include "game/ui/battle/SafeAreaAjaster.h"
#include "game/ui/battle/SafeAreaPadding.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// Drives the battle screen's widgets through a stepped world and checks what the player would see
// and what the game state becomes. Cases about the running battle start with gm->NewGameProc(1),
// which leaves a 120 second countdown of kind 4 and a message in the information box. Time then
// moves through Step, StepSeconds or StepUntil, or PushSkipBtn ends the wait at once, and the
// outcome is read from countdown, gm and infoBox. The dialog, panel, release button and safe-area
// cases build their own objects instead.
class BattleWidgetsTest : public battletest::BattleFixture {};

TEST_F(BattleWidgetsTest, CountdownLabelsAndPrefixesPerKind) {
  const std::pair<int, const char*> kinds[] = {
      {1, "敵の再出現まで:"}, {2, "ゲーム終了まで:"}, {3, "新たなゲート解放まで:"}, {4, "敵の出現まで:"}};
  for (auto [kind, prefix] : kinds) {
    countdown->StartCnter(30, kind);
    EXPECT_EQ(countdown->NokoriTimeLb, prefix);
  }
  // The loop ended on kind 4, so that is the prefix left in place; RestartKbn still takes the
  // unknown 9.
  countdown->StartCnter(30, 9);
  EXPECT_EQ(countdown->NokoriTimeLb, "敵の出現まで:") << "another kind keeps the previous prefix";
  EXPECT_EQ(countdown->RestartKbn, 9);
  countdown->StartCnter(0, 1);

  // Rounding is to the nearest second with halves going up: 12.5 gives 13, where rounding to even
  // would give 12. Just below zero the text must be "0", without a minus sign.
  const std::pair<float, const char*> labels[] = {
      {120.0f, "120"}, {119.6f, "120"}, {12.5f, "13"}, {0.4f, "0"}, {-0.2f, "0"}};
  for (auto [sec, text] : labels) EXPECT_EQ(EnemyRestartCntController::LabelText("", sec), text) << sec;
}

TEST_F(BattleWidgetsTest, FirstCountdownRunsDownStartsDayOneAndHidesItself) {
  gm->NewGameProc(1);
  EXPECT_EQ(countdown->RestartKbn, 4);
  world->Step(kFrame);
  EXPECT_EQ(countdown->CntLb->text, "敵の出現まで:120");
  // Together with the frame already stepped, this leaves less than half a second of the 120, so
  // the countdown must still be up and no wave begun.
  StepSeconds(119.5f);
  EXPECT_EQ(gm->crState, GameManager::STATE_PRE_WAVE);
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  StepUntil([&] { return gm->crState == GameManager::STATE_WAVE; }, 2.0f);
  EXPECT_EQ(gm->crStage, 1);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
}

// The end check has to include zero itself: 0.25 is exact in binary, so 1.0 less four frames is
// exactly 0, and a test for "below zero" would leave crStage at 0 here.
TEST_F(BattleWidgetsTest, CountdownEndingExactlyAtZeroStillFires) {
  gm->NewGameProc(1);
  countdown->StartCnter(1.0f, 1);  // four frames of 0.25 s end on 0 exactly
  StepSeconds(1.0f);
  EXPECT_EQ(gm->crStage, 1);
}

TEST_F(BattleWidgetsTest, CountdownStandsStillWhilePaused) {
  gm->NewGameProc(1);
  world->time().timeScale = 0;
  // 200 seconds is longer than the whole countdown, so one that ignored timeScale would have
  // ended.
  StepSeconds(200);
  EXPECT_FLOAT_EQ(countdown->nokoriTimeForNextWave, 120.0f);
  EXPECT_EQ(gm->crState, GameManager::STATE_PRE_WAVE);
}

TEST_F(BattleWidgetsTest, CountdownOfZeroSecondsWaitsForASkip) {
  gm->NewGameProc(1);
  // Starting at zero differs from running down to zero: the first must not fire by itself, yet a
  // skip still starts day one.
  countdown->StartCnter(0, 1);
  StepSeconds(5);
  EXPECT_EQ(gm->crStage, 0);
  countdown->PushSkipBtn();
  EXPECT_EQ(gm->crStage, 1);
}

TEST_F(BattleWidgetsTest, SkippingTheGameEndCountdownClearsTheGameAtOnce) {
  gm->NewGameProc(1);
  // Kind 2 ends the game where the kinds above start a wave, so the skip leads to STATE_ENSHUTU
  // and a counted clear.
  countdown->StartCnter(60, 2);
  countdown->PushSkipBtn();
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
  EXPECT_EQ(SaveData::Instance().crStage, 0);
  EXPECT_EQ(SaveData::Instance().CelarCntAll, 1);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
}

TEST_F(BattleWidgetsTest, SecondAlertReplacesTheFirstAndCloseHides) {
  gm->DispAlert("一つ目");
  // Nothing closes the first alert, so its text is overwritten, not queued: a single close then
  // leaves no box on screen.
  gm->DispAlert("二つ目");
  EXPECT_TRUE(alertBox->IsShown());
  EXPECT_EQ(alertBox->AlertMes->text, "二つ目");
  alertBox->PushCloseBtn();
  EXPECT_FALSE(alertBox->IsShown());
  EXPECT_EQ(world->FindWithTag("AlertUI"), &alertBox->gameObject()) << "a hidden box is still found by its tag";
}

TEST_F(BattleWidgetsTest, ConfirmDialogHidesBeforeItsHandlerHears) {
  engine::GameObject* o = world->CreateGameObject("ConfirmUI");
  o->AddComponent<engine::ui::Canvas>();
  auto* dialog = o->AddComponent<ConfirmUIController>();
  dialog->DispMes = Label("DispMes");
  dialog->SetConfirmMes("タイトルに戻ると現在の進行状況は\nリセットされます。");
  dialog->SetConfrimBtnMes("はい");
  EXPECT_EQ(dialog->DispMes->text, "タイトルに戻ると現在の進行状況は\nリセットされます。");

  dialog->PushCloseBtn();  // no handler: it only hides
  EXPECT_FALSE(dialog->IsShown());

  // Each entry pairs the result (1 for confirm, 0 for close) with whether the dialog was still
  // visible when the handler ran.
  std::vector<std::pair<int, bool>> heard;
  dialog->CompleteHandler = [&](int result) {
    heard.emplace_back(result, dialog->IsShown());
    // Showing the dialog from inside its own handler works only because hiding comes first; hiding
    // afterwards would undo this call.
    if (result == 1) dialog->Show(true);
  };
  dialog->Show(true);
  dialog->PushConfirmBtn();
  EXPECT_TRUE(dialog->IsShown()) << "the handler showed it again";
  dialog->PushCloseBtn();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, false}, {0, false}}));
}

TEST_F(BattleWidgetsTest, InformationBoxFadesAfterItsTimeAndHidesAtOnce) {
  auto* cg = infoBox->BoxCG.get();
  ASSERT_NE(cg, nullptr);
  gm->NewGameProc(1);
  EXPECT_EQ(infoBox->InfomationText->text, "壁や兵を設置して敵を迎え撃て");
  EXPECT_FLOAT_EQ(cg->alpha(), 1.0f);
  StepSeconds(6.75f);
  EXPECT_FLOAT_EQ(cg->alpha(), 1.0f);
  StepSeconds(0.75f);
  // At 7.5 seconds a one second fade that began at 7 is half done; the tolerance of 0.26 allows
  // for one 0.25 second frame either way.
  EXPECT_NEAR(cg->alpha(), 0.5f, 0.26f);
  EXPECT_LT(cg->alpha(), 1.0f);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(cg->alpha(), 0.0f);

  infoBox->FadeoutProc(7, 1);
  // This stops a quarter of the way into the fade, so a fade that survived the hide would write a
  // visible alpha again in the following half second.
  StepSeconds(7.25f);
  infoBox->HideInfomationBox();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(cg->alpha(), 0.0f) << "a running fade never brings the box back";
}

TEST_F(BattleWidgetsTest, FirstWaveHidesTheInformationBox) {
  gm->NewGameProc(1);
  // No frame is stepped after the skip, so the box must be hidden within the call that starts the
  // wave, not by a fade.
  countdown->PushSkipBtn();
  EXPECT_FLOAT_EQ(infoBox->BoxCG->alpha(), 0.0f);
}

TEST_F(BattleWidgetsTest, PanelFadeGroupShowsAndHides) {
  engine::GameObject* o = world->CreateGameObject("Panel");
  auto* panel = o->AddComponent<CommonBaseClass>();
  panel->CanvasGroupEnable(false);
  // The test adds no CanvasGroup itself, so the panel has to supply one.
  auto* cg = o->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(cg, nullptr);
  EXPECT_FLOAT_EQ(cg->alpha(), 0.0f);
  EXPECT_FALSE(cg->interactable());
  EXPECT_FALSE(cg->blocksRaycasts());
  panel->CanvasGroupEnable(true);
  EXPECT_FLOAT_EQ(cg->alpha(), 1.0f);
  EXPECT_TRUE(cg->interactable());
  EXPECT_TRUE(cg->blocksRaycasts());
}

TEST_F(BattleWidgetsTest, ReleaseButtonShowsOnlyCloseToTheEgg) {
  engine::GameObject* button = world->CreateGameObject("EnemyReleaseBtn");
  engine::GameObject* hero = world->CreateGameObject("Hero");
  auto* disp = hero->AddComponent<ActionBtnDispController>();
  disp->EnemyReleaseBtn = button;
  // The limit is exclusive: 1.99 shows the button and 2.0 hides it. The expected values alternate,
  // so every step has to flip the button.
  const std::pair<float, bool> cases[] = {{1.99f, true}, {2.0f, false}, {0.0f, true}, {5.0f, false}};
  for (auto [distance, shown] : cases) {
    hero->transform().SetPosition({distance, 0, 0});
    world->Step(kFrame);
    EXPECT_EQ(button->activeSelf(), shown) << distance;
  }
}

TEST_F(BattleWidgetsTest, SafeAreaFittersFollowTheNotch) {
  auto& screen = engine::platform::Screen::Get();
  screen.Resize(1280, 720);
  screen.SimulateNotch(64);
  const auto& safe = screen.safeArea;
  engine::GameObject* a = world->CreateGameObject("Fitted");
  auto* rectA = a->AddComponent<engine::ui::RectTransform>();
  // The anchors are checked without stepping a frame, so this fitter must act as soon as it is
  // added; SafeAreaPadding below is given one frame.
  a->AddComponent<SafeAreaAjaster>();
  // Anchors are fractions of the screen's width: a safe.x of 64 on 1280 pixels would give 0.05.
  EXPECT_FLOAT_EQ(rectA->anchorMin().x, safe.x / 1280.0f);
  EXPECT_FLOAT_EQ(rectA->anchorMax().x, (safe.x + safe.width) / 1280.0f);
  EXPECT_GT(rectA->anchorMin().x, 0.0f);

  engine::GameObject* b = world->CreateGameObject("Padded");
  auto* rectB = b->AddComponent<engine::ui::RectTransform>();
  // A size other than zero to begin with, so the zero expected later proves that the fitter
  // cleared it.
  rectB->SetSizeDelta({30, 40});
  b->AddComponent<SafeAreaPadding>();
  world->Step(kFrame);
  EXPECT_EQ(rectB->sizeDelta(), engine::Vec2(0.0f));
  EXPECT_EQ(rectB->anchorMin(), rectA->anchorMin());
  EXPECT_EQ(rectB->anchorMax(), rectA->anchorMax());
  // Screen::Get() is shared, so removing the notch both tests the refit and keeps it from reaching
  // later tests.
  screen.SimulateNotch(0);
  screen.Resize(1280, 720);
  world->Step(kFrame);
  EXPECT_FLOAT_EQ(rectB->anchorMin().x, 0.0f) << "it refits every frame while no orientation is reported";
}

}  // namespace
