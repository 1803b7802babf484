// How a run ends in the real battle scene: the hero's fall and revival with its stock, game over
// and the continue for crystals, the clear with its rank and rewards, the pause menu and its two
// ways out, and the material exchange.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/defences/LifeController.h"
#include "game/enemies/EnemyController.h"
#include "game/frontend/KakinUIController.h"
#include "game/rules/CO.h"
#include "game/ui/battle/ConfirmUIController.h"
#include "game/ui/battle/EnemyRestartCntController.h"
#include "game/ui/battle/GameClearUIController.h"
#include "game/ui/battle/GameEndUIController.h"
#include "game/ui/battle/MaterialChangeDialogController.h"
#include "game/ui/battle/PlayerDeathUIController.h"
#include "game/ui/battle/RebornBtnController.h"
#include "game/ui/battle/ValuePunch.h"
#include "tests/game/battle/RunEndFixture.h"

namespace {

using runendtest::ThreadedAds;

// Each test drives the real scene by calling the screens' button handlers directly, so a handler
// has to hold its own rules even where the button itself is shut. Results are read back from gm,
// from the screens' texts and from SaveData. SaveData::ResetInstanceForTests() drops the record in
// memory, so the next Instance() shows what was really written to the file; a check without it
// proves just the value in memory.
class RunEndTest : public runendtest::RunEndFixture {
 protected:
  PlayerDeathUIController* Death() { return Screen<PlayerDeathUIController>("PlayerDeathUI"); }
  GameEndUIController* GameEnd() { return Screen<GameEndUIController>("GameEndUI"); }
  GameClearUIController* Clear() { return Screen<GameClearUIController>("GameClearUI"); }
  // The hero falls for good: its life runs out and, 2 s later, the death is reported.
  void HeroFalls() {
    SaveData::Instance().HihouList[0] = -1;  // no treasure revival
    Hero()->updateHp(-100000, false);
    // Half a second more than the 2 s delay, so the death screen is up when this returns.
    StepSeconds(2.5f);
  }
  // The count lives in the save record and in the battle's own copy. Both are set here so that
  // they agree before a purchase, and the continue is later checked to have lowered both.
  void Crystals(int n) {
    SaveData::Instance().MtCrystal = n;
    gm->CrMtCrystal = n;
  }
};

// The stock starts at 3. The label shows it before anything is spent, and the revival takes one,
// so the second fall shows 2.
TEST_F(RunEndTest, HeroFallsWhileTheWaveGoesOnAndRevivesFromItsStock) {
  StartRun(1);
  HeroFalls();
  ASSERT_TRUE(Shown("PlayerDeathUI"));
  EXPECT_EQ(Death()->RebornAbleCntTx->text, "復活可能回数:3");
  EXPECT_EQ(gm->playerDeathCnt, 1);
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE) << "the wave goes on while the hero is down";
  EXPECT_FALSE(screens::IsShown(gm->BattleUICanvas.get()));
  EXPECT_EQ(OneShots().back(), "PlayerDeath");

  Death()->PushRebornBtn();
  Steps(1);
  EXPECT_FALSE(Shown("PlayerDeathUI"));
  EXPECT_TRUE(Hero()->aliveFlg);
  EXPECT_EQ(Hero()->hp, Hero()->maxHp);
  const engine::Transform& egg = gm->LifeObj->transform();
  // The hero comes back 2 units ahead of the egg along the egg's forward direction, not where it
  // fell. The tolerance of 0.3 leaves room for the frame stepped since the press.
  EXPECT_NEAR(glm::distance(gm->playerObj->transform().position(), egg.position() + 2.0f * egg.forward()), 0.0f, 0.3f);
  EXPECT_EQ(SaveData::Instance().RebornAbleCnt, 2);

  // The next fall shows the smaller stock; an empty stock keeps the button shut until a video.
  HeroFalls();
  EXPECT_EQ(Death()->RebornAbleCntTx->text, "復活可能回数:2");
  SaveData::Instance().RebornAbleCnt = 0;
  // The stock was changed behind the screen's back, so the screen has to be told to read it again
  // before its button can be judged.
  Death()->UpdateRebornInfomation();
  EXPECT_FALSE(screens::IsPressable(Death()->RebornBtn.get()));
  // The call goes past the shut button, so it is the handler itself that must refuse an empty
  // stock.
  Death()->PushRebornBtn();
  EXPECT_FALSE(Hero()->aliveFlg) << "a press with an empty stock revives nobody";
  Death()->PushAdWatchBtn();
  ads.Watch();
  // The video's reward is looked for after a frame has run, not right after the video: stock 0
  // becomes 1 and the button opens again.
  Steps(1);
  EXPECT_EQ(SaveData::Instance().RebornAbleCnt, 1);
  EXPECT_TRUE(screens::IsPressable(Death()->RebornBtn.get()));
}

