/*
 * Drives one enemy from its appearance to its removal. FixedUpdate measures the distances to the
 * egg and the hero and steps crStatus: 10 stands still, 1 seeks and walks, 3 strikes once atkCnt
 * passes atkSp, and 2 waits until AnimeEndEvent returns it to 3. atkTargetKbn tells StrikeTarget
 * and AttackProc whom to hit: 1 the egg, 2 a build object, 3 the hero, 4 a soldier. Delayed and
 * repeated treasure damage ticks apart from these states and goes through updateHp, which pays the
 * rewards and schedules the removal at death.
 */
#include "game/enemies/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/platform/CheckedNumbers.h"
#include "game/audio/EnemySoundController.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjectController.h"
#include "game/defences/SoldierController.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EnemyAppearEffectController.h"
#include "game/enemies/EnemyCollisionManager.h"
#include "game/enemies/EnemyDamageController.h"
#include "game/enemies/EnemyGageController.h"
#include "game/player/ArrowMove.h"
#include "game/player/MyCharaController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

using Const::CO;
using engine::Vec3;

ENGINE_METHODS(EnemyController, ENGINE_METHOD(EnemyController, DeathEndEvent),
               ENGINE_METHOD(EnemyController, Attack1Start), ENGINE_METHOD(EnemyController, Attack1End),
               ENGINE_METHOD(EnemyController, Hit), ENGINE_METHOD(EnemyController, GameEndStop));

namespace {
bool HihouOwned(int no) { return SaveData::Instance().HihouList[no] == 1; }
}  // namespace

void EnemyController::Start() {
  InitSetUpForGameScene();
  // Runs before M_EdAi is filled below, which is why it looks up the walker itself.
  EnemyInisetSetup();
  targetLife = world().FindWithTag("Life");
  enemyGage = world().FindWithTag("EnemyHpGage");
  PlayerObj = world().FindWithTag("Player");
  animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  M_EdAi = gameObject().GetComponent<EdAICharacterControl>();
  M_MyCharaC = PlayerObj ? PlayerObj->GetComponent<MyCharaController>() : nullptr;
  if (auto* life = targetLife.get()) lifePos = life->transform().position();
  // Stands for ActionStopTime, one second, before walking; the appearance tint below is given two.
  crStatus = 10;
  atkTargetKbn = 1;
  ActionStopCnt = 0;
  ActionStopTime = 1.0f;
  MostNearSoldier.reset();
  SoldierSearchCnt = 0;
  if (auto* walker = M_EdAi.get()) walker->SetTarget(targetLife.get());
  if (auto* tint = gameObject().GetComponent<EnemyAppearEffectController>()) {
    tint->SetBaseColor();
    tint->SetChangeColor(1, {0.6888f, 0.1167f, 0.0f, 1.0f}, 2.0f);
  }
  E_SC = gameObject().GetComponent<EnemySoundController>();
}

void EnemyController::EnemyInisetSetup() {
  GameManager* gm = gameManagerCo.get();
  const int stage = gm ? gm->crStage : 1;
  const int level = gm ? gm->SelectedLevel : 1;
  // Stage 1 draws from Range(1, 3) and stage 5 from Range(3, 7): the lower bound does not go under
  // 1.
  lv = world().random().Range(std::max(stage - 2, 1), stage + 2);
  SetInitParametor(1, EnemyType, lv, level);
  SetParameterForEnemy(BossKbn);
  if (kinen != 0) {
    EnemyAtkRnge = CO::ATK_RANGE_EN;
    EnemyAtkType = 1;
  } else {
    EnemyAtkType = 0;
    EnemyAtkRnge = BossKbn == 1 ? 4.5f : CO::ATK_RANGE_KIN;
  }
  if (auto* walker = gameObject().GetComponent<EdAICharacterControl>()) walker->SetNavimeshSpeed(moveSp);
  hp = maxHp;
  // Equals 3 - atkSp: with atkSp 1 the counter starts at 2, ready at once; with atkSp 2 it starts
  // at 1 and needs just over a second.
  atkCnt = (2 - atkSp) + 1;
}

void EnemyController::FixedUpdate() {
  const float dt = world().time().deltaTime();
  if (aliveFlg) {
    const Vec3 pos = transform().position();
    const float dEgg = glm::distance(pos, lifePos);
    MyCharaController* hero = M_MyCharaC.get();
    engine::GameObject* heroObj = PlayerObj.get();
    // A dead or absent hero counts as 99999 away, which puts him out of reach of the range tests.
    const float dHero =
        hero && heroObj && hero->aliveFlg ? glm::distance(pos, heroObj->transform().position()) : 99999.0f;
    switch (crStatus) {
      case 10:
        ActionStopCnt += dt;
        if (ActionStopCnt > ActionStopTime) {
          crStatus = 1;
          WalkOn();
        }
        break;
      case -1:
        crStatus = 1;
        break;
      case 1:
        SeekTarget(dt, dEgg, dHero);
        break;
      case 3:
        StrikeTarget(dt, pos, dEgg, dHero);
        break;
      default:
        break;
    }
    SoldierSearchCnt += dt;
    if (SoldierSearchCnt > SoldierSearchSec) {
      SoldierSearchCnt = 0;
      SetMostNearSoldier();
    }
  }
  // Outside the aliveFlg test: a dead enemy's timers keep running until it is removed, but
  // updateHp then returns -1 and changes nothing.
  TickTreasureEffects(dt);
}

