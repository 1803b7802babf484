#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/battle/RunStateHash.h"
#include "engine/automation/Commands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/defences/HihouChestController.h"
#include "game/defences/MtEnergyController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/MyCharaController.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::platform::InputQueue;
using engine::platform::PointerEvent;

constexpr double kTapSpacing = 0.12;     // seconds between two UI taps
constexpr double kSwingSpacing = 0.35;   // seconds between two swings
constexpr float kSwingReach = 2.0f;      // the hero swings at an enemy this close (centres, on the ground)
constexpr float kFaceTolerance = 25.0f;  // degrees off the enemy at which a swing still lands
constexpr int kPlacementsPerDay = 8;
constexpr float kEggWeight = 0.7f;  // how much nearer the egg an enemy is worth going for
constexpr int kMostSoldiers = 24;
constexpr int kMostBlocks = 6;
constexpr double kStalledAfter = 90.0 * 60.0;  // seconds of play: a run never lasts this long

GameManager* RunController(engine::World& world) {
  GameObject* o = world.FindWithTag("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

bool Shown(engine::World& world, const char* name) { return screens::IsShown(world.FindIncludingInactive(name)); }

// TOVRIK_AUTOPLAY_TRACE set: once a second of play the run's figures and the target go to stderr,
// with the state hash, to see what the player does and where two runs part.
bool Tracing() {
  static const bool on = std::getenv("TOVRIK_AUTOPLAY_TRACE") != nullptr;
  return on;
}

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }

}  // namespace

void Autoplayer::Start(int level, int maxDay) {
  static_cast<PlayState&>(*this) = PlayState();
  active_ = true;
  level_ = std::clamp(level, 1, 6);
  maxDay_ = maxDay;
}

void Autoplayer::Stop(engine::World& world) {
  // Hands the sticks and the fingers back as they were.
  if (pendingUp_) InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, pendingUp_->first, pendingUp_->second});
  pendingUp_.reset();
  SetSticks(world, Vec2(0.0f), 0.0f);
  HoldShield(world, false);
  active_ = false;
}

void Autoplayer::Finish(const std::string& result) {
  finished_ = true;
  active_ = false;
  result_ = result;
}

bool Autoplayer::CanTap(engine::World& world, const std::string& path) {
  try {
    engine::ui::TouchPointOf(world, path);
    return true;
  } catch (const engine::automation::ScriptError&) {
    return false;
  }
}

// A finger down on the object's centre now and up at the next frame, as `tap PATH` does.
bool Autoplayer::TryTap(engine::World& world, const std::string& path) {
  if (pendingUp_ || now_ < nextTapTime_) return false;
  Vec2 at;
  try {
    at = engine::ui::TouchPointOf(world, path);
  } catch (const engine::automation::ScriptError&) {
    return false;
  }
  const int64_t id = --nextPointer_;
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, id, at});
  pendingUp_ = std::make_pair(id, at);
  nextTapTime_ = now_ + kTapSpacing;
  return true;
}

// A finger held on the shield button, as `press ShieldBtn` ... `release ShieldBtn` do.
void Autoplayer::HoldShield(engine::World& world, bool hold) {
  if (hold == shield_.has_value()) return;
  if (!hold) {
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, shield_->first, shield_->second});
    shield_.reset();
    return;
  }
  try {
    const Vec2 at = engine::ui::TouchPointOf(world, "ShieldBtn");
    shield_ = std::make_pair(--nextPointer_, at);
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, shield_->first, at});
  } catch (const engine::automation::ScriptError&) {
  }
}

// The sticks' overrides, as `stick move|camera X Y SECONDS` holds them.
void Autoplayer::SetSticks(engine::World& world, Vec2 move, float turn) {
  auto& ui = world.GetOrAddSubsystem<engine::ui::UiSystem>();
  if (engine::ui::Joystick* j = ui.FindJoystick("move")) {
    if (move == Vec2(0.0f))
      j->ClearOverride();
    else
      j->SetOverride(move);
  }
  if (engine::ui::Joystick* j = ui.FindJoystick("camera")) {
    if (turn == 0.0f)
      j->ClearOverride();
    else
      j->SetOverride({turn, 0.0f});
  }
  moving_ = move != Vec2(0.0f);
}

