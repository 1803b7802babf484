// Run start, resume and saving: what a new run sets and saves, how a saved run comes back, and the
// save when the app goes to the background.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SoundManager.h"
#include "game/player/ThirdPersonCamera2.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// Checks how run values travel between the manager and the save file, and what a starting or
// ending run does to the scene around it. NewGameProc writes a fresh run, SaveProc stores a
// running one, and GameStartProc(false) brings a stored one back. Resetting the SaveData instance
// between writing and checking makes the next access read the file. The later fixtures use the
// same battle scene for finished runs, sound, the exchange of the hero, delayed actions and random
// positions.
class RunStartTest : public battletest::BattleFixture {
 protected:
  // Counts the gates whose tower object is itself active, so the visible scene can be compared
  // with the manager's own openGateNo.
  int OpenTowers() const {
    int n = 0;
    for (auto& g : gm->enemyGate)
      if (g->transform().Find("GateTower")->gameObject().activeSelf()) ++n;
    return n;
  }
  // Saves a run as the record would hold it, then starts a fresh scene and resumes it.
  void ResumeSaved(int state, int stage, float nokori) {
    // The values are unlike those of a new run, so a field that was not restored shows up in the
    // caller's checks.
    SaveData& s = SaveData::Instance();
    s.CrSelectedLevel = 2;
    s.crStage = stage;
    s.GameCrState = state;
    s.GameIntervalNokoriSec = nokori;
    s.PassTimeSec = 425.0f;
    s.mtValue = 777;
    s.BaseLife = 640;
    s.EggAllDamage = 360;
    s.playerDeathDCnt = 2;
    s.EggDestroyCnt = 1;
    ASSERT_TRUE(s.Save());
    // Dropping the instance forces GameStartProc to work from the file. It runs on the scene
    // already loaded, so a caller that loops resumes over whatever the previous case left there.
    SaveData::ResetInstanceForTests();
    gm->GameStartProc(false);
  }
};

// What a new run on a level starts with: its energy and the number of open gates.
struct LevelCase {
  int level, energy, gates;
};

// Levels go in pairs: each pair adds 1000 energy and one gate to the one before. The cases run on
// the same manager, so every new run must also replace the amounts and gates of the previous one.
TEST_F(RunStartTest, NewRunAmountsAndGatesPerLevel) {
  const LevelCase cases[] = {{1, 1000, 2}, {2, 1000, 2}, {3, 2000, 3}, {4, 2000, 3}, {5, 3000, 4}, {6, 3000, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    gm->NewGameProc(c.level);
    EXPECT_EQ(gm->crState, GameManager::STATE_PRE_WAVE);
    EXPECT_EQ(gm->SelectedLevel, c.level);
    EXPECT_EQ(gm->crMtEnergy, c.energy);
    EXPECT_EQ(gm->mtEnegyTx->text, std::to_string(c.energy));
    EXPECT_EQ(gm->openGateNo, c.gates);
    EXPECT_EQ(OpenTowers(), c.gates);
    // Gates open from the first one onwards: with 3 open gates, indexes 0 to 2 are open and index
    // 3 is shut.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(gm->enemyGate[i]->GetComponent<EnemyGateController>()->GateOpenFlg, i < c.gates);
    // The wait before the first day has its own countdown kind, 4, and lasts 120 s; until it ends
    // no day is shown.
    EXPECT_EQ(countdown->RestartKbn, 4);
    EXPECT_FLOAT_EQ(countdown->nokoriTimeForNextWave, 120.0f);
    EXPECT_EQ(countdown->NokoriTimeLb, "敵の出現まで:");
    EXPECT_EQ(gm->StageLb->text, "Day:--");
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "StartLv " + std::to_string(c.level));
    EXPECT_EQ(analytics.events.back().parameters, nlohmann::ordered_json({{"level", c.level}}));
  }
}

