/*
 * Plays a series of autoplay runs back to back, checks the save between them and reports how far
 * each level got. Tick is called once a frame and moves a phase on: back to the menu, training
 * there, out to the level select, playing, then back to the menu. The run itself is left to the
 * world's Autoplayer, which is watched each frame for the figures the report needs. A finished run
 * becomes a row only once the menu is back and the save has passed its check. A stall or a broken
 * invariant goes through Fail, which reports the rows so far and sets the exit code.
 */
#include "app/Campaign.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "app/Autoplay.h"
#include "app/AutoplayParts.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyController.h"
#include "game/player/MyCharaController.h"
#include "game/rules/CO.h"
#include "game/ui/battle/GameClearUIController.h"

namespace autoplay {

using detail::RunController;
using detail::Shown;

namespace {

// Only two names are brought in from `detail`, so this does not clash with the constant of the
// same name there.
constexpr double kTapSpacing = 0.12;
constexpr double kBetweenRunsLimit = 300.0;  // seconds of play from a run's end back to the menu

// Indexed by the clear screen's ClearRank, 0 for E up to 6 for SS; the range check in Watch must
// match this table's length.
const char* const kRankLetters[] = {"E", "D", "C", "B", "A", "S", "SS"};

// Clear counts are stored from index 0, so level 3 is open if index 1 (level 2) or index 2 (level
// 3 itself) has a clear. Level 1 is answered first, which keeps index -1 from being read.
bool Open(const SaveData& s, int level) {
  return level == 1 || s.ClearCntAtLevel[level - 2] > 0 || s.ClearCntAtLevel[level - 1] > 0;
}

// Division rounded up: life 100 at damage 30 gives 129 / 30 = 4 hits. With no damage the life
// itself is returned, as if each hit took one point.
int HitsToFell(int life, int damage) { return damage > 0 ? (life + damage - 1) / damage : life; }

}  // namespace

void Campaign::Start(int runs, int maxDay, unsigned seed, const std::filesystem::path& csv) {
  runs_ = runs;
  maxDay_ = maxDay;
  seed_ = seed;
  phase_ = Phase::ToMenu;
  wallStart_ = std::chrono::steady_clock::now();
  csvPath_ = csv;
  csv_.open(csv);
  // The columns must stay in the order PrintRow writes them. The nine kyoka columns are filled
  // there by one joined list.
  csv_ << "run,level,result,day,rank,time_s,egg_points,material,kyoka_hp,kyoka_atk,kyoka_def,kyoka_atksp,"
          "kyoka_heal,kyoka_egg,kyoka_shigen,kyoka_kenhei,kyoka_yumihei,weapon_atk,hero,hero_atk,hero_def,hero_hp,"
          "enemy_hp,enemy_atk,enemy_def,end_hero_lv\n";
  csv_.flush();
  std::printf("tovrik: campaign seed %u, %d runs%s\n", seed, runs,
              maxDay > 0 ? fmt::format(", each up to day {}", maxDay).c_str() : "");
  std::printf("%4s %5s %-9s %3s %4s %6s %7s %8s  %-26s %6s %4s %14s\n", "run", "level", "result", "day", "rank", "time",
              "egg-pt", "material", "enhancement", "weapon", "hero", "atk/def/hp");
  std::fflush(stdout);
}

// Ends the campaign with code 1 for a stall or 6 for a broken invariant. It only sets the phase,
// so the caller has to return by itself. Standard output is flushed first so that the rows already
// printed come before the error when both streams share a terminal.
void Campaign::Fail(int code, const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "tovrik: %s\n", what.c_str());
  // What the runs played so far found is kept.
  if (!rows_.empty()) Report();
  exitCode_ = code;
  phase_ = Phase::Done;
}

bool Campaign::Tap(engine::World& world, const std::string& path) {
  return touches_.Tap(world, path, now_, kTapSpacing);
}