void EnemyController::WalkOn() {
  if (EdAICharacterControl* walker = M_EdAi.get()) walker->SetMove(true);
}

void EnemyController::SeekTarget(float dt, float dEgg, float dHero) {
  EdAICharacterControl* walker = M_EdAi.get();
  engine::GameObject* heroObj = PlayerObj.get();
  bool inRange = true;
  // The order decides, not the distance: with a range of 4.5, an egg 4 away is chosen over a hero
  // 1 away. Kind 2 is not chosen here. MostNearSoldierDis dates from the last search, while
  // StrikeTarget measures again.
  if (dEgg < EnemyAtkRnge)
    atkTargetKbn = 1;
  else if (dHero < EnemyAtkRnge)
    atkTargetKbn = 3;
  else if (MostNearSoldier && MostNearSoldierDis < EnemyAtkRnge)
    atkTargetKbn = 4;
  else
    inRange = false;
  if (inRange) {
    if (atkCnt > atkSp) crStatus = 3;
    if (walker) walker->SetMove(false);
  } else if (walker) {
    // Renewed every step so that it follows a moving hero.
    if (dEgg < CO::SEARCH_RANGE_EN)
      walker->SetTargetPos(lifePos);
    else if (dHero < CO::SEARCH_RANGE_EN && heroObj)
      walker->SetTargetPos(heroObj->transform().position());
    else
      walker->SetTargetPos(lifePos);
    walker->SetMove(true);
  }
  // Charges while walking too, so an enemy that arrives fully charged turns to state 3 at once and
  // strikes on the step after.
  if (atkCnt <= atkSp) atkCnt += dt;
}

void EnemyController::StrikeTarget(float dt, Vec3 pos, float dEgg, float dHero) {
  MyCharaController* hero = M_MyCharaC.get();
  engine::GameObject* heroObj = PlayerObj.get();
  engine::GameObject* target = nullptr;
  float dist = 9999.0f;
  bool lost = false;
  switch (atkTargetKbn) {
    case 1:
      target = targetLife.get();
      dist = dEgg;
      break;
    case 2:
      target = atkTargetBuildObj.get();
      if (target)
        dist = glm::distance(pos, target->transform().position());
      else
        lost = true;
      break;
    case 3:
      if (hero && hero->aliveFlg && heroObj) {
        target = heroObj;
        dist = dHero;
      } else {
        lost = true;
      }
      break;
    case 4:
      target = MostNearSoldier.get();
      if (target)
        dist = glm::distance(pos, target->transform().position());
      else
        lost = true;
      break;
    default:
      break;
  }
  // A vanished target, or a dead hero, sends the enemy back to seeking. atkCnt is kept, so the
  // next target need not wait for a full charge.
  if (lost) {
    crStatus = 1;
    WalkOn();
    return;
  }
  if (dist < EnemyAtkRnge) {
    atkCnt += dt;
    if (atkCnt > atkSp && target) AttackProc(*target);
  } else {
    crStatus = 1;
    WalkOn();
  }
}

void EnemyController::TickTreasureEffects(float dt) {
  if (AddDamageSec > 0) {
    AddDamageSec -= dt;
    if (AddDamageSec <= 0) {
      AddDamageSec = -1;
      updateHp(-AddDamage, false, false);
      AddDamage = 0;
      if (auto* sc = E_SC.get()) sc->PlayHihou2Sound();
    }
  }
  if (KeizokuDamageNum > 0) {
    KeizokuDamageSec -= dt;
    // A KeizokuDamage of 5 with a num of 3 takes 5 after each of three intervals, 15 in all; the
    // effect object hanging on the enemy goes with the last.
    if (KeizokuDamageSec <= 0) {
      KeizokuDamageSec = KEIZOKU_DAMAGE_INTERVAL_SEC;
      updateHp(-KeizokuDamage, false, false);
      KeizokuDamageNum -= 1;
      if (KeizokuDamageNum <= 0) {
        KeizokuDamageSec = -1;
        KeizokuDamageNum = 0;
        KeizokuDamage = 0;
        if (engine::Transform* fx = transform().Find("Hihou4Effect(Clone)")) world().Destroy(&fx->gameObject());
      }
    }
  }
  if (SlowSec > 0) {
    SlowSec -= dt;
    if (SlowSec <= 0) {
      SlowEffect = 0;
      SlowSec = 0;
      if (EdAICharacterControl* walker = M_EdAi.get()) walker->SetNavimeshSpeed(moveSp);
    }
  }
}