TEST_F(RunStartTest, NewRunResetsTheRunInTheSave) {
  SaveData& s = SaveData::Instance();
  // These leftovers of an earlier run all differ from what a new run should hold, so a value that
  // was not reset cannot pass by chance.
  s.crStage = 7;
  s.BuildObjSaveFlg = true;
  s.SoldierSaveFlg = true;
  s.crCharaLv = 30;
  s.RebornAbleCnt = 0;
  s.Kyoka_Egg = 3;
  s.HihouList.fill(1);
  gm->crChara = 2;
  gm->NewGameProc(5);
  SaveData::ResetInstanceForTests();
  // The record is fetched again after the reset, so the checks below see what NewGameProc wrote to
  // the file.
  const SaveData& saved = SaveData::Instance();
  EXPECT_EQ(saved.crStage, 0) << "a run left in the first countdown cannot be resumed";
  EXPECT_FALSE(saved.BuildObjSaveFlg);
  EXPECT_FALSE(saved.SoldierSaveFlg);
  EXPECT_EQ(saved.CrSelectedLevel, 5);
  EXPECT_EQ(saved.crCharaLv, 1);
  EXPECT_EQ(saved.crNeedExp, ShareGameManager::Instance()->GetExpTableValue(2));
  EXPECT_EQ(saved.RebornAbleCnt, 3);
  // The egg enhancement is progress that outlives a run, so level 3 is kept and gives 1000 + 2 *
  // 200 = 1400.
  EXPECT_EQ(saved.BaseLife, 1400) << "1000 + 200 per egg enhancement level above 1";
  EXPECT_EQ(saved.mtValue, 3000);
  // Every treasure was marked as owned before the start; afterwards slot 3 alone is owned and the
  // others are back to -1.
  for (int i = 0; i < SaveData::kHihouCount; ++i) EXPECT_EQ(saved.HihouList[i], i == 3 ? 1 : -1) << "treasure " << i;
  EXPECT_EQ(gm->baseLife, 1400);
  EXPECT_EQ(gm->baseLifeMax, 1400);
  EXPECT_EQ(gm->GetMaxLife(), 1400);
}

// No action is needed here: the fixture's own start has already given the weapon, and the manager
// is waiting in the idle state with no run begun.
TEST_F(RunStartTest, FirstStartGetsTheStartingWeapon) {
  const auto& list = SaveData::Instance().SwordSobiList;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].SNum, 0);
  EXPECT_EQ(list[0].sobiRank, 1);
  EXPECT_EQ(list[0].sobiNo, 0);
  EXPECT_EQ(list[0].Atk, 20);
  EXPECT_EQ(list[0].Def, 20);
  EXPECT_EQ(gm->crState, GameManager::STATE_IDLE);
  EXPECT_TRUE(gm->GameManagerUpdateFlg);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().SwordSobiList.size(), 1u) << "and it was saved";
}

// A saved state, day and remaining time, with the countdown kind and length that resuming must
// produce from them.
struct ResumeCase {
  int state, stage;
  float nokori;
  int kind;
  float seconds;
};

TEST_F(RunStartTest, ResumeBetweenDaysContinuesTheSavedCountdown) {
  // A run saved between days keeps its remaining time, while one saved in a wave or before the
  // first gets 3 s whatever was stored: 44 becomes 3. The interval after day 10 leads to the clear
  // and not to another day, hence kind 2.
  const ResumeCase cases[] = {{GameManager::STATE_INTERVAL, 4, 12.5f, 1, 12.5f},
                              {GameManager::STATE_INTERVAL, 10, 30.0f, 2, 30.0f},
                              {GameManager::STATE_WAVE, 6, 44.0f, 1, 3.0f},
                              {GameManager::STATE_PRE_WAVE, 1, 10.0f, 1, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " day " << c.stage);
    ResumeSaved(c.state, c.stage, c.nokori);
    EXPECT_EQ(gm->crState, c.state);
    EXPECT_EQ(gm->crStage, c.stage);
    EXPECT_EQ(gm->SelectedLevel, 2);
    EXPECT_EQ(countdown->RestartKbn, c.kind);
    EXPECT_FLOAT_EQ(countdown->nokoriTimeForNextWave, c.seconds);
    EXPECT_TRUE(countdown->gameObject().activeSelf());
    EXPECT_EQ(gm->crMtEnergy, 777);
    EXPECT_EQ(gm->baseLife, 640);
    EXPECT_EQ(gm->eggAllDamage, 360);
    EXPECT_EQ(gm->playerDeathCnt, 2);
    EXPECT_EQ(gm->eggDestroyCnt, 1);
    EXPECT_FLOAT_EQ(gm->passTimeSec, 425.0f);
    // 425 s is 7 minutes and 5 seconds.
    EXPECT_EQ(gm->PassTimeSecLb->text, "07:05");
    EXPECT_EQ(gm->StageLb->text, "Day:" + std::to_string(c.stage) + "/10");
  }
}