// A stock of -1 stands for one that was never set. Refreshing the death screen's figures replaces
// it with the default and saves it, which the reread after the reset proves. An empty stock of 0
// is a different case and stays 0.
TEST_F(RunEndTest, ARecordThatNeverRanGetsTheDefaultStock) {
  SaveData::Instance().RebornAbleCnt = -1;
  Death()->UpdateRebornInfomation();
  EXPECT_EQ(SaveData::Instance().RebornAbleCnt, Const::CO::DEFAULT_REBORN_CNT);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().RebornAbleCnt, 3) << "written to the file";
}

TEST_F(RunEndTest, GivingUpFromTheDeathScreenEndsTheRun) {
  StartRun(1);
  // Puts a day into the record first, so that the 0 read at the end shows it was taken out.
  SaveData::Instance().crStage = 1;
  HeroFalls();
  const engine::Ref<GameManager> left(gm);  // an address may come back for the next battle
  Death()->PushBackBtn();
  Steps(2);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 0);
  EXPECT_FALSE(left.get()) << "the scene was loaded anew";
}

// The label shows the seconds left, rounded up. After 0.1 s it says 3, after 1.1 s it says 2, and
// after 3.6 s the 3 s are over: the number goes, the button opens and the component switches
// itself off.
TEST_F(RunEndTest, RevivalCountdownLabel) {
  auto* btn =
      world->FindIncludingInactive("PlayerDeathUI/SafeArea/Panel/RebornBtn")->GetComponent<RebornBtnController>();
  btn->RebornCntStart(3);
  EXPECT_FALSE(screens::IsPressable(&btn->gameObject()));
  world->Step(0.1f);
  EXPECT_EQ(btn->btnTx->text, "復活まで 3");
  for (int i = 0; i < 10; ++i) world->Step(0.1f);
  EXPECT_EQ(btn->btnTx->text, "復活まで 2");
  for (int i = 0; i < 25; ++i) world->Step(0.1f);
  EXPECT_EQ(btn->btnTx->text, "復活");
  EXPECT_TRUE(screens::IsPressable(&btn->gameObject()));
  EXPECT_FALSE(btn->enabled());
}

TEST_F(RunEndTest, GameOverShowsTheEndScreenAndCrystalsContinueTheRun) {
  StartRun(1);
  // The battle's own day is set to 3 while the record goes to 0 when the egg breaks. The battle
  // keeps its day through the game over, and the continue writes that 3 back to the file.
  gm->crStage = 3;
  Crystals(5);
  gm->updateBaseLife(-100000);
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 0) << "nothing to resume once the egg broke";
  // The end screen opens between 4.5 s and 5.5 s after the egg breaks. Other tests here wait 5.5 s
  // for the same reason.
  StepSeconds(4.5f);
  EXPECT_FALSE(Shown("GameEndUI"));
  StepSeconds(1.0f);
  ASSERT_TRUE(Shown("GameEndUI"));
  EXPECT_TRUE(screens::IsPressable(GameEnd()->UseCrystalBtn.get()));
  EXPECT_EQ(GameEnd()
                ->UseCrystalBtn->transform()
                .Find("NeedCrystalText")
                ->gameObject()
                .GetComponent<engine::ui::Text>()
                ->text,
            "5");

  GameEnd()->PushUseCrystalBtn();
  Steps(1);
  EXPECT_EQ(SaveData::Instance().MtCrystal, 0);
  EXPECT_EQ(gm->CrMtCrystal, 0);
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
  EXPECT_EQ(gm->baseLife, gm->baseLifeMax);
  EXPECT_FALSE(Shown("GameEndUI"));
  EXPECT_TRUE(gm->LifeObj->GetComponent<LifeController>()->EggObj->activeSelf());
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 3) << "the run can be resumed again";
  // A second press comes when the run is already back in its wave and the crystals are at 0; it
  // must leave the state as it is.
  GameEnd()->PushUseCrystalBtn();
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
}