// The camera stick's push that turns the hero (who looks where the camera looks) towards `at`.
float Autoplayer::TurnTowards(GameObject& hero, Vec3 at) const {
  const Vec3 fwd = Flat(hero.transform().rotation() * engine::kForward);
  const Vec3 dir = Flat(at - hero.transform().position());
  if (glm::length(fwd) < 1e-4f || glm::length(dir) < 1e-3f) return 0.0f;
  const Vec3 f = glm::normalize(fwd), d = glm::normalize(dir);
  const float degrees = glm::degrees(std::atan2(f.z * d.x - f.x * d.z, glm::dot(f, d)));
  if (std::abs(degrees) < 2.0f) return 0.0f;
  return std::clamp(degrees / 20.0f, -1.0f, 1.0f);
}

float Autoplayer::FacingError(GameObject& hero, Vec3 at) const {
  const Vec3 fwd = Flat(hero.transform().rotation() * engine::kForward);
  const Vec3 dir = Flat(at - hero.transform().position());
  if (glm::length(fwd) < 1e-4f || glm::length(dir) < 1e-3f) return 0.0f;
  const Vec3 f = glm::normalize(fwd), d = glm::normalize(dir);
  return std::abs(glm::degrees(std::atan2(f.z * d.x - f.x * d.z, glm::dot(f, d))));
}

bool Autoplayer::GoTo(engine::World& world, GameObject& hero, Vec3 target, float reach, Vec3 face) {
  const Vec3 d = Flat(target - hero.transform().position());
  const float turn = TurnTowards(hero, face);
  if (glm::length(d) <= reach) {
    SetSticks(world, Vec2(0.0f), turn);
    return true;
  }
  const Vec3 local = glm::inverse(hero.transform().rotation()) * d;
  Vec2 stick(local.x, local.z);
  const float len = glm::length(stick);
  stick = len > 1e-4f ? stick / len : Vec2(0.0f, 1.0f);
  SetSticks(world, stick, turn);
  return false;
}

bool Autoplayer::Frontend(engine::World& world) {
  for (const std::string& path : {std::string("OpeningUICanvas"), std::string("MenuUI/SafeArea/StartBtn"),
                                  "LevelSelectUICanvas/Panel/LevelBtn" + std::to_string(level_)})
    if (TryTap(world, path)) return true;
  return false;
}

// The screens over the battle: each asks for one answer. True while one is up.
bool Autoplayer::Dialogs(engine::World& world, GameManager& gm) {
  if (Shown(world, "GameClearUI")) {
    if (TryTap(world, "GameClearUI/RewardPanel/GetBtn") || now_ - shownSince_ > 30.0) {
      pendingResult_ = "clear";
      finishTime_ = now_ + 0.5;
    }
    return true;
  }
  if (Shown(world, "GameEndUI")) {
    if (gameEndSince_ < 0) gameEndSince_ = now_;
    // A continue for crystals is a revival on offer; without one the run is over.
    if (TryTap(world, "GameEndUI/SafeArea/Panel/UseCrystalBtn")) {
      gameEndSince_ = -1;
    } else if (now_ - gameEndSince_ > 3.0) {
      pendingResult_ = "game over";
      finishTime_ = now_ + 0.2;
    }
    return true;
  }
  gameEndSince_ = -1;
  if (Shown(world, "HihouGetDialog")) {
    // The first treasure offered, then the button that takes it.
    if (!hihouPicked_) {
      if (TryTap(world, "HihouGetDialog/SafeArea/Panel/HihouBtn0")) hihouPicked_ = true;
    } else if (TryTap(world, "HihouGetDialog/SafeArea/Panel/GetBtn")) {
      hihouPicked_ = false;
    }
    return true;
  }
  hihouPicked_ = false;
  // Videos load in real time, which a repeatable run cannot wait for: their offers are closed.
  // (Those dialogs fade in and out: one is up while its close button can be pressed.)
  for (const char* dialog : {"AdWatchDialog", "AdRewardGetDialog", "MtChangeUI"})
    if (const std::string close = std::string(dialog) + "/SafeArea/Panel/CloseBtn"; CanTap(world, close)) {
      TryTap(world, close);
      return true;
    }
  if (Shown(world, "PauesUICanvas")) {
    TryTap(world, "PauesUICanvas/SafeArea/Panel/ReStartBtn");
    return true;
  }
  if (Shown(world, "PlayerDeathUI")) {
    // The revival on offer; without one the hero stays down and the egg is left to the soldiers.
    TryTap(world, "PlayerDeathUI/SafeArea/Panel/RebornBtn");
    return true;
  }
  (void)gm;
  return false;
}

