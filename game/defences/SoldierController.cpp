/*
 * Runs a hired soldier as a small state machine stepped by FixedUpdate: crStatus 1 seeks, 2 waits
 * for the attack animation, 3 waits out atkSp. A search about every three seconds fills MostNearEm
 * and MostNearEmCon, which the other steps share; with no living target a sword soldier heads back
 * to its post. AttackProc only starts the attack, and the harm comes later, from Attack1Start for
 * the sword or AnimeEndEvent for the bow. UpdateHp changes the life and, at death, schedules
 * either RebornProc or DeathEndEvent.
 */
#include "game/defences/SoldierController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/audio/SoldierSoundController.h"
#include "game/battle/GameManager.h"
#include "game/defences/BowStringAction.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamageController.h"
#include "game/player/ArrowMove.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

using Const::CO;
using engine::Vec3;

// UpdateHp passes RebornProc and DeathEndEvent to Invoke as strings, so renaming either means
// changing this table and the string together.
ENGINE_METHODS(SoldierController, ENGINE_METHOD(SoldierController, RebornProc),
               ENGINE_METHOD(SoldierController, DeathEndEvent), ENGINE_METHOD(SoldierController, GameEndStop),
               ENGINE_METHOD(SoldierController, Attack1Start), ENGINE_METHOD(SoldierController, Attack1End),
               ENGINE_METHOD(SoldierController, Land), ENGINE_METHOD(SoldierController, Shoot),
               ENGINE_METHOD(SoldierController, DamageProc), ENGINE_METHOD(SoldierController, UpdateHp));

namespace {
constexpr const char* kBowPath =
    "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_L/Shoulder_L/Elbow_L/Hand_L/GameScene_Bow";
}  // namespace

void SoldierController::Start() {
  InitSetUpForGameScene();
  const SaveData& save = SaveData::Instance();
  animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  E_SSC = gameObject().GetComponent<SoldierSoundController>();
  if (soldierType == 1) {
    atkRange = SWORD_ATK_RANGE;
    SearchRange = 10.0f;
    rank = save.Kyoka_KenheiLv;
    M_EdAiCon = gameObject().GetComponent<EdAICharacterControl>();
    // Placed in the air (the preview floats 1 under the camera's aim): onto the ground below.
    if (auto* agent = gameObject().GetComponentInChildren<engine::NavMeshAgent>()) agent->Warp(transform().position());
  } else {
    atkRange = ARCHER_ATK_RANGE;
    rank = save.Kyoka_YumiheiLv;
    if (engine::Transform* bow = transform().Find(kBowPath)) MyBowObj = &bow->gameObject();
  }
  SetSoldierStats();
  hp = maxHp;
  crStatus = 1;
  MostNearEm.reset();
  MostNearEmCon.reset();
  aliveFlg = true;
  // Starts the counter full, so the first step already searches: 3.0 + 0.02 is above 3.0.
  EmSearchCnt = EmSearchSec;
  atkCnt = atkSp;
}

void SoldierController::SetSoldierStats() {
  // A saved rank of 0 is raised to 1. The leading 0 stands for a soldier; enemies pass 1 there.
  SetInitParametor(0, soldierType, lv, std::max(rank, 1));
  SetParameterForSoldier();
}

// An enemy's flag falls at its death but its object stays about two seconds more, so a valid
// reference alone does not make a target.
bool SoldierController::TargetAlive() const {
  const EnemyController* e = MostNearEmCon.get();
  return MostNearEm && e && e->aliveFlg;
}

void SoldierController::Walk(bool move) {
  if (auto* walker = M_EdAiCon.get()) walker->SetMove(move);
}