TEST_F(RunStartTest, ResumeMidWaveStartsTheNextDayAfterThreeSeconds) {
  ResumeSaved(GameManager::STATE_WAVE, 6, 0);
  // The waits bracket the 3 s countdown: at 2.75 s it is still day 6, and at 3.25 s day 7 has
  // begun. The interrupted wave is not played again.
  StepSeconds(2.75f);
  EXPECT_EQ(gm->crStage, 6);
  StepSeconds(0.5f);
  EXPECT_EQ(gm->crStage, 7);
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
  EXPECT_EQ(gm->crStageEnemySum, 15);
  EXPECT_EQ(gm->openGateNo, 2);
}

// The usual step to the next day would lead past the last one, so day 10 is repeated instead. A
// stored 11 is brought down to 10 on loading, and the save made afterwards must hold 10 as well.
TEST_F(RunStartTest, ResumeMidDayTenPlaysDayTenAgain) {
  // 11 is what an older build could write after such a resume; it comes back as the last day too.
  for (int saved : {10, 11}) {
    ResumeSaved(GameManager::STATE_WAVE, saved, 0);
    EXPECT_EQ(gm->StageLb->text, "Day:10/10") << saved;
    StepSeconds(3.25f);
    EXPECT_EQ(gm->crStage, 10) << saved;
    EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
    EXPECT_EQ(gm->StageLb->text, "Day:10/10");
    EXPECT_EQ(gm->crStageEnemySum, 15);
    gm->SaveProc();
    SaveData::ResetInstanceForTests();
    EXPECT_EQ(SaveData::Instance().crStage, 10);
  }
}

TEST_F(RunStartTest, SaveProcWritesTheRunAndTheCountdownLeft) {
  gm->NewGameProc(3);
  // Skipping the first countdown starts day 1 at once, which makes the run one that can be
  // resumed.
  countdown->PushSkipBtn();
  StepSeconds(2.0f);
  gm->CrMtKyoka = 55;
  gm->CrMtCrystal = 9;
  gm->baseLife = 900;
  gm->eggAllDamage = 100;
  // A countdown is started by hand so that the time left is known. No step follows before the
  // save, so exactly 33 s must be stored.
  countdown->StartCnter(33.0f, 1);
  gm->SaveProc();
  SaveData::ResetInstanceForTests();
  const SaveData& s = SaveData::Instance();
  EXPECT_EQ(s.crStage, 1);
  EXPECT_EQ(s.GameCrState, GameManager::STATE_WAVE);
  EXPECT_FLOAT_EQ(s.GameIntervalNokoriSec, 33.0f);
  EXPECT_EQ(s.MtKyoka, 55);
  EXPECT_EQ(s.MtCrystal, 9);
  EXPECT_EQ(s.BaseLife, 900);
  EXPECT_EQ(s.EggAllDamage, 100);
  // The run time grows by whole frames and is therefore compared with a tolerance.
  EXPECT_NEAR(s.PassTimeSec, 2.0f, 0.3f);
}

TEST_F(RunStartTest, BackgroundSavesOnlyDuringARun) {
  // The stored day belongs to an earlier run while the manager is idle. Saving the idle manager's
  // values over it would lose that run.
  SaveData::Instance().crStage = 4;
  ASSERT_TRUE(SaveData::Instance().Save());
  world->SetApplicationPaused(true);  // at the menu: the saved run stays as it is
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 4);

  gm->NewGameProc(1);
  countdown->PushSkipBtn();
  world->SetApplicationPaused(true);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 1);
  EXPECT_EQ(SaveData::Instance().GameCrState, GameManager::STATE_WAVE);
}

// How a run ends: the egg is lost, or the countdown after day 10 runs out.
struct RunEndCase {
  const char* name;
  bool eggLost;
  // GoogleTest finds this function through the type of its argument and prints the name in its
  // messages in place of the raw bytes.
  friend void PrintTo(const RunEndCase& c, std::ostream* os) { *os << c.name; }
};

// Runs one test body for both endings, with the case supplied as the parameter.
class FinishedRunTest : public battletest::BattleFixture, public ::testing::WithParamInterface<RunEndCase> {};

TEST_P(FinishedRunTest, NoLaterSaveBringsTheRunBack) {
  StartDay(2, 10);
  // Day 10 is stored first, so there really is a run in the file that the ending has to remove and
  // a later save could bring back.
  gm->SaveProc();
  ASSERT_EQ(SaveData::Instance().crStage, 10);
  if (GetParam().eggLost)
    gm->GameOverProc();
  else
    gm->GameClearProc();
  ASSERT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
  world->SetApplicationPaused(true);  // the player leaves during the end presentation
  world->SetApplicationPaused(false);
  gm->SaveProc();  // as the pause button or the training scene would
  // Seven seconds is longer than the delay of either end screen, about 5 s after a lost egg and a
  // little over 6 s after a clear.
  StepSeconds(7.0f);
  world->SetApplicationPaused(true);  // and again at the end screen
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 0) << "nothing is left to resume";
  // The day records are indexed from zero, so slot 1 is level 2. Finishing the last day must not
  // count as an eleventh.
  EXPECT_LE(SaveData::Instance().MaxPassDayAtLevel[1], 10);
}

