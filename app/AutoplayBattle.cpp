// The autoplay in the battle: whom to fight, when to guard, what to pick up, where to place
// soldiers and blocks during a countdown, when to call the next enemies.
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AutoplayParts.h"
#include "content/battle/RunStateHash.h"
#include "game/defences/HihouChestController.h"
#include "game/defences/MtEnergyController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/MyCharaController.h"

namespace autoplay {

using namespace detail;

GameObject* Autoplayer::NearestPickup(engine::World& world, Vec3 from) {
  if (now_ >= nextPickupScan_) {
    nextPickupScan_ = now_ + 0.2;
    pickups_.clear();
    for (GameObject* o : world.AllObjects()) {
      if (!o->activeInHierarchy()) continue;
      if (o->GetComponent<HihouChestController>() || o->GetComponent<MtEnergyController>()) pickups_.emplace_back(o);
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
    // In 64 bits: a life as large as an int holds must not overflow the comparison.
    const bool low =
        chara->maxHp > 0 && static_cast<long long>(chara->hp) * 10 < static_cast<long long>(chara->maxHp) * 3;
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
      std::fprintf(stderr, "  enemy %s at (%.1f,%.1f,%.1f) d=%.2f reach=%.2f face=%.0f\n", enemy->name.c_str(), ep.x,
                   ep.y, ep.z, enemyD, reach, FacingError(*hero, ep));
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

}  // namespace autoplay