void Campaign::Tick(engine::World& world) {
  if (!active()) return;
  now_ = world.time().unscaledTotal;
  touches_.LiftPending();
  switch (phase_) {
    case Phase::Playing: {
      auto& player = world.GetOrAddSubsystem<Autoplayer>();
      Watch(world);
      player.Tick(world);
      if (player.finished()) EndRun(world);
      return;
    }
    case Phase::Training: {
      std::string error;
      if (trainer_.Tick(world, touches_, now_, error)) {
        trained_ = true;
        phase_ = Phase::ToMenu;
        // The wait for the menu is counted afresh, so time spent training does not use up
        // kBetweenRunsLimit.
        waitingSince_ = now_;
      } else if (!error.empty()) {
        Fail(1, fmt::format("campaign stalled before run {}: {}", rows_.size() + 1, error));
      }
      return;
    }
    case Phase::ToLevelSelect:
      // The first level's button only serves as the sign that the screen is up. The level is
      // tapped by the Autoplayer once StartRun has started it.
      if (Touches::CanTap(world, "LevelSelectUICanvas/Panel/LevelBtn1")) StartRun(world);
      return;
    case Phase::ToMenu:
      BetweenRuns(world);
      return;
    case Phase::Idle:
    case Phase::Done:
      return;
  }
}

// The menu counts as back when the game is idle and the training button can be tapped; until then
// the screens in the way are answered, one tap at a time.
void Campaign::BetweenRuns(engine::World& world) {
  GameManager* gm = RunController(world);
  if (gm && gm->crState == GameManager::STATE_IDLE && Touches::CanTap(world, "MenuUI/SafeArea/IkuseiBtn")) {
    AtMenu(world);
    return;
  }
  LeaveScreens(world);
  if (now_ - waitingSince_ > kBetweenRunsLimit)
    Fail(1, fmt::format("campaign stalled after run {}: the menu did not come back ({})", rows_.size(),
                        Touches::WhyNot(world, "MenuUI/SafeArea/IkuseiBtn")));
}

// The screens between a run's end and the menu: each is answered the way that leads back to it.
void Campaign::LeaveScreens(engine::World& world) {
  if (touches_.down()) return;
  // The treasure's take button comes before the treasure itself: once one is picked, the next pass
  // takes it instead of picking again.
  for (const char* path : {"OpeningUICanvas", "ReviewReminderDialog/SafeArea/Panel/CloseBtn",
                           "GameEndUI/SafeArea/Panel/BackBtn", "HihouGetDialog/SafeArea/Panel/GetBtn",
                           "HihouGetDialog/SafeArea/Panel/HihouBtn0", "AdWatchDialog/SafeArea/Panel/CloseBtn",
                           "AdRewardGetDialog/SafeArea/Panel/CloseBtn", "MtChangeUI/SafeArea/Panel/CloseBtn"})
    if (Tap(world, path)) return;
  // A run stopped after its last day to play: given up from the pause menu.
  GameManager* gm = RunController(world);
  if (!gm || gm->crState == GameManager::STATE_IDLE || gm->crState == GameManager::STATE_ENSHUTU) return;
  // The deepest screen is tried first: the pause button opens the menu, a later pass taps the
  // restart there, and another confirms it.
  for (const char* path :
       {"ConfirmUI/SafeArea/Panel/ConfirmBtn", "PauesUICanvas/SafeArea/Panel/LevelRestartBtn", "PauseBtn"})
    if (Tap(world, path)) return;
}