// The game-over screen sums the run up from its own counters: kills reported, the hero's falls,
// the egg's damage, the time, and what was gained (material and equipment; egg points only clear).
TEST_F(RunEndTest, GameOverSummaryShowsTheRunsFigures) {
  StartRun(1);
  // Enemies come out over time, so up to 400 frames are run until three are there. The assertion
  // after the loop stops the test if they never came.
  for (int i = 0; i < 400 && gm->dispedEnemyCnt < 3; ++i) Steps(1);
  ASSERT_GE(gm->dispedEnemyCnt, 3);
  // A copy, so that reporting a kill, which may change gm's own list, cannot shift the entries
  // still to be visited.
  const auto list = gm->enemyList;
  for (size_t i = 0; i < 3; ++i)
    if (EnemyController* c = list[i].m_EnemyController.get()) gm->removeFromEnemyList(c->enemyNo);
  gm->removeFromEnemyList(-77);  // a report of no listed enemy is no kill
  HeroFalls();
  Death()->PushRebornBtn();
  gm->UpdateMtKyoka(35);
  gm->updateBaseLife(-250);
  // Taken between the two hits, to show further down that the breaking blow is counted in the
  // egg's damage as well.
  const int damage = gm->eggAllDamage;
  gm->updateBaseLife(-100000);
  StepSeconds(5.5f);
  ASSERT_TRUE(Shown("GameEndUI"));
  EXPECT_EQ(gm->runKillCnt, 3);
  // The expected text is built by the same SummaryMes the screen's text is compared with, so that
  // comparison checks the figures and not the layout. The searches further down look for three of
  // the figures in the text itself. Damage and time come from gm's counters because the battle
  // keeps running between the steps.
  GameEndUIController::Summary want;
  want.day = 1;
  want.kills = 3;
  want.deaths = 1;
  want.eggDamage = gm->eggAllDamage;
  want.seconds = gm->passTimeSec;
  want.material = 35;
  EXPECT_GT(gm->eggAllDamage, damage);
  EXPECT_EQ(GameEnd()->SummaryTx->text, GameEndUIController::SummaryMes(want));
  EXPECT_EQ(GameEnd()->KeptTx->text, "持ち帰り: 強化素材 +35   装備 +0   タマゴポイント +0");
  EXPECT_NE(GameEnd()->SummaryTx->text.find("撃破 3"), std::string::npos) << GameEnd()->SummaryTx->text;
  EXPECT_NE(GameEnd()->SummaryTx->text.find("到達 Day 1"), std::string::npos);
  EXPECT_NE(GameEnd()->SummaryTx->text.find("勇者の戦闘不能 1"), std::string::npos);
}