void SoldierController::FixedUpdate() {
  if (!aliveFlg) return;
  const float dt = world().time().deltaTime();
  EmSearchCnt += dt;
  // Between searches the target is kept even if another enemy comes nearer. If it dies one second
  // after a search, about two seconds pass before the next one.
  if (EmSearchCnt > EmSearchSec) {
    EmSearchCnt = 0;
    SearchTarget();
  }
  if (!TargetAlive()) {
    BackToPost();
    return;
  }
  MostNearEmDis = glm::distance(transform().position(), MostNearEm->transform().position());
  switch (crStatus) {
    case 1:
      if (MostNearEmDis < atkRange) {
        AttackProc();
      } else if (soldierType == 1) {
        // Measured from where the soldier stands now, not from its post. An archer has no such
        // branch and waits for the target to come into range.
        if (MostNearEmDis < SearchRange) {
          if (auto* walker = M_EdAiCon.get()) walker->SetTargetPos(MostNearEm->transform().position());
          Walk(true);
        } else {
          BackToPost();
        }
      }
      break;
    case 3:
      if (MostNearEmDis > atkRange) {
        crStatus = 1;
      } else {
        // atkCnt was zeroed by AttackProc and does not run in state 2, so the pause of atkSp comes
        // on top of the animation's length.
        atkCnt += dt;
        if (atkCnt > atkSp) AttackProc();
      }
      break;
    default:
      break;
  }
}

void SoldierController::SearchTarget() {
  const GameManager* gm = gameManagerCo.get();
  if (!gm || gm->crEnemyCnt <= 0 || gm->enemyList.empty()) {
    MostNearEm.reset();
    MostNearEmCon.reset();
    return;
  }
  const Vec3 pos = transform().position();
  // Only a fallback: if no living enemy is found, the front one is stored and TargetAlive turns it
  // down.
  const EnemyManager* best = &gm->enemyList.front();
  float bestDist = 9999.0f;
  for (const EnemyManager& e : gm->enemyList) {
    const EnemyController* c = e.m_EnemyController.get();
    engine::GameObject* o = e.m_Instance.get();
    if (!c || !o) continue;
    const float d = glm::distance(pos, o->transform().position());
    if (d < bestDist && c->aliveFlg) {
      best = &e;
      bestDist = d;
    }
  }
  MostNearEm = best->m_Instance;
  MostNearEmCon = best->m_EnemyController;
}

void SoldierController::BackToPost() {
  crStatus = 1;
  EdAICharacterControl* walker = M_EdAiCon.get();
  if (soldierType != 1 || !walker) return;
  // Asked again only when the walker heads elsewhere: a new destination costs a path search.
  const engine::NavMeshAgent* agent = walker->agent.get();
  if (walker->targetPos != InitPos || (agent && !agent->hasPath())) walker->SetTargetPos(InitPos);
  Vec3 d = transform().position() - InitPos;
  // Height is left out, so only the level distance to the post counts. An offset of (1.2, 0.5,
  // 0.8) gives 1.44, under 1.5, and the soldier stands.
  d.y = 0;
  Walk(glm::length(d) > kPostRadius);
}

void SoldierController::AttackProc() {
  engine::GameObject* target = MostNearEm.get();
  if (!target) return;
  LastTargetPos = target->transform().position();
  // Kept because the arrow leaves only when Aiming ends: it is aimed at where the enemy's centre
  // was at this moment, even if the enemy has moved since.
  LastTargetCenterPos = CO::GetCenterPosition(*target);
  crStatus = 2;
  atkCnt = 0;
  Vec3 look = LastTargetPos - transform().position();
  look.y = 0;
  if (glm::length(look) > 1e-4f) transform().SetRotation(engine::LookRotation(look));
  engine::Animator* anim = animator.get();
  if (soldierType == 1) {
    Walk(false);
    if (anim) anim->SetTrigger("AtkTrg");
  } else {
    if (anim) anim->SetTrigger("FireTrg");
    if (engine::GameObject* bow = MyBowObj.get())
      if (auto* str = bow->GetComponent<BowStringAction>()) str->SetStringKbn(1);
    if (auto* s = E_SSC.get()) s->PlayBowPullSound();
  }
}