// Called each frame while the menu is up, and a tap that does not go through is simply tried again
// on the next one. The order matters: the last run is checked before training changes the save,
// and the training is checked before the next run does.
void Campaign::AtMenu(engine::World& world) {
  const SaveData& save = SaveData::Instance();
  if (runPending_) {
    runPending_ = false;
    RunChecked(save);
    // RunChecked reports a broken invariant only through the phase.
    if (phase_ == Phase::Done) return;
    if (static_cast<int>(rows_.size()) >= runs_) {
      Report();
      phase_ = Phase::Done;
      return;
    }
  }
  if (!trained_) {
    if (Tap(world, "MenuUI/SafeArea/IkuseiBtn")) {
      // The save as training finds it, which CheckTraining later compares with the save and the
      // trainer's log.
      afterRun_ = save;
      trainer_.Begin();
      phase_ = Phase::Training;
    }
    return;
  }
  if (std::string broken = CheckTraining(afterRun_, save, trainer_.log()); !broken.empty()) {
    Fail(6, fmt::format("campaign invariant broken after the training before run {}: {}", rows_.size() + 1, broken));
    return;
  }
  if (Tap(world, "MenuUI/SafeArea/StartBtn")) {
    beforeRun_ = save;
    phase_ = Phase::ToLevelSelect;
  }
}

// The highest open level not yet cleared (the highest open one once all are).
int Campaign::Target() const {
  const SaveData& save = SaveData::Instance();
  int target = 0;
  // There is no break, so the last match wins: with levels 1 and 2 cleared and 3 not, the target
  // is 3.
  for (int level = 1; level <= SaveData::kLevelCount; ++level)
    if (Open(save, level) && save.ClearCntAtLevel[level - 1] == 0) target = level;
  if (target == 0)  // every level cleared: the highest again
    for (int level = 1; level <= SaveData::kLevelCount; ++level)
      if (Open(save, level)) target = level;
  return target;
}

// After two game overs in a row at the target, one run is played a level lower. That run resets
// the count in RunChecked, so failures at level 3 give 3, 3, 2, then 3 again.
int Campaign::ChooseLevel() const {
  const int target = Target();
  if (target > 1 && target == targetOfFailures_ && failuresAtTarget_ >= 2) return target - 1;
  return target;
}

void Campaign::StartRun(engine::World& world) {
  const SaveData& save = SaveData::Instance();
  if (std::string broken = CheckLevelsOpen(world, save); !broken.empty()) {
    Fail(6, fmt::format("campaign invariant broken before run {}: {}", rows_.size() + 1, broken));
    return;
  }
  row_ = {};
  row_.run = static_cast<int>(rows_.size()) + 1;
  row_.level = ChooseLevel();
  // Kept because a clear changes the save, and Target() could then give another level by the time
  // the run is checked.
  targetAtStart_ = Target();
  row_.kyoka = KyokaLevels(save);
  const SobiData* weapon = EquippedPiece(save);
  row_.weaponAtk = weapon ? weapon->Atk : 0;
  row_.hero = save.CrCharaNo;
  outcome_ = {};
  outcome_.level = row_.level;
  encounters_.clear();
  // The starting point for Watch, which fails the campaign if the material ever drops below the
  // last figure seen.
  lastMaterial_ = save.MtKyoka;
  world.GetOrAddSubsystem<Autoplayer>().Start(row_.level, maxDay_);
  phase_ = Phase::Playing;
}