// The egg breaks while the player is placing something; either continue brings the run back in
// attack mode, its button saying and showing so. The second button costs nothing and plays no video.
TEST_F(RunEndTest, EitherContinueComesBackInAttackModeAndTheSecondIsFreeAndAtOnce) {
  struct Case {
    const char* name;
    int functionBtn;  // placing a block (1) or a sword soldier (4) when the egg breaks
    bool crystals;    // the continue for crystals, else the second button
  };
  const Case cases[] = {
      {"block, crystals", 1, true},
      {"block, second button", 1, false},
      {"soldier, second button", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop variable is a reference into the array, so its address tells the first case from
    // the others. The first uses the scene the test framework has set up; each later one tears it
    // down and builds another, and the framework tears down the last.
    if (&c != cases) {  // a fresh scene for each case
      TearDown();
      SetUp();
    }
    StartRun(1);
    gm->crStage = 3;
    // Seven crystals tell the two ways apart: the paid continue costs 5 and leaves 2, the second
    // button leaves all 7.
    Crystals(7);
    gm->PushFunctionBtnProc(c.functionBtn);
    Steps(2);
    // Mode 1 is placing, with the action button reading 設置. Checking it before the egg breaks
    // makes the later return to mode 0 mean something.
    ASSERT_EQ(gm->crBattleMode, 1);
    ASSERT_EQ(gm->ActionBtnCaption->text, "設置");
    gm->updateBaseLife(-100000);
    StepSeconds(5.5f);
    ASSERT_TRUE(Shown("GameEndUI"));
    // Counted before the press, so that a video requested by the press would show as a larger
    // number. The loop after it also checks that none of the existing ones was played.
    const size_t videos = ads.ads.size();
    if (c.crystals)
      GameEnd()->PushUseCrystalBtn();
    else
      GameEnd()->PushAdRebornBtn();
    Steps(1);
    EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
    EXPECT_EQ(gm->baseLife, gm->baseLifeMax);
    EXPECT_EQ(SaveData::Instance().MtCrystal, c.crystals ? 2 : 7);
    EXPECT_EQ(ads.ads.size(), videos) << "no video asked for";
    for (const auto& ad : ads.ads) EXPECT_EQ(ad->shows, 0);
    EXPECT_EQ(gm->crBattleMode, 0);
    EXPECT_EQ(gm->pushFunctionBtnNo, 0);
    // The object shown while placing has to go with the mode, or it would be left in the field
    // with no button to place it.
    EXPECT_EQ(world->FindWithTag("PreBuildObj"), nullptr);
    EXPECT_EQ(gm->ActionBtnCaption->text, "攻撃");
    EXPECT_EQ(gm->ActionBtnImage->sprite, engine::ui::Sprites::Find(gm->AttackIcon));
    // Once back in the wave neither button continues anything more.
    GameEnd()->PushAdRebornBtn();
    EXPECT_EQ(SaveData::Instance().MtCrystal, c.crystals ? 2 : 7);
  }
}

// A continue goes back to the state the egg broke in, here the interval and not a wave. The break
// lasts 20 s, twice the countdown of 10, so a countdown still running would have started day 2. No
// time passed before the break, so the whole 10 s are still to run afterwards, and 10.5 s cover
// them.
TEST_F(RunEndTest, AnEggBrokenBetweenDaysHoldsTheCountdownUntilTheContinue) {
  StartRun(1);
  gm->crState = GameManager::STATE_INTERVAL;
  gm->EnemyReStartCntObj->GetComponent<EnemyRestartCntController>()->StartCnter(10, 1);
  Crystals(5);
  gm->updateBaseLife(-100000);
  StepSeconds(20.0f);
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU) << "no next day while the egg is broken";
  EXPECT_EQ(gm->crStage, 1);
  GameEnd()->PushUseCrystalBtn();
  EXPECT_EQ(gm->crState, GameManager::STATE_INTERVAL);
  StepSeconds(10.5f);
  EXPECT_EQ(gm->crStage, 2) << "the countdown went on to the next day";
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
}

// Four is one short of the price. The button is shut, and the handler called past it takes nothing
// and leaves the run ended.
TEST_F(RunEndTest, TooFewCrystalsContinueNothing) {
  StartRun(1);
  Crystals(4);
  gm->updateBaseLife(-100000);
  StepSeconds(5.5f);
  EXPECT_FALSE(screens::IsPressable(GameEnd()->UseCrystalBtn.get()));
  GameEnd()->PushUseCrystalBtn();
  EXPECT_EQ(SaveData::Instance().MtCrystal, 4);
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
}

// The hero's fall hid the battle's controls and the egg then broke on top of it. One continue has
// to undo both: the hero lives again without using the death screen, and the controls come back.
TEST_F(RunEndTest, AContinueWhileTheHeroIsDownRevivesItAtTheEgg) {
  StartRun(1);
  HeroFalls();
  Crystals(5);
  gm->updateBaseLife(-100000);
  StepSeconds(5.5f);
  GameEnd()->PushUseCrystalBtn();
  Steps(1);
  EXPECT_TRUE(Hero()->aliveFlg);
  EXPECT_TRUE(screens::IsShown(gm->BattleUICanvas.get()));
}

// Naming this type on the first element of a braced list is enough for the loops below: it fixes
// the list's element type, and the rest can be plain pairs.
struct PointCase {
  int value, points;
};

// The values sit on both sides of each step. Time gives 10 points below 120 s, 9 below 180, 5
// below 300 and 1 from there on; damage steps at 1, 50 and 200. The three scores together
// therefore run from 3 to 30, which are the ends of the rank table in the next test.
TEST(ClearPointsTest, TimeDeathsAndEggDamageGivePoints) {
  for (auto [t, p] : {PointCase{0, 10}, {119, 10}, {120, 9}, {179, 9}, {180, 5}, {299, 5}, {300, 1}, {5000, 1}})
    EXPECT_EQ(GameClearUIController::GetClearTimePoint(t), p) << "time " << t;
  for (auto [d, p] : {PointCase{0, 10}, {1, 5}, {2, 3}, {3, 3}, {4, 1}, {9, 1}})
    EXPECT_EQ(GameClearUIController::GetDeathCntPoint(d), p) << "deaths " << d;
  for (auto [g, p] : {PointCase{0, 10}, {1, 8}, {49, 8}, {50, 5}, {199, 5}, {200, 1}})
    EXPECT_EQ(GameClearUIController::GetEggDamagePoint(g), p) << "damage " << g;
}

