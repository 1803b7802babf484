// A whole game played through: run after run in one data folder from a fresh save, each played by
// the autoplay, and between them a visit to the training grounds that spends by a plain policy
// (see CampaignTrainer). Every run is checked after every frame as the autoplay checks it, and
// between runs for what must hold across them (see CampaignChecks). One row per run goes to the
// terminal and to `campaign.csv` in the data folder; at the end the report says when each level was
// first cleared, or where the player stalls and which figure holds it back.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/CampaignChecks.h"
#include "app/CampaignTrainer.h"
#include "app/Touches.h"
#include "engine/core/Subsystem.h"
#include "game/rules/SaveData.h"

namespace engine {
class World;
}

namespace autoplay {

// What the strongest enemy of a day was, and the hero who met it.
struct Encounter {
  int day = 0;
  int enemyHp = 0, enemyAtk = 0, enemyDef = 0;
  bool boss = false;
  int heroLv = 0, heroAtk = 0, heroDef = 0, heroHp = 0;
};

// One run of the campaign as the report shows it.
struct CampaignRow {
  int run = 0;
  int level = 0;
  std::string result;  // "clear", "game over" or "stopped"
  int day = 0;
  std::string rank = "-";      // the clear's letter
  int seconds = 0;             // play time of the run
  int eggPt = 0;               // egg points held after the run
  int material = 0;            // enhancement material held after the run
  std::array<int, 9> kyoka{};  // the enhancement levels the run was played with
  int weaponAtk = 0;           // attack of the weapon played with
  int hero = 0;
  int heroAtk = 0, heroDef = 0, heroHp = 0;  // the hero's figures on the first day
  Encounter last;                            // the last day played
};

class Campaign : public engine::Subsystem {
 public:
  explicit Campaign(engine::World&) {}

  // Plays `runs` runs in the data folder (which must hold no save yet); `maxDay` above 0 stops each
  // run once that day is cleared. The rows go to `csv` as they come.
  void Start(int runs, int maxDay, unsigned seed, const std::filesystem::path& csv);
  bool active() const { return phase_ != Phase::Idle && phase_ != Phase::Done; }
  bool finished() const { return phase_ == Phase::Done; }
  // 0 when every run was played and checked; 6 when a check across runs failed; 1 when a run stalled.
  int exitCode() const { return exitCode_; }

  // Decides this frame's inputs; call before every frame.
  void Tick(engine::World& world);

 private:
  enum class Phase { Idle, ToMenu, Training, ToLevelSelect, Playing, Done };

  void BetweenRuns(engine::World& world);
  void LeaveScreens(engine::World& world);
  void AtMenu(engine::World& world);
  void StartRun(engine::World& world);
  void Watch(engine::World& world);
  void EndRun(engine::World& world);
  void RunChecked(const SaveData& save);
  int Target() const;
  int ChooseLevel() const;
  void Fail(int code, const std::string& what);
  void PrintRow(const CampaignRow& row);
  void Report();
  bool Tap(engine::World& world, const std::string& path);

  Phase phase_ = Phase::Idle;
  int runs_ = 0;
  int maxDay_ = 0;
  unsigned seed_ = 0;
  int exitCode_ = 0;
  double now_ = 0;
  double waitingSince_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  std::ofstream csv_;
  std::filesystem::path csvPath_;

  Touches touches_{-900000};
  CampaignTrainer trainer_;
  bool trained_ = false;
  bool runPending_ = false;  // a run has ended; its checks wait for the menu
  SaveData beforeRun_;       // the save as the run started
  SaveData afterRun_;        // the save as the run ended, before training
  RunOutcome outcome_;
  CampaignRow row_;
  std::map<int, Encounter> encounters_;  // per day of the run being played
  int lastMaterial_ = 0;

  // The course: levels played, and failures at the level being attempted.
  std::vector<CampaignRow> rows_;
  int failuresAtTarget_ = 0;
  int targetOfFailures_ = 0;
  int targetAtStart_ = 0;
};

}  // namespace autoplay