// What the report needs of the run, read off the scene as it goes.
void Campaign::Watch(engine::World& world) {
  const SaveData& save = SaveData::Instance();
  if (save.MtKyoka < lastMaterial_) {
    Fail(6, fmt::format("campaign invariant broken in run {}: material-rules: enhancement material fell from {} to {} "
                        "in a battle, where nothing spends it",
                        row_.run, lastMaterial_, save.MtKyoka));
    return;
  }
  lastMaterial_ = save.MtKyoka;
  GameManager* gm = RunController(world);
  if (!gm || gm->crState == GameManager::STATE_IDLE) return;
  outcome_.heroPlayed = gm->crChara;
  row_.seconds = static_cast<int>(gm->passTimeSec);
  // A reward of 0 means not read yet. Once a reward is read, the save's points and material noted
  // beside it stay as they were at that moment.
  if (Shown(world, "GameClearUI") && outcome_.rewardEggPt == 0) {
    if (auto* clear = world.FindIncludingInactive("GameClearUI")->GetComponent<GameClearUIController>()) {
      outcome_.rewardEggPt = clear->GetEggPt;
      outcome_.rewardMtKyoka = clear->GetMtKyoka;
      outcome_.eggPtBeforeReward = save.EggPt;
      outcome_.mtKyokaBeforeReward = save.MtKyoka;
      if (clear->ClearRank >= 0 && clear->ClearRank <= 6) row_.rank = kRankLetters[clear->ClearRank];
    }
  }
  if (world.time().frames % 15 != 0 || gm->crStage < 1) return;
  auto* chara = gm->playerObj ? gm->playerObj->GetComponent<MyCharaController>() : nullptr;
  // A fallen hero is not sampled, so the day keeps the figures from while the hero was still
  // standing.
  if (!chara || chara->hp <= 0) return;
  // A life of 0 marks the row's hero figures as unfilled; the first sample sets them and later
  // ones leave them alone.
  if (row_.heroHp == 0) {
    row_.heroAtk = static_cast<int>(chara->atk);
    row_.heroDef = static_cast<int>(chara->def);
    row_.heroHp = chara->maxHp;
  }
  Encounter& e = encounters_[gm->crStage];
  e.day = gm->crStage;
  for (const EnemyManager& m : gm->enemyList) {
    const EnemyController* c = m.m_EnemyController.get();
    // The day's strongest enemy is the one with the most life: after 200, a 150 is passed over and
    // a 500 replaces it. Ties keep the first one seen.
    if (!c || c->maxHp <= e.enemyHp) continue;
    e.enemyHp = c->maxHp;
    e.enemyAtk = static_cast<int>(c->atk);
    e.enemyDef = static_cast<int>(c->def);
    e.boss = c->BossKbn != 0;
  }
  e.heroLv = chara->lv;
  e.heroAtk = static_cast<int>(chara->atk);
  e.heroDef = static_cast<int>(chara->def);
  e.heroHp = chara->maxHp;
}

void Campaign::EndRun(engine::World& world) {
  auto& player = world.GetOrAddSubsystem<Autoplayer>();
  if (player.result() == "stalled") {
    Fail(1, fmt::format("campaign run {} at level {} stalled on day {}", row_.run, row_.level, player.day()));
    return;
  }
  row_.result = player.result();
  row_.day = player.day();
  outcome_.result = row_.result;
  outcome_.day = row_.day;
  // Later matches overwrite earlier ones, so this relies on the days coming in rising order. Days
  // without an enemy seen are passed over.
  for (const auto& [day, e] : encounters_)
    if (day <= row_.day && e.enemyHp > 0) row_.last = e;
  runPending_ = true;
  trained_ = false;
  phase_ = Phase::ToMenu;
  waitingSince_ = now_;
}

// A run that breaks an invariant is not added to the rows, so the report covers checked runs only.
void Campaign::RunChecked(const SaveData& save) {
  if (std::string broken = CheckRun(beforeRun_, save, outcome_); !broken.empty()) {
    Fail(6, fmt::format("campaign invariant broken after run {}: {}", row_.run, broken));
    return;
  }
  row_.eggPt = save.EggPt;
  row_.material = save.MtKyoka;
  // A run stopped at its day limit while at the target is neither a clear nor a game over and
  // leaves the count as it is.
  if (row_.result == "clear" || row_.level != targetAtStart_) {
    failuresAtTarget_ = 0;
  } else if (row_.result == "game over") {
    if (targetOfFailures_ != row_.level) targetOfFailures_ = row_.level, failuresAtTarget_ = 0;
    ++failuresAtTarget_;
  }
  rows_.push_back(row_);
  PrintRow(row_);
}