void EnemyController::SetMostNearSoldier() {
  GameManager* gm = gameManagerCo.get();
  if (!gm || gm->soldierList.empty()) {
    MostNearSoldier.reset();
    return;
  }
  const Vec3 pos = transform().position();
  // If no living soldier is found, the front one is stored with a distance of 9999, which
  // SeekTarget finds out of range.
  engine::GameObject* best = gm->soldierList.front().m_Instance.get();
  float bestDist = 9999.0f;
  for (const SoldierManager& s : gm->soldierList) {
    engine::GameObject* obj = s.m_Instance.get();
    if (!obj) continue;
    const float d = glm::distance(pos, obj->transform().position());
    const auto* fighter = obj->GetComponent<CharactorBaseClass>();
    if (bestDist > d && fighter && fighter->aliveFlg) {
      best = obj;
      bestDist = d;
    }
  }
  MostNearSoldier = best;
  MostNearSoldierDis = bestDist;
}

void EnemyController::AttackProc(engine::GameObject& target) {
  // Set before the strike because a branch below may put crStatus back to 1 when its target falls.
  atkCnt = 0;
  crStatus = 2;
  const Vec3 aim = target.transform().position() + Vec3(0, 0.6f, 0);
  Vec3 look = aim - transform().position();
  look.y = 0;
  if (glm::length(look) > 1e-4f) transform().SetRotation(engine::LookRotation(look));
  if (auto* anim = animator.get()) anim->SetTrigger("AtkTrg");
  if (auto* sc = E_SC.get()) sc->PlayAttackSound();

  if (EnemyAtkType == 1) {
    // The damage values travel with the missile, so no life is taken from the target here. Without
    // the effect object the attack is only animation and sound.
    engine::GameObject* fx = FireballFx.empty() ? nullptr : world().InstantiateIfPresent(FireballFx);
    if (!fx) return;
    if (auto* arrow = fx->GetComponent<ArrowMove>()) {
      arrow->SetInit(&gameObject(), atk, transform().position() + 1.5f * transform().forward() + Vec3(0, 1.45f, 0),
                     3.0f);
      arrow->mstAtk = mstAtk;
      arrow->ArrowKbn = 1;
      arrow->enemyNo = enemyNo;
      arrow->SetTargetPos(aim, 800.0f);
    }
    return;
  }
  switch (atkTargetKbn) {
    case 1:
      if (GameManager* gm = gameManagerCo.get())
        gm->updateBaseLife(engine::platform::CheckedInt(-static_cast<double>(mstAtk)));
      break;
    case 2:
      if (auto* build = target.GetComponent<BuildObjectController>(); build && build->UpdateHp(-BUILD_OBJ_STRIKE)) {
        crStatus = 1;
        if (auto* walker = M_EdAi.get()) walker->SetMove(true);
      }
      break;
    case 4:
      if (auto* soldier = target.GetComponent<SoldierController>()) {
        const int d = CO::DamageCalc(atk, soldier->def);
        // Both 1, died now, and -1, dead before, end the fight with this soldier; 0 keeps it up.
        if (soldier->DamageProc(-d) != 0) {
          crStatus = 1;
          if (auto* walker = M_EdAi.get()) walker->SetMove(true);
        }
      }
      break;
    case 3:
      if (MyCharaController* hero = M_MyCharaC.get()) {
        const int d = CO::DamageCalc(atk, hero->GetPlayerDef());
        hero->PlayerDamageProc(-d);
        // Treasure 5 turns a share of the dealt damage back on the enemy, at least 1: with a share
        // of 0.1, a d of 7 truncates to 0 and becomes 1. This can kill the enemy in the middle of
        // its own attack.
        if (HihouOwned(5))
          updateHp(-std::max(1, static_cast<int>(static_cast<float>(d) * CO::HIHOU_5_PER)), false, false);
      }
      break;
    default:
      break;
  }
}

void EnemyController::AnimeEndEvent(const engine::AnimatorStateInfo& info) {
  // The check on 2 keeps a stop begun during the animation (10), or a target already given up (1),
  // from being overwritten.
  if (info.IsName("Attack1") && crStatus == 2) crStatus = 3;
}