INSTANTIATE_TEST_SUITE_P(Ends, FinishedRunTest,
                         ::testing::Values(RunEndCase{"GameOver", true}, RunEndCase{"Clear", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes are cut off at both ends: 99,999,990 + 30 stops at 99,999,999, and a loss larger than
// the stock stops at 0. SaveProc is not called, so the values in the file come from the update
// methods themselves.
TEST_F(RunStartTest, MaterialCountersStayInRangeAndAreSaved) {
  gm->crMtEnergy = 99'999'990;
  gm->updateMtEnergy(30);
  EXPECT_EQ(gm->crMtEnergy, 99'999'999);
  gm->updateMtEnergy(-200'000'000);
  EXPECT_EQ(gm->crMtEnergy, 0);
  gm->UpdateMtKyoka(12);
  gm->UpdateMtCristal(5);
  EXPECT_EQ(gm->MtKyokaTx->text, "12");
  EXPECT_EQ(gm->MtCrystalTx->text, "5");
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().mtValue, 0);
  EXPECT_EQ(SaveData::Instance().MtKyoka, 12);
  EXPECT_EQ(SaveData::Instance().MtCrystal, 5);
}

TEST_F(RunStartTest, EndPresentationStopsTheRunAndLooksAtTheEgg) {
  engine::GameObject* cam = world->CreateGameObject("MainCamera");
  cam->tag = "MainCamera";
  gm->mainCamera = cam;
  gm->NewGameProc(1);
  gm->EnshutuPrepare();
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
  gm->CameraToEgg();
  EXPECT_EQ(cam->transform().position(), engine::Vec3(0.0f, 2.29f, -4.69f));
  // Both vectors have length 1, so a dot product of nearly 1 means that the camera faces the point
  // 2 units above the origin.
  const engine::Vec3 look = glm::normalize(engine::Vec3(0, 2, 0) - cam->transform().position());
  EXPECT_NEAR(glm::dot(cam->transform().forward(), look), 1.0f, 1e-4f);
}

}  // namespace

namespace {

class RunSoundTest : public battletest::BattleFixture {
 protected:
  void SetUp() override {
    // The null backend is chosen before the base fixture builds the scene, so nothing created
    // there can start on a real audio device.
    engine::audio::Init(engine::audio::Backend::Null);
    BattleFixture::SetUp();
    engine::GameObject* player = world->CreateGameObject("SoundManager");
    player->tag = "SoundManager";
    {
      engine::World::BuildBatch batch(*world);
      music = player->AddComponent<SoundManager>();
      for (const char* name : {"BGM_title", "BGM_game"}) {
        auto* s = world->CreateGameObject(name, &player->transform())->AddComponent<engine::audio::AudioSource>();
        // Sources must not start by themselves, or the music checks could not tell who began the
        // playing.
        s->playOnAwake = false;
        s->clip = engine::audio::AudioClip::Load(name);
        (std::string(name) == "BGM_title" ? music->BGM_title : music->BGM_game) = s;
      }
    }
    gm->E_SFXManager = world->CreateGameObject("SFXManager")->AddComponent<SFXManager>();
    // Sounds made while the scene was built are dropped, so the log begins with the test's own
    // actions.
    engine::audio::ClearPlayLog();
  }
  // Keeps the clips played as one-shots, in playing order, so other kinds of playback do not
  // disturb the comparison.
  std::vector<std::string> OneShots() const {
    std::vector<std::string> out;
    for (const auto& r : engine::audio::PlayLog())
      if (r.kind == engine::audio::PlayKind::OneShot) out.push_back(r.clip);
    return out;
  }
  SoundManager* music = nullptr;
};

TEST_F(RunSoundTest, RunStartSwapsTheTitleMusicForTheBattleMusic) {
  music->PlayTitle();
  gm->NewGameProc(2);
  EXPECT_FALSE(music->BGM_title->isPlaying());
  EXPECT_TRUE(music->BGM_game->isPlaying());
}

TEST_F(RunSoundTest, GameOverEndsTheRunAndTheEndScreenPlaysTheEggLost) {
  gm->NewGameProc(2);
  countdown->PushSkipBtn();
  StepSeconds(2);
  // A non-zero day is put in the record so that the 0 found later can be traced to GameOverProc.
  SaveData::Instance().crStage = 1;
  gm->GameOverProc();
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
  EXPECT_EQ(gm->eggDestroyCnt, 1);
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 0) << "nothing is left to resume";
  // The egg's sound belongs to the opening of the end screen and not to the moment of the loss:
  // silent after 4.75 s, played once by 5.25 s.
  StepSeconds(4.75f);
  EXPECT_TRUE(OneShots().empty());
  StepSeconds(0.5f);
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"EggDeath"}));
}

}  // namespace