void Campaign::PrintRow(const CampaignRow& r) {
  std::printf("%4d %5d %-9s %3d %4s %6s %7d %8d  %-26s %6d %4d %14s\n", r.run, r.level, r.result.c_str(), r.day,
              r.rank.c_str(), GameManager::PassTimeText(static_cast<float>(r.seconds)).c_str(), r.eggPt, r.material,
              fmt::format("{}", fmt::join(r.kyoka, ".")).c_str(), r.weaponAtk, r.hero,
              fmt::format("{}/{}/{}", r.heroAtk, r.heroDef, r.heroHp).c_str());
  std::fflush(stdout);
  csv_ << fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", r.run, r.level, r.result, r.day,
                      r.rank, r.seconds, r.eggPt, r.material, fmt::join(r.kyoka, ","), r.weaponAtk, r.hero, r.heroAtk,
                      r.heroDef, r.heroHp, r.last.enemyHp, r.last.enemyAtk, r.last.enemyDef, r.last.heroLv);
  // Flushed after each run, so the rows already played survive if the program is cut short.
  csv_.flush();
}

// When each level was first cleared; for a level never cleared, where its runs end and which of
// the hero's figures falls short of that day's strongest enemy.
void Campaign::Report() {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  std::printf("tovrik: campaign seed %u: %zu runs in %.0f s of wall time; rows in %s\n", seed_, rows_.size(), wall,
              csvPath_.string().c_str());
  for (int level = 1; level <= SaveData::kLevelCount; ++level) {
    // Pointers into `rows_`, valid because nothing is added to it while the report is made.
    std::vector<const CampaignRow*> tries;
    for (const CampaignRow& r : rows_)
      if (r.level == level) tries.push_back(&r);
    if (tries.empty()) continue;
    const auto first =
        std::find_if(tries.begin(), tries.end(), [](const CampaignRow* r) { return r->result == "clear"; });
    if (first != tries.end()) {
      std::printf("tovrik: campaign level %d first cleared at run %d (try %td of %zu), rank %s\n", level, (*first)->run,
                  first - tries.begin() + 1, tries.size(), (*first)->rank.c_str());
      continue;
    }
    std::map<int, int> endDays;
    int best = 0;
    for (const CampaignRow* r : tries) {
      ++endDays[r->day];
      best = std::max(best, r->day);
    }
    // On a tie the earliest day wins, as the map is in day order: runs ending on days 4, 6, 6 and
    // 4 give 4, while the best day is 6.
    const int commonDay =
        std::max_element(endDays.begin(), endDays.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::string finding = fmt::format(
        "tovrik: campaign level {} not cleared in {} tries (runs {} to {}); best day {}, "
        "the run ends on day {} most often",
        level, tries.size(), tries.front()->run, tries.back()->run, best, commonDay);
    const Encounter& e = tries.back()->last;
    if (e.enemyHp > 0 && tries.back()->result == "game over") {
      const int dealt = Const::CO::DamageCalc(static_cast<float>(e.heroAtk), static_cast<float>(e.enemyDef));
      const int taken = Const::CO::DamageCalc(static_cast<float>(e.enemyAtk), static_cast<float>(e.heroDef));
      // The slower side is blamed: an enemy of life 1000 taking 30 a hit needs 34 hits, a hero of
      // life 500 taking 50 falls to 10, so the attack is what holds the run back. Equal counts
      // point to defence and life.
      const int toFell = HitsToFell(e.enemyHp, dealt), toFall = HitsToFell(e.heroHp, taken);
      finding += fmt::format(
          "; in the last try day {}'s strongest enemy{} has life {}, attack {}, defence {}, and the hero (level {}, "
          "attack {}, defence {}, life {}) needs {} hits to fell it while falling to {} of its hits: {} it back",
          e.day, e.boss ? " (a boss)" : "", e.enemyHp, e.enemyAtk, e.enemyDef, e.heroLv, e.heroAtk, e.heroDef, e.heroHp,
          toFell, toFall, toFell > toFall ? "the hero's attack holds" : "the hero's defence and life hold");
    }
    std::printf("%s\n", finding.c_str());
  }
  std::fflush(stdout);
}

}  // namespace autoplay
