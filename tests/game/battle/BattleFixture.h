// A small battle field for run-controller tests: the egg, four gates with towers, the countdown,
// the information box, the labels and the run controller, in a fresh data folder. Enemy templates
// are stand-ins whose controller is switched off, so that only the run's bookkeeping acts on them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyGateController.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/EnemyRestartCntController.h"
#include "game/ui/battle/InfomationBoxController.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace battletest {

// Lays out a minimal field in code and steps a real GameManager through it in quarter-second
// frames. SetUp registers the enemy templates, builds the field and takes one step, so a test
// begins with behaviours that are already set up. A test then usually starts a day, lets its
// enemies appear and removes them, and that order matters because the helpers read the run's
// counters and its live enemy list. The gates stand 44 units from the centre, and GateOf turns a
// point back into an index of this array.
inline const engine::Vec3 kGatePositions[4] = {{0, 0, 44}, {44, 0, 0}, {0, 0, -44}, {-44, 0, 0}};

class BattleFixture : public ::testing::Test {
 protected:
  // A quarter is exact in binary, so adding frames up gathers no rounding error.
  static constexpr float kFrame = 0.25f;

  void SetUp() override {
    // Installed before the world exists and taken away after it is destroyed, so events sent while
    // objects are built or torn down still reach a live recorder.
    engine::platform::Analytics::Set(&analytics);
    world = std::make_unique<engine::World>();
    // The fixed seed comes before anything is built, so random draws repeat from one run to the
    // next.
    world->random().InitState(1234);
    RegisterStandIns();
    BuildField();
    world->Step(kFrame);  // set-up of every behaviour
  }

  void TearDown() override {
    world.reset();
    engine::platform::Analytics::Set(nullptr);
  }

  void RegisterStandIns() {
    for (int i = 0; i < 6; ++i) {
      // The index is captured by value because the template function is called long after the loop
      // variable is gone.
      world->RegisterTemplate("Prefab/Enemy" + std::to_string(i), [i](engine::World& w) {
        engine::GameObject* o = w.CreateGameObject("Enemy" + std::to_string(i));
        o->tag = "Enemy";
        o->AddComponent<EnemyController>()->SetEnabled(false);
        return o;
      });
    }
  }

  engine::ui::Text* Label(const char* name) {
    engine::GameObject* o = world->CreateGameObject(name);
    return o->AddComponent<engine::ui::Text>();
  }

  void BuildField() {
    engine::World& w = *world;
    w.CreateGameObject("ShareGameManager")->AddComponent<ShareGameManager>();
    engine::GameObject* life = w.CreateGameObject("Life");
    life->tag = "Life";
    w.CreateGameObject("Egg", &life->transform());
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* gate = w.CreateGameObject("EnemyGate" + std::to_string(i));
      gate->transform().SetPosition(kGatePositions[i]);
      w.CreateGameObject("GateTower", &gate->transform());
      gate->AddComponent<EnemyGateController>();
    }
    engine::GameObject* cnt = w.CreateGameObject("EnemyReStartCnt");
    countdown = cnt->AddComponent<EnemyRestartCntController>();
    countdown->CntLb = Label("CntLb");
    engine::GameObject* info = w.CreateGameObject("InfomationBox");
    info->AddComponent<engine::ui::CanvasGroup>();
    infoBox = info->AddComponent<InfomationBoxController>();
    infoBox->InfomationText = Label("InfomationText");
    engine::GameObject* alert = w.CreateGameObject("AlertUI");
    alert->tag = "AlertUI";
    alert->AddComponent<engine::ui::Canvas>()->SetEnabled(false);
    alertBox = alert->AddComponent<AlertUIController>();
    alertBox->AlertMes = Label("AlertMes");

    engine::GameObject* gmObj = w.CreateGameObject("GameManager");
    gmObj->tag = "GameManager";
    // The egg, gates, countdown and boxes already exist when the run controller is added. Its
    // labels follow, still ahead of the first step in SetUp.
    gm = gmObj->AddComponent<GameManager>();
    gm->StageLb = Label("StageLb");
    gm->PassTimeSecLb = Label("PassTimeSecLb");
    gm->mtEnegyTx = Label("mtEnegyTx");
    gm->MtKyokaTx = Label("MtKyokaTx");
    gm->MtCrystalTx = Label("MtCrystalTx");
  }

  // Runs frames until `done` holds or `seconds` of game time have passed.
  template <class F>
  void StepUntil(F done, float seconds) {
    // The condition is tested before each frame, so nothing runs if it already holds. Running out
    // of time is not reported, and a caller has to check the result itself.
    for (float t = 0; t < seconds && !done(); t += kFrame) world->Step(kFrame);
  }
  void StepSeconds(float seconds) {
    // Rounds up to whole frames: 1.0 s runs 4 and 0.3 s runs 2. The small margin keeps a rounding
    // error from adding one more.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world->Step(kFrame);
  }
  // Starts day `day` of a run on `level` without the first countdown.
  void StartDay(int level, int day) {
    gm->NewGameProc(level);
    countdown->StartCnter(0, 4);  // the first countdown is not wanted here
    // WaveStartProc moves on to the next day, so day 3 is started from 2.
    gm->crStage = day - 1;
    gm->WaveStartProc();
  }
  void SpawnWholeDay() {
    StepUntil([&] { return gm->dispedEnemyCnt >= gm->crStageEnemySum; }, 200.0f);
    // The wait ends at the sum or above it, and the equality then catches one enemy too many. A
    // failure leaves only this helper, not the calling test.
    ASSERT_EQ(gm->dispedEnemyCnt, gm->crStageEnemySum);
  }
  void KillAll() {
    // Removing an enemy changes the live list, so the loop walks over a copy.
    const auto list = gm->enemyList;
    for (const auto& e : list) gm->removeFromEnemyList(e.m_EnemyController->enemyNo);
  }
  int GateOf(engine::Vec3 p) const {
    // Neighbouring gates are about 62 units apart, so a radius of 4 can match one at most.
    for (int g = 0; g < 4; ++g)
      if (glm::distance(p, kGatePositions[g]) < 4.0f) return g;
    return -1;
  }

  // Declared first and therefore destroyed last, so the data folder outlives the world that uses
  // it.
  testsupport::GameDataFolder dir_;
  engine::platform::RecordingAnalytics analytics;
  std::unique_ptr<engine::World> world;
  // This and the pointers below belong to objects of the world and are invalid once TearDown has
  // reset it.
  GameManager* gm = nullptr;
  EnemyRestartCntController* countdown = nullptr;
  InfomationBoxController* infoBox = nullptr;
  AlertUIController* alertBox = nullptr;
};

}  // namespace battletest
