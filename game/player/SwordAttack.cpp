/*
 * Opens and closes the weapon's hit window and rewards a missed swing. SetWeapon must supply the
 * current model first; Attack1Start then enables its collider and clears hitFlg,
 * SwordCollisionManager sets the flag on touching an enemy, and Attack1End reads it to decide
 * whether the treasure strikes follow.
 */
#include "game/player/SwordAttack.h"

#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "game/audio/PlayerSoundController.h"
#include "game/player/ArrowMove.h"
#include "game/player/MostNearEnemyDamage.h"
#include "game/player/MyCharaController.h"
#include "game/player/SwordCollisionManager.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

using Const::CO;
using engine::Vec3;

ENGINE_METHODS(SwordAttack, ENGINE_METHOD(SwordAttack, Attack1Start), ENGINE_METHOD(SwordAttack, Attack1End),
               ENGINE_METHOD(SwordAttack, Hit));

void SwordAttack::Start() { animator = gameObject().GetComponentInChildren<engine::Animator>(true); }

void SwordAttack::SetWeapon(engine::GameObject* argObj) {
  SwordObj = argObj;
  swordCollider = argObj ? argObj->GetComponent<engine::BoxCollider>() : nullptr;
  // Null clears all three references, after which a swing has no collider to switch.
  E_SCM = argObj ? argObj->GetComponent<SwordCollisionManager>() : nullptr;
}

void SwordAttack::SetTrail(engine::render::TrailRenderer* trail) { SwordTrail = trail; }

void SwordAttack::Attack1Start() {
  if (auto* c = swordCollider.get()) c->SetEnabled(true);
  // Without this reset, a hit in an earlier swing would suppress the strikes after a later miss.
  if (auto* scm = E_SCM.get()) scm->hitFlg = false;
  if (auto* psc = gameObject().GetComponent<PlayerSoundController>()) psc->PlaySwordSwap();
}

void SwordAttack::Attack1End() {
  if (auto* c = swordCollider.get()) c->SetEnabled(false);
  const SwordCollisionManager* scm = E_SCM.get();
  // A weapon without a SwordCollisionManager counts as having missed.
  if (scm && scm->hitFlg) return;
  const MyCharaController* hero = gameObject().GetComponent<MyCharaController>();
  if (!hero) return;
  const SaveData& save = SaveData::Instance();
  if (save.HihouList[12] == 1)
    if (auto* strike = gameObject().GetComponent<MostNearEnemyDamage>()) strike->AttackMostNearEnemy(hero->atk);
  // The wave is created only with treasure 13, and independently of treasure 12, so one miss can
  // release both strikes.
  if (engine::GameObject* wave = save.HihouList[13] == 1 ? world().InstantiateIfPresent(SwordWave) : nullptr) {
    if (auto* arrow = wave->GetComponent<ArrowMove>()) {
      const Vec3 forward = transform().forward();
      // The wave starts 2 units ahead of the hero and 1.45 up, clear of the body.
      arrow->SetInit(&gameObject(), CO::HIHOU_13_PER * hero->atk,
                     transform().position() + 2.0f * forward + Vec3(0, 1.45f, 0), 3.0f);
      arrow->ArrowKbn = 0;
      arrow->Launch(forward * 800.0f);
      wave->transform().LookAt(transform().position());
    }
  }
}