TEST(ClearPointsTest, RankBoundariesAndEggDestructions) {
  struct Case {
    int ptSum, destroyed, rank;
    const char* letter;
  };
  // Ranks change at 5, 10, 15, 20, 25 and 30 points, so SS takes full points in all three scores.
  // Destructions lower the rank afterwards: 20 points are rank 4, one destruction makes it 2, and
  // three stop at 0 instead of going below it.
  const Case cases[] = {{30, 0, 6, "SS"}, {29, 0, 5, "S"}, {25, 0, 5, "S"}, {24, 0, 4, "A"}, {20, 0, 4, "A"},
                        {19, 0, 3, "B"},  {15, 0, 3, "B"}, {14, 0, 2, "C"}, {10, 0, 2, "C"}, {9, 0, 1, "D"},
                        {5, 0, 1, "D"},   {4, 0, 0, "E"},  {3, 0, 0, "E"},  {20, 1, 2, "C"}, {20, 3, 0, "E"}};
  for (const auto& c : cases) {
    const int rank = GameClearUIController::GetClearRank(c.ptSum, c.destroyed);
    EXPECT_EQ(rank, c.rank) << c.ptSum << " points, " << c.destroyed << " destructions";
    EXPECT_EQ(GameClearUIController::RankLetter(rank), c.letter);
  }
  EXPECT_EQ(GameClearUIController::RankLetter(7), "");
  // A rank below the table pays a factor of zero.
  EXPECT_EQ(GameClearUIController::GetRankTimes(-1), 0.0f);
  EXPECT_EQ(GameClearUIController::ClearTimeText(125), "02:05");
  // Minutes do not roll over into hours: 3725 s are 62 * 60 + 5, shown as 62:05.
  EXPECT_EQ(GameClearUIController::ClearTimeText(3725), "62:05");
}

// The won run's moment: the fanfare, the hero beside the egg facing the camera; then the clear
// screen stamps its rank and counts the rewards up to what is paid.
TEST_F(RunEndTest, TheVictoryMomentAndTheClearScreensStampAndCount) {
  StartRun(1);
  gm->crStage = 10;
  gm->GameClearProc();
  // Read before any frame runs, so the hero and the camera must already be in place when
  // GameClearProc returns.
  const engine::Vec3 egg = gm->LifeObj->transform().position();
  const engine::Vec3 hero = gm->playerObj->transform().position();
  const engine::Vec3 cam = gm->mainCamera->transform().position();
  Steps(1);
  EXPECT_EQ(OneShots().back(), "Fanfare");
  EXPECT_LT(glm::distance(engine::Vec2(hero.x, hero.z), engine::Vec2(egg.x, egg.z)), 2.5f) << "beside the egg";
  EXPECT_LT(glm::distance(hero, cam), glm::distance(egg, cam)) << "in front of the egg, towards the camera";
  engine::Vec3 facing = gm->playerObj->transform().forward();
  engine::Vec3 toCam = cam - hero;
  // Heights are dropped, because the camera's height must not count against the hero's turn. A dot
  // product above 0.8 then means facing within about 37 degrees of the camera.
  facing.y = toCam.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toCam)), 0.8f) << "turned to the camera";

  // The clear screen opens a little after 6 s, so at this moment its stamp is still large and its
  // figures still climb. Two seconds later both have come to rest.
  StepSeconds(6.2f);
  GameClearUIController* clear = Clear();
  ASSERT_TRUE(Shown("GameClearUI"));
  const std::string paid = "x " + std::to_string(clear->GetEggPt);
  EXPECT_GT(clear->RankLb->transform().localScale().x, 1.2f) << "the stamp comes down";
  EXPECT_NE(clear->EggPtValue->text, paid) << "still counting";
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(clear->RankLb->transform().localScale().x, 1.0f);
  EXPECT_EQ(clear->EggPtValue->text, paid);
  EXPECT_EQ(clear->KyokaMtValue->text, "x " + std::to_string(clear->GetMtKyoka));

  // The stamp falls from three times its size, dips to 0.85 at 0.35 s and settles at 1 by 0.5 s.
  // The count starts at the dip and runs evenly to 1.45 s: at 0.5 s it has done 0.15 of 1.1 s, and
  // 1000 * 0.15 / 1.1 is 136.
  const struct {
    float t;
    float scale;
    int counted;  // of 1000
  } cases[] = {{0.0f, 3.0f, 0},   {0.35f, 0.85f, 0},   {0.5f, 1.0f, 136},
               {0.9f, 1.0f, 500}, {1.45f, 1.0f, 1000}, {9, 1, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(GameClearUIController::StampScale(c.t), c.scale, 0.01f);
    EXPECT_NEAR(GameClearUIController::CountedValue(1000, c.t), c.counted, 1);
  }
}