// Deals the sword's damage, which AttackProc does not. The blow goes to the MostNearEm of this
// moment, without a new range check.
void SoldierController::Attack1Start() {
  if (auto* s = E_SSC.get()) s->PlaySwordSwingSound();
  if (engine::GameObject* target = MostNearEm.get())
    if (auto* damage = target->GetComponent<EnemyDamageController>()) damage->EnemyDamageFromObj(gameObject());
}

// The end of Attack1 starts the pause of state 3. The end of Aiming looses the arrow and leaves
// crStatus as it is; an archer that died while aiming does not shoot.
void SoldierController::AnimeEndEvent(const engine::AnimatorStateInfo& info) {
  if (info.IsName("Attack1")) {
    crStatus = 3;
    return;
  }
  if (!info.IsName("Aiming") || !aliveFlg) return;
  if (engine::GameObject* bow = MyBowObj.get())
    if (auto* str = bow->GetComponent<BowStringAction>()) str->SetStringKbn(0);
  if (ArrowPrefab.empty() || !world().HasTemplate(ArrowPrefab)) return;
  engine::GameObject* arrowObj = world().Instantiate(ArrowPrefab);
  if (auto* arrow = arrowObj->GetComponent<ArrowMove>()) {
    // Starts 3 ahead and 1.45 up: from (10, 0, 5) facing +z that is (10, 1.45, 8).
    arrow->SetInit(&gameObject(), atk, transform().position() + 3.0f * transform().forward() + Vec3(0, 1.45f, 0), 3.0f);
    arrow->ArrowKbn = 0;
    arrow->SetTargetPos(LastTargetCenterPos, kArrowForce);
  }
  if (auto* s = E_SSC.get()) s->PlayBowArrowSound();
}

int SoldierController::UpdateHp(int zobun) {
  if (!aliveFlg) return -1;
  DamageTextController::CreateZobun(world(), damageTextPrefab.empty() ? "DamageText" : damageTextPrefab,
                                    transform().position() + Vec3(0, 2, 0), zobun);
  // With maxHp 100 and hp 30, a zobun of 90 gives 120 and is capped at 100; -40 gives -10, which
  // goes on to the death below and is set to 0.
  hp += zobun;
  if (hp > 0) {
    hp = std::min(hp, maxHp);
    if (zobun < 0)
      if (auto* s = E_SSC.get()) s->PlayDamageSound();
    return 0;
  }
  const bool reborn = SaveData::Instance().HihouList[15] == 1 && world().random().value() < CO::HIHOU_15_PER;
  hp = 0;
  if (auto* anim = animator.get()) anim->SetTrigger("DeathTrg");
  aliveFlg = false;
  Walk(false);
  // A soldier about to return keeps its place in the soldier list; the enemies' search passes over
  // it meanwhile because its aliveFlg is false.
  if (reborn) {
    Invoke("RebornProc", kRebornDelay);
  } else {
    if (GameManager* gm = gameManagerCo.get()) gm->removeFromSoldierList(SSNum);
    Invoke("DeathEndEvent", kRemoveDelay);
  }
  return 1;
}

void SoldierController::RebornProc() {
  hp = maxHp;
  if (auto* anim = animator.get()) anim->SetTrigger("BornTrg");
  aliveFlg = true;
  if (world().HasTemplate(Hihou0Effect))
    world().Instantiate(Hihou0Effect, transform().position() + Vec3(0, 0.7f, 0), engine::IdentityQuat());
  if (auto* s = E_SSC.get()) s->PlayHihou15Sound();
}

void SoldierController::DeathEndEvent() { world().Destroy(&gameObject()); }

void SoldierController::GameEndStop() {
  if (soldierType == 1) Walk(false);
  SetEnabled(false);
}

void SoldierController::DumpFields(nlohmann::ordered_json& out) const {
  CharactorBaseClass::DumpFields(out);
  out["SSNum"] = SSNum;
  out["soldierType"] = soldierType;
  out["crStatus"] = crStatus;
  out["InitPos"] = {InitPos.x, InitPos.y, InitPos.z};
  out["target"] = MostNearEmCon ? MostNearEmCon->enemyNo : -1;
}