namespace {

class HeroSwapTest : public battletest::BattleFixture {};

TEST_F(HeroSwapTest, ChosenHeroTakesThePlaceOfTheSceneHeroAndTheRigFollowsIt) {
  engine::GameObject* placeholder = world->FindWithTag("Player");
  if (!placeholder) {
    placeholder = world->CreateGameObject("Placeholder");
    placeholder->tag = "Player";
  }
  // A position and a heading away from the defaults show that the new hero takes over the old
  // one's pose and is not just created at the origin.
  placeholder->transform().SetPosition({0, 0, -6});
  placeholder->transform().SetEulerAngles({0, 30, 0});
  // This reference does not keep the object alive and turns false once it is destroyed, which a
  // raw pointer could not show.
  engine::Ref<engine::GameObject> previous = placeholder;
  engine::GameObject* rig = world->CreateGameObject("MultipurposeCameraRig");
  auto* follow = rig->AddComponent<ThirdPersonCamera2>();
  // The hero is created from a template found by name, so one for hero 4 must be registered before
  // updateCharactor is called.
  world->RegisterTemplate("Prefab/Hero4", [](engine::World& w) { return w.CreateGameObject("Hero4"); });
  gm->crChara = 4;
  gm->updateCharactor();
  world->Step(kFrame);
  engine::GameObject* hero = world->FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->name, "Hero4");
  EXPECT_EQ(gm->playerObj.get(), hero);
  EXPECT_EQ(follow->Target.get(), hero);
  EXPECT_EQ(hero->transform().position(), engine::Vec3(0, 0, -6));
  EXPECT_NEAR(hero->transform().eulerAngles().y, 30.0f, 1e-3f);
  // Two objects with this tag would make a lookup by tag ambiguous, so the old hero has to be gone
  // within the step.
  EXPECT_EQ(world->FindGameObjectsWithTag("Player").size(), 1u) << "the previous hero is gone";
  EXPECT_FALSE(previous) << "and freed";
}

}  // namespace

namespace {

class RunServicesTest : public battletest::BattleFixture {};

// The delay of 1 s is counted in scaled time. Five seconds of frames at scale 0 use up none of it;
// after that 0.75 s is too short, and 1.25 s is enough. The further 3 s show that the action does
// not repeat.
TEST_F(RunServicesTest, DelayedActionWaitsOnGameTimeAndRunsOnce) {
  int runs = 0;
  gm->DelayMethod(1.0f, [&] { ++runs; });
  world->time().timeScale = 0;
  StepSeconds(5);
  EXPECT_EQ(runs, 0) << "the game stands still";
  world->time().timeScale = 1;
  StepSeconds(0.75f);
  EXPECT_EQ(runs, 0);
  StepSeconds(0.5f);
  EXPECT_EQ(runs, 1);
  StepSeconds(3);
  EXPECT_EQ(runs, 1);
}

// The range is a half side: with 2, x lies between 8 and 12 and z between -6 and -2, while the
// height stays at 3.
TEST_F(RunServicesTest, RandomPointNearATargetStaysInItsSquareAtItsHeight) {
  const engine::Vec3 target{10, 3, -4};
  bool left = false, right = false, near = false, far = false;
  for (int i = 0; i < 200; ++i) {
    const engine::Vec3 p = gm->GetRandomPosForTargetPos(target, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    EXPECT_LE(std::abs(p.x - target.x), 2.0f);
    EXPECT_LE(std::abs(p.z - target.z), 2.0f);
    // The flags remember which sides were hit. With 200 draws, a side that is never hit points to
    // a one-sided range and not to bad luck.
    left |= p.x < target.x;
    right |= p.x > target.x;
    near |= p.z < target.z;
    far |= p.z > target.z;
  }
  EXPECT_TRUE(left && right && near && far) << "all four sides are drawn";
}

}  // namespace