GameObject* Autoplayer::NearestPickup(engine::World& world, Vec3 from) {
  if (now_ >= nextPickupScan_) {
    nextPickupScan_ = now_ + 0.2;
    pickups_.clear();
    for (GameObject* o : world.AllObjects()) {
      if (!o->activeInHierarchy()) continue;
      if (o->GetComponent<HihouChestController>() || o->GetComponent<MtEnergyController>())
        pickups_.emplace_back(o);
    }
  }
  GameObject* best = nullptr;
  float bestD = 1e9f;
  for (const auto& ref : pickups_) {
    GameObject* o = ref.get();
    if (!o || o->IsDestroyed()) continue;
    bool skipped = false;
    for (const auto& s : skippedPickups_) skipped = skipped || s.get() == o;
    if (skipped) continue;
    const float d = FlatDistance(o->transform().position(), from);
    if (d < bestD) bestD = d, best = o;
  }
  return best;
}

// The countdown's work: a soldier or a block in front of an open gate, one at a time, a few a day.
bool Autoplayer::Placement(engine::World& world, GameManager& gm, GameObject& hero) {
  if (placedDay_ != gm.crStage) {
    placedDay_ = gm.crStage;
    placementsToday_ = 0;
    place_ = Place::None;
  }
  const Vec3 egg = gm.LifeObj ? gm.LifeObj->transform().position() : Vec3(0.0f);
  if (place_ == Place::None) {
    if (placementsToday_ >= kPlacementsPerDay || gm.crStage >= 10) return false;
    const int gates = std::max(1, std::min<int>(gm.openGateNo, static_cast<int>(gm.enemyGate.size())));
    const int soldiers = static_cast<int>(gm.soldierList.size());
    const bool soldier = soldiers < kMostSoldiers && gm.crMtEnergy >= gm.NeedMtForSol;
    const bool block = !soldier && blocks_ < kMostBlocks && gm.crMtEnergy >= gm.needMtForBuild + gm.NeedMtForSol;
    if (!soldier && !block) return false;
    const int g = spotNo_ % gates;
    GameObject* gate = gm.enemyGate[static_cast<size_t>(g)].get();
    if (!gate) return false;
    const Vec3 out = glm::normalize(Flat(gate->transform().position() - egg));
    const Vec3 side(out.z, 0.0f, -out.x);
    const float offset = static_cast<float>((spotNo_ / gates) % 3 - 1) * 2.5f;
    // Soldiers stand a little out from the egg; blocks further out, in the enemies' way.
    placeSpot_ = egg + out * (soldier ? 5.0f : 11.0f) + side * offset;
    placeFacing_ = placeSpot_ + out * 10.0f;
    placeButton_ = soldier ? 4 : 1;
    place_ = Place::Walk;
    placeTime_ = now_;
    placeTries_ = 0;
  }
  switch (place_) {
    case Place::Walk:
      if (now_ - placeTime_ > 10.0) {  // cannot get there: the next spot
        ++spotNo_;
        ++placementsToday_;
        place_ = Place::None;
        return true;
      }
      if (GoTo(world, hero, placeSpot_, 0.8f, placeFacing_) && FacingError(hero, placeFacing_) < 6.0f &&
          TryTap(world, placeButton_ == 4 ? "SwordSoldierBtn" : "BlockBtn")) {
        place_ = Place::Choose;
        placeTime_ = now_;
      }
      return true;
    case Place::Choose:
      SetSticks(world, Vec2(0.0f), 0.0f);
      if (now_ - placeTime_ < 0.3) return true;
      energyBefore_ = gm.crMtEnergy;
      if (TryTap(world, "AtkBtn")) {
        place_ = Place::Put;
        placeTime_ = now_;
      }
      return true;
    case Place::Put:
      SetSticks(world, Vec2(0.0f), 0.0f);
      if (now_ - placeTime_ < 0.3) return true;
      if (TryTap(world, "AttackModeBtn")) {
        if (gm.crMtEnergy < energyBefore_) {
          if (placeButton_ == 1) ++blocks_;
          ++placementsToday_;
          ++spotNo_;
        } else if (++placeTries_ >= 3) {  // the spot is taken: the next one
          ++placementsToday_;
          ++spotNo_;
        }
        place_ = Place::Back;
        placeTime_ = now_;
      }
      return true;
    case Place::Back:
      if (now_ - placeTime_ < 0.3) return true;
      place_ = placeTries_ > 0 && placeTries_ < 3 ? Place::Walk : Place::None;
      // Another try from a quarter turn further round.
      if (place_ == Place::Walk) {
        const Vec3 d = placeFacing_ - placeSpot_;
        placeFacing_ = placeSpot_ + Vec3(d.z, 0.0f, -d.x);
        placeTime_ = now_;
      }
      return true;
    case Place::None:
      break;
  }
  return false;
}