// 100 s, no falls and no egg damage give 10 + 10 + 10 = 30 points, rank 6.
TEST_F(RunEndTest, AFlawlessClearOnLevelSixAndItsDoubling) {
  GameClearUIController* clear = Clear();
  EXPECT_EQ(clear->InitSetup(100, 0, 0, 0, 6), 6);
  EXPECT_EQ(clear->RankLb->text, "SS");
  EXPECT_EQ(clear->EggPtValue->text, "x 1600");
  EXPECT_EQ(clear->KyokaMtValue->text, "x 1200");
  EXPECT_EQ(clear->DeathCntValue->text, "0回");
  // The counts are indexed from zero, so level 6 is entry 5.
  EXPECT_EQ(SaveData::Instance().ClearCntAtLevel[5], 1);
  ASSERT_TRUE(clear->AdObj->activeSelf()) << "a video is ready";
  clear->PushWatchMovie();
  ads.Watch();
  // The second reward must not double again: 1600 points become 3200, not 6400.
  ads.Send(ThreadedAds::Reward, 0);  // a second reward of the same video
  Steps(2);
  EXPECT_EQ(clear->GetEggPt, 3200);
  EXPECT_EQ(clear->GetMtKyoka, 2400);
  EXPECT_FALSE(clear->AdObj->activeSelf());
  // Ten below the limit, so that paying out 3200 has to stop at the limit instead of passing it.
  SaveData::Instance().EggPt = Const::CO::MATERIAL_MAX - 10;
  clear->PushGetBtn();
  clear->PushGetBtn();
  EXPECT_EQ(SaveData::Instance().EggPt, Const::CO::MATERIAL_MAX);
  // The egg points already sit at their limit and could not show a second payment. The material
  // can: two payments would make 4800.
  EXPECT_EQ(SaveData::Instance().MtKyoka, 2400) << "granted once";
}

// 400 s, five falls and 300 damage give 1 + 1 + 1 = 3 points, the lowest sum there is. Rank 0
// still pays something.
TEST_F(RunEndTest, LevelOneRankEPays60And20) {
  GameClearUIController* clear = Clear();
  EXPECT_EQ(clear->InitSetup(400, 5, 300, 0, 1), 0);
  EXPECT_EQ(clear->GetEggPt, 60);
  EXPECT_EQ(clear->GetMtKyoka, 20);
  EXPECT_EQ(clear->EggDamageValue->text, "300");
}

