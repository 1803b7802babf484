// What the run tells its screens in the real battle scene: the days that start and end, and every
// way a run ends, each through the one place that takes the run out of the save record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/frontend/MenuUIController.h"
#include "game/ui/battle/ConfirmUIController.h"
#include "game/ui/battle/PlayerDeathUIController.h"
#include "tests/game/battle/RunEndFixture.h"

namespace {

// What the run tells is written into one list of short texts, such as "start 1" or "end 0", so one
// comparison checks order, number and content together. Listen() has to come after gm is current
// and before the action under test, since earlier events are not heard.
class RunEventsTest : public runendtest::RunEndFixture {
 protected:
  // Listens to the run's events from an object of the scene, writing what it hears.
  void Listen() {
    engine::GameObject* ear = world->CreateGameObject("Ear");
    gm->events.dayStarted.Connect(*ear, [this](int d) { heard.push_back("start " + std::to_string(d)); });
    gm->events.dayCleared.Connect(*ear, [this](int d) { heard.push_back("clear " + std::to_string(d)); });
    gm->events.runEnded.Connect(*ear, [this](RunEnd how) {
      heard.push_back("end " + std::to_string(static_cast<int>(how)));
      // Read inside the handler on purpose: it shows that the run had already left the record when
      // the end was told, not just some time later.
      savedDayWhenTold = SaveData::Instance().crStage;
    });
  }
  void KillTheDay() {
    // A day ends when its last enemy is reported, so they must all have come out first. The limit
    // is 4000 steps of 0.1 s, or 400 s of game time.
    for (int i = 0; i < 4000 && gm->dispedEnemyCnt < gm->crStageEnemySum; ++i) world->Step(0.1f);
    const auto list = gm->enemyList;
    for (const auto& e : list)
      if (EnemyController* c = e.m_EnemyController.get()) gm->removeFromEnemyList(c->enemyNo);
  }
  std::vector<std::string> heard;
  int savedDayWhenTold = -1;
};

TEST_F(RunEventsTest, TheDaysOfARunAreToldAsTheyStartAndEnd) {
  gm->NewGameProc(1);
  Steps(1);
  Listen();
  gm->WaveStartProc();
  KillTheDay();
  // Called directly, so the second day starts without waiting for the countdown.
  gm->WaveStartProc();
  EXPECT_EQ(heard, (std::vector<std::string>{"start 1", "clear 1", "start 2"}));
}

TEST_F(RunEventsTest, EveryWayARunEndsIsToldOnceAndLeavesNoRunInTheRecord) {
  // Looks the hero up through gm at each call, because gm is replaced for every case.
  auto hero = [this] { return gm->playerObj->GetComponent<MyCharaController>(); };
  const struct {
    RunEnd how;
    std::function<void()> end;
  } cases[] = {
      {RunEnd::GameOver, [&] { gm->updateBaseLife(-100000); }},
      {RunEnd::Clear,
       [&] {
         gm->crStage = 10;
         gm->GameClearProc();
       }},
      {RunEnd::GivenUp,
       [&] {
         gm->PushPauseBtn();
         gm->PushPauseLevelRestartBtn();
         gm->ConfirmUI->GetComponent<ConfirmUIController>()->PushConfirmBtn();
       }},
      {RunEnd::Abandoned,
       [&] {
         SaveData::Instance().HihouList[0] = -1;
         hero()->updateHp(-100000, false);
         StepSeconds(2.5f);
         Screen<PlayerDeathUIController>("PlayerDeathUI")->PushBackBtn();
       }},
      {RunEnd::Declined,
       [&] {
         world->FindIncludingInactive("MenuUI")->GetComponent<MenuUIController>()->MenuUICallBackFromConfrimUI(0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    world->LoadScene("SampleScene");
    Steps(1);
    // Loading the scene makes a new manager, so the pointer is fetched again before anything uses
    // it, and Listen() has to connect to the new one.
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    StartRun(1);
    // Makes sure a run is in the record, so that the 0 afterwards is the work of the ending.
    SaveData::Instance().crStage = 1;
    heard.clear();
    savedDayWhenTold = -1;
    Listen();
    c.end();
    Steps(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"end " + std::to_string(static_cast<int>(c.how))}));
    EXPECT_EQ(savedDayWhenTold, 0) << "the record holds no run by the time the run's end is told";
    SaveData::ResetInstanceForTests();
    EXPECT_EQ(SaveData::Instance().crStage, 0) << "and it was saved so";
  }
}

}  // namespace