int EnemyController::updateHp(int zobun, bool hpBarDispFlg, bool criticalFlg) {
  // Keeps the rewards below from being paid twice while the body awaits removal.
  if (!aliveFlg) return -1;
  const std::string prefab = damageTextPrefab.empty() ? "DamageText" : damageTextPrefab;
  if (DamageTextController* dt = DamageTextController::Create(world(), prefab, transform().position() + Vec3(0, 2, 0),
                                                              std::to_string(std::abs(zobun)))) {
    if (criticalFlg)
      dt->SetColor(255, 255, 0);
    else
      dt->SetZobun(zobun);
  }
  hp += zobun;
  if (auto* gageObj = enemyGage.get())
    if (auto* gage = gageObj->GetComponent<EnemyGageController>()) {
      const float fill = maxHp != 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
      // With hpBarDispFlg the shared gauge switches to this enemy. Without it the gauge changes
      // only if it already shows this one, so treasure ticks do not take over the display.
      if (hpBarDispFlg) {
        gage->DispEnemyNo = enemyNo;
        gage->SetEnemy(EnemyType, lv, BossKbn != 0);
        gage->updateFill(fill);
      } else if (gage->DispEnemyNo == enemyNo) {
        gage->updateFill(fill);
      }
    }
  if (hp > 0) return 0;

  if (auto* anim = animator.get()) anim->SetTrigger("DeathTrg");
  aliveFlg = false;
  if (auto* walker = M_EdAi.get()) walker->SetMove(false);
  if (GameManager* gm = gameManagerCo.get()) {
    const float f = HihouOwned(17) ? CO::HIHOU_17_PER : 1.0f;
    gm->updateMtEnergy(static_cast<int>(f * static_cast<float>(GetEnemyMoney())));
    gm->UpdateMtKyoka(GetEnemyKyokaMt());
    gm->removeFromEnemyList(enemyNo);
  }
  Invoke("DeathEndEvent", 2.0f);
  return 1;
}

// A baseExp of 20 gives 50, or 100 for BossKbn 1; updateHp then applies the factor of treasure 17.
int EnemyController::GetEnemyMoney() const { return (baseExp + 30) * (BossKbn == 1 ? 2 : 1); }

int EnemyController::GetEnemyKyokaMt() const {
  const GameManager* gm = gameManagerCo.get();
  const int level = gm ? gm->SelectedLevel : 1;
  return BossKbn == 1 ? level * 10 : level;
}

// Holds one pending hit: a second call replaces the first. afterSec must be above 0, since
// TickTreasureEffects skips a timer at 0 or below.
void EnemyController::SetAddDamage(int damage, float afterSec) {
  AddDamage = damage;
  AddDamageSec = afterSec;
}

void EnemyController::SetKeizokuDamage(int damage, int num) {
  KeizokuDamage = damage;
  KeizokuDamageNum = num;
  KeizokuDamageSec = KEIZOKU_DAMAGE_INTERVAL_SEC;
}

void EnemyController::SetSlow(float slowPer, float sec) {
  SlowEffect = slowPer;
  SlowSec = sec;
  // Taken from moveSp, not from the present speed, so repeated slows replace each other: moveSp 2
  // with slowPer 0.3 gives 1.4 each time. TickTreasureEffects restores moveSp at the end.
  if (auto* walker = M_EdAi.get()) walker->SetNavimeshSpeed(moveSp * (1 - slowPer));
}

// Overrides the present state, an attack included; FixedUpdate counts up to stopTime, then the
// enemy seeks and walks again. A second stop starts the count anew.
void EnemyController::ActionStop(float stopTime) {
  ActionStopCnt = 0;
  ActionStopTime = stopTime;
  crStatus = 10;
  if (auto* walker = M_EdAi.get()) walker->SetMove(false);
}

// Hands the new hero to the collision and damage components as well, so that they do not act on
// different objects. With null, M_MyCharaC empties and FixedUpdate treats the hero as 99999 away.
void EnemyController::UpdatePlayerObj(engine::GameObject* argObj) {
  PlayerObj = argObj;
  M_MyCharaC = argObj ? argObj->GetComponent<MyCharaController>() : nullptr;
  if (auto* ecm = gameObject().GetComponent<EnemyCollisionManager>()) ecm->UpdatePlayerObj(argObj);
  if (auto* edc = gameObject().GetComponent<EnemyDamageController>()) edc->UpdatePlayerObj(argObj);
}

void EnemyController::GameEndStop() {
  // The walker has its own FixedUpdate, so it is told to stand before this component is disabled.
  if (auto* walker = M_EdAi.get()) walker->SetMove(false);
  SetEnabled(false);
}

void EnemyController::DeathEndEvent() { world().Destroy(&gameObject()); }

void EnemyController::DumpFields(nlohmann::ordered_json& out) const {
  CharactorBaseClass::DumpFields(out);
  out["enemyNo"] = enemyNo;
  out["EnemyType"] = EnemyType;
  out["BossKbn"] = BossKbn;
  out["crStatus"] = crStatus;
  out["atkTargetKbn"] = atkTargetKbn;
}