TEST_F(RunEndTest, TheClearRanksTheRunRewardsAWeaponAndLeavesForTheMenu) {
  StartRun(3);
  gm->crStage = 10;
  // The fraction is dropped in the display: 130.4 s read 02:10. The time earns 9 points, being
  // between 120 and 180 s, and 20 damage earns 8.
  gm->passTimeSec = 130.4f;
  gm->eggAllDamage = 20;
  const size_t owned = SaveData::Instance().SwordSobiList.size();
  const int eggPt = SaveData::Instance().EggPt;
  gm->GameClearProc();
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
  // 9 + 10 + 8 points: rank S.
  EXPECT_EQ(Clear()->ClearRank, 5);
  EXPECT_EQ(Clear()->ClearTimeValue->text, "02:10");
  ASSERT_EQ(SaveData::Instance().SwordSobiList.size(), owned + 1);
  EXPECT_EQ(Clear()->GetWeaponTx->text, "+" + std::to_string(SaveData::Instance().SwordSobiList.back().sobiRank));
  ASSERT_TRUE(gm->clearWeaponObj);
  const engine::Quat before = gm->clearWeaponObj->transform().rotation();
  EXPECT_EQ(SaveData::Instance().crStage, 0);
  EXPECT_EQ(SaveData::Instance().CelarCntAll, 1);
  ASSERT_FALSE(analytics.events.empty());
  EXPECT_EQ(analytics.events.back().parameters["content_type"], "Clear 3");
  EXPECT_EQ(analytics.events.back().parameters["item_id"], "5");
  StepSeconds(6.0f);
  EXPECT_FALSE(Shown("GameClearUI"));
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown("GameClearUI"));
  // Multiplying by the inverse of the earlier rotation leaves just the turn made since, here as
  // angles in radians.
  EXPECT_GT(glm::length(glm::eulerAngles(gm->clearWeaponObj->transform().rotation() * glm::inverse(before))), 0.1f)
      << "the reward weapon turns";
  // Read while the scene still exists, since taking the reward leaves it and the screen goes too.
  const int reward = Clear()->GetEggPt;
  const engine::Ref<GameManager> left(gm);  // an address may come back for the next battle
  Clear()->PushGetBtn();
  Steps(2);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().EggPt, eggPt + reward);
  EXPECT_FALSE(left.get()) << "back to the menu";
}

TEST_F(RunEndTest, PauseStopsTimeSavesAndGivingUpAsksFirst) {
  StartRun(1);
  gm->passTimeSec = 42;
  gm->PushPauseBtn();
  EXPECT_EQ(world->time().timeScale, 0.0f);
  EXPECT_TRUE(gm->IsPaused());
  SaveData::ResetInstanceForTests();
  EXPECT_FLOAT_EQ(SaveData::Instance().PassTimeSec, 42.0f) << "the run was saved";
  const float before = gm->passTimeSec;
  // Frames still run while paused, but with a time scale of 0 they add nothing to the run's time.
  Steps(5);
  EXPECT_EQ(gm->passTimeSec, before);

  gm->PushPauseLevelRestartBtn();
  auto* confirm = gm->ConfirmUI->GetComponent<ConfirmUIController>();
  EXPECT_EQ(confirm->DispMes->text, "タイトルに戻ると現在の進行状況は\nリセットされます。");
  EXPECT_EQ(confirm->BtnMes->text, "はい");
  confirm->PushCloseBtn();
  EXPECT_TRUE(gm->IsPaused()) << "answering no leaves the game paused";
  EXPECT_EQ(world->time().timeScale, 0.0f);

  gm->PushPauseReStartBtn();
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_FALSE(gm->IsPaused());

  // The same question again, now answered with yes. The time scale has to return to 1 on this way
  // out as well, or what follows would stand still.
  gm->PushPauseBtn();
  gm->PushPauseLevelRestartBtn();
  confirm->PushConfirmBtn();
  Steps(2);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 0);
}

// Pausing saves the run and leaving must keep that save: day 4 stays in the file, where giving up
// would have put 0.
TEST_F(RunEndTest, LeavingFromThePauseMenuKeepsTheRunResumable) {
  StartRun(1);
  gm->crStage = 4;
  gm->PushPauseBtn();
  gm->PushPaueseEscapeBtn();
  Steps(2);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 4);
  EXPECT_EQ(world->time().timeScale, 1.0f);
}

// The pause is pressed right after the egg breaks, before the end screen is up. Pausing normally
// saves the run, so it has to be refused here and time must go on.
TEST_F(RunEndTest, NoPauseAfterTheRunEnded) {
  StartRun(1);
  gm->updateBaseLife(-100000);
  gm->PushPauseBtn();
  EXPECT_EQ(world->time().timeScale, 1.0f);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 0) << "a pause after game over must not bring the run back";
}