void Autoplayer::Battle(engine::World& world, GameManager& gm) {
  if (maxDay_ > 0 && maxDay_ < 10 && gm.crStage >= maxDay_ && gm.crState == GameManager::STATE_INTERVAL) {
    pendingResult_ = "stopped";
    finishTime_ = now_;
    return;
  }
  const bool dialog = Dialogs(world, gm);
  if (!Shown(world, "GameClearUI")) shownSince_ = now_;
  GameObject* hero = gm.playerObj.get();
  auto* chara = hero ? hero->GetComponent<MyCharaController>() : nullptr;
  if (dialog || !hero || !chara || chara->hp <= 0 || !Shown(world, "BattleUICanvas")) {
    SetSticks(world, Vec2(0.0f), 0.0f);
    HoldShield(world, false);
    return;
  }
  const Vec3 at = hero->transform().position();

  // Stuck against something while running: a jump.
  if (moving_ && glm::length(Flat(at - lastPos_)) < 0.01f) {
    if ((stillTime_ += world.time().deltaTime()) > 0.6f) {
      TryTap(world, "JumpBtn");
      stillTime_ = 0;
    }
  } else {
    stillTime_ = 0;
  }
  lastPos_ = at;

  // The enemy nearest to the hero, but those near the egg first: they are the ones breaking it.
  const Vec3 egg = gm.LifeObj ? gm.LifeObj->transform().position() : Vec3(0.0f);
  GameObject* enemy = nullptr;
  float enemyD = 1e9f, enemyScore = 1e9f;
  for (const EnemyManager& e : gm.enemyList) {
    GameObject* o = e.m_Instance.get();
    EnemyController* c = e.m_EnemyController.get();
    if (!o || o->IsDestroyed() || !c || c->hp <= 0) continue;
    const Vec3 p = o->transform().position();
    const float d = FlatDistance(p, at);
    const float score = d + FlatDistance(p, egg) * kEggWeight;
    if (score < enemyScore) enemyScore = score, enemyD = d, enemy = o;
  }

  const bool countdown = gm.EnemyReStartCntObj && gm.EnemyReStartCntObj->activeInHierarchy();
  if (place_ == Place::None && gm.crBattleMode != 0) {  // left in placement mode: back to the sword
    TryTap(world, "AttackModeBtn");
    SetSticks(world, Vec2(0.0f), 0.0f);
    return;
  }

  if (enemy) {
    place_ = Place::None;
    const Vec3 ep = enemy->transform().position();
    // At low life the shield goes up against a close enemy, half of the time.
    const bool low = chara->maxHp > 0 && chara->hp * 10 < chara->maxHp * 3;
    const bool guard = low && enemyD < 3.0f && std::fmod(now_, 1.6) < 0.8;
    HoldShield(world, guard);
    if (guard) {
      SetSticks(world, Vec2(0.0f), TurnTowards(*hero, ep));
      return;
    }
    // A boss is twice the size: its body is further from its centre.
    const float scale = std::max(1.0f, enemy->transform().localScale().x);
    const float reach = kSwingReach + 0.7f * (scale - 1.0f);
    if (Tracing() && world.time().frames % 60 == 1)
      std::fprintf(stderr, "  enemy %s at (%.1f,%.1f,%.1f) d=%.2f reach=%.2f face=%.0f\n", enemy->name.c_str(), ep.x, ep.y, ep.z,
                   enemyD, reach, FacingError(*hero, ep));
    if (GoTo(world, *hero, ep, 1.4f + 0.5f * (scale - 1.0f), ep) || enemyD < reach) {
      if (FacingError(*hero, ep) < kFaceTolerance && now_ >= nextSwingTime_ && TryTap(world, "AtkBtn"))
        nextSwingTime_ = now_ + kSwingSpacing;
    }
    return;
  }
  HoldShield(world, false);

  if (GameObject* pickup = NearestPickup(world, at)) {
    const Vec3 pp = pickup->transform().position();
    if (FlatDistance(pp, at) < 0.6f) {
      // Standing on it and it stays (a full equipment list): leave it be.
      if ((onPickupTime_ += world.time().deltaTime()) > 2.0f) {
        skippedPickups_.emplace_back(pickup);
        onPickupTime_ = 0;
      }
    } else {
      onPickupTime_ = 0;
    }
    GoTo(world, *hero, pp, 0.1f, pp);
    return;
  }
  if (countdown) {
    if (Placement(world, gm, *hero)) return;
    SetSticks(world, Vec2(0.0f), 0.0f);
    TryTap(world, "BattleUICanvas/SafeArea/EnemyReStartCnt/SkipBtn");
    return;
  }
  // Between spawns: wait in front of the egg, facing the first gate.
  GameObject* gate = gm.enemyGate.empty() ? nullptr : gm.enemyGate[0].get();
  const Vec3 out = gate ? glm::normalize(Flat(gate->transform().position() - egg)) : Vec3(0, 0, 1);
  GoTo(world, *hero, egg + out * 4.0f, 1.0f, egg + out * 20.0f);
}

void Autoplayer::Tick(engine::World& world) {
  if (!active_) return;
  now_ = world.time().unscaledTotal;
  if (pendingUp_) {
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, pendingUp_->first, pendingUp_->second});
    pendingUp_.reset();
  }
  if (finishTime_ >= 0) {
    if (now_ >= finishTime_) {
      SetSticks(world, Vec2(0.0f), 0.0f);
      HoldShield(world, false);
      Finish(pendingResult_);
    }
    return;
  }
  if (now_ > kStalledAfter) {
    Finish("stalled");
    return;
  }
  GameManager* gm = RunController(world);
  if (!gm || gm->crState == GameManager::STATE_IDLE) {
    Frontend(world);
    return;
  }
  day_ = gm->crStage;
  Battle(world, *gm);
  if (Tracing() && world.time().frames % 60 == 0) {
    GameObject* hero = gm->playerObj.get();
    auto* chara = hero ? hero->GetComponent<MyCharaController>() : nullptr;
    const Vec3 p = hero ? hero->transform().position() : Vec3(0.0f);
    std::fprintf(stderr, "t=%.0f st=%d day=%d egg=%d/%d hp=%d/%d hero=(%.1f,%.1f) enemies=%d kills=%d mt=%d sol=%zu place=%d h=%s\n",
                 now_, gm->crState, gm->crStage, gm->baseLife, gm->baseLifeMax, chara ? chara->hp : -1,
                 chara ? chara->maxHp : -1, p.x, p.z, gm->crEnemyCnt, gm->killEnemyCnt, gm->crMtEnergy,
                 gm->soldierList.size(), static_cast<int>(place_), battlecontent::WorldStateHash(world).c_str());
  }
}

namespace {

// `autoplay on [LEVEL]` / `autoplay off`: the autoplay takes over (from wherever the game is) or
// hands back.
engine::automation::CommandStatus AutoplayCommand(engine::automation::CommandContext& c) {
  constexpr const char* kUsage = "usage: autoplay on [LEVEL] | autoplay off";
  if (c.args.empty() || c.args.size() > 2) throw engine::automation::ScriptError(kUsage);
  auto& player = c.world.GetOrAddSubsystem<Autoplayer>();
  if (c.args[0] == "on") {
    const int level =
        c.args.size() == 2 ? static_cast<int>(engine::automation::ParseInteger(c.args[1], "LEVEL", 1, 6)) : 1;
    player.Start(level, 0);
  } else if (c.args[0] == "off" && c.args.size() == 1) {
    player.Stop(c.world);
  } else {
    throw engine::automation::ScriptError(kUsage);
  }
  return engine::automation::CommandStatus::Done;
}

}  // namespace

ENGINE_SCRIPT_COMMAND("autoplay", AutoplayCommand);

}  // namespace autoplay