// An exchange and the shop's crystals answer: a coin sound, and the counters that changed swell.
TEST_F(RunEndTest, ExchangesAndShopRewardsSoundAndShowTheirChange) {
  StartRun(1);
  Steps(2);
  auto* kyokaPunch = gm->MtKyokaTx->gameObject().GetComponent<ValuePunch>();
  auto* crystalPunch = gm->MtCrystalTx->gameObject().GetComponent<ValuePunch>();
  ASSERT_NE(kyokaPunch, nullptr);
  ASSERT_NE(crystalPunch, nullptr);
  EXPECT_FALSE(crystalPunch->punching());
  // One exchange takes 10 of these 20 crystals and adds material, so both counters change and both
  // must swell.
  Crystals(20);
  gm->PushMyKyokaAddBtn();
  Screen<MaterialChangeDialogController>("MtChangeUI")->PushChangeBtn();
  EXPECT_EQ(OneShots().back(), "Purchase");
  Steps(1);
  EXPECT_TRUE(kyokaPunch->punching());
  EXPECT_TRUE(crystalPunch->punching());
  EXPECT_GT(gm->MtKyokaTx->transform().localScale().x, 1.05f);
  StepSeconds(0.5f);
  EXPECT_FALSE(kyokaPunch->punching());
  EXPECT_FLOAT_EQ(gm->MtKyokaTx->transform().localScale().x, 1.0f) << "settled back";

  // Empties the log of sounds, otherwise the exchange's Purchase would still be the last entry and
  // satisfy the shop's check.
  engine::audio::ClearPlayLog();
  gm->PushCrystalAddBtn();
  auto* shop = Screen<KakinUIController>("KakinUI");
  ASSERT_NE(shop, nullptr);
  shop->PushDairyFreeBtn();
  EXPECT_EQ(OneShots().back(), "Purchase");
  Steps(1);
  EXPECT_TRUE(crystalPunch->punching());
  // The swell starts at 1.35 and shrinks evenly to 1 in 0.3 s: halfway it is 1.35 - 0.175 = 1.175.
  // Sampling 0.0001 s later shifts the scale by about 0.0001, far inside the tolerance.
  for (const auto& c : {std::pair{0.0f, 1.35f}, std::pair{0.15f, 1.175f}, std::pair{0.3f, 1.0f}})
    EXPECT_NEAR(ValuePunch::ScaleAt(c.first + 1e-4f), c.second, 0.01f) << c.first;
}

TEST_F(RunEndTest, MaterialExchangeRatesAndTooFewCrystals) {
  StartRun(1);
  auto* dialog = Screen<MaterialChangeDialogController>("MtChangeUI");
  // One short of the price of 10. The shut button and the handler called past it must both leave
  // crystals and energy alone.
  Crystals(9);
  gm->PushMyEnegyAddBtn();
  EXPECT_TRUE(Shown("MtChangeUI"));
  EXPECT_EQ(dialog->GetMtValue->text, "3000");
  EXPECT_EQ(dialog->NeedCrystalTx->text, "x 10");
  EXPECT_FALSE(screens::IsPressable(dialog->ChangeBtn.get()));
  const int energy = gm->crMtEnergy;
  dialog->PushChangeBtn();
  EXPECT_EQ(gm->crMtEnergy, energy);
  EXPECT_EQ(SaveData::Instance().MtCrystal, 9);

  // The same dialog is switched to the other material while still open. Two exchanges take 25 to
  // 15 to 5 and give 2 * 100; the remaining 5 no longer cover a third, so the button shuts.
  Crystals(25);
  gm->PushMyKyokaAddBtn();
  EXPECT_EQ(dialog->GetMtValue->text, "100");
  const int kyoka = SaveData::Instance().MtKyoka;
  dialog->PushChangeBtn();
  dialog->PushChangeBtn();
  EXPECT_EQ(SaveData::Instance().MtKyoka, kyoka + 200);
  EXPECT_EQ(SaveData::Instance().MtCrystal, 5);
  EXPECT_EQ(gm->MtCrystalTx->text, "5");
  EXPECT_FALSE(screens::IsPressable(dialog->ChangeBtn.get()));

  Crystals(10);
  // Brings the energy to 5 below its limit. The exchange offers 3000, of which 5 fit; the rest is
  // lost and the full 10 crystals are still paid.
  gm->updateMtEnergy(Const::CO::MATERIAL_MAX - 5 - gm->crMtEnergy);
  gm->PushMyEnegyAddBtn();
  dialog->PushChangeBtn();
  EXPECT_EQ(gm->crMtEnergy, Const::CO::MATERIAL_MAX);
  EXPECT_EQ(SaveData::Instance().MtCrystal, 0);
  dialog->PushCloseBtn();
  EXPECT_FALSE(Shown("MtChangeUI"));
}

}  // namespace
