/*
 * Turns a hit on an enemy into lost life and whatever follows from it. EnemyDamageFromObj picks
 * the attack value by the striking object's tag, and EnemyDamageProc runs it through DamageCalc,
 * passes the loss to updateHp and branches on whether that returned 1, the death result. A kill by
 * the hero pays experience and may set off a blast or a heal, while a hero hit the enemy survives
 * may start timers on its EnemyController. The references found in Start serve all these steps.
 */
#include "game/enemies/EnemyDamageController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/audio/EnemySoundController.h"
#include "game/enemies/EnemyAppearEffectController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamageFromDistance.h"
#include "game/player/ArrowMove.h"
#include "game/player/CharactorBaseClass.h"
#include "game/player/MyCharaController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

using Const::CO;
using engine::Vec3;

namespace {
// Only the value 1 counts as owned.
bool HihouOwned(int no) { return SaveData::Instance().HihouList[no] == 1; }
}  // namespace

void EnemyDamageController::Start() {
  E_EC = gameObject().GetComponent<EnemyController>();
  E_SC = gameObject().GetComponent<EnemySoundController>();
  if (engine::GameObject* hero = world().FindWithTag("Player")) E_MYC = hero->GetComponent<MyCharaController>();
}

// Null clears the hero: hits still land, but experience and healing are then skipped.
void EnemyDamageController::UpdatePlayerObj(engine::GameObject* argObj) {
  E_MYC = argObj ? argObj->GetComponent<MyCharaController>() : nullptr;
}

void EnemyDamageController::EnemyDamageFromObj(engine::GameObject& damageObj) {
  EnemyDamageFromObj(damageObj, CO::GetCenterPosition(gameObject()));
}

void EnemyDamageController::EnemyDamageFromObj(engine::GameObject& damageObj, Vec3 hitPos) {
  // The base value stays undoubled on a critical hit, because treasure effects scale from it. With
  // atk 50, a critical passes fromAtk 100 and fromAtkBase 50.
  float fromAtkBase = 0;
  float fromAtk = 0;
  bool gauge = false;
  bool critical = false;
  if (damageObj.CompareTag("Missile")) {
    const auto* missile = damageObj.GetComponent<ArrowMove>();
    fromAtkBase = fromAtk = missile ? missile->Atk : 0.0f;
  } else if (damageObj.CompareTag("PlayerDamageObj")) {
    MyCharaController* hero = E_MYC.get();
    fromAtkBase = hero ? hero->atk : 0.0f;
    gauge = true;
    const float roll = world().random().value();
    if (hero && roll < hero->CriticalPer) {
      critical = true;
      fromAtk = 2 * fromAtkBase;
    } else {
      fromAtk = fromAtkBase;
    }
  } else {
    // A striker without a CharactorBaseClass still goes through the pipeline, with an attack of 0.
    const auto* striker = damageObj.GetComponent<CharactorBaseClass>();
    fromAtkBase = fromAtk = striker ? striker->atk : 0.0f;
  }
  EnemyDamageProc(fromAtkBase, fromAtk, damageObj.tag, gauge, critical, hitPos, true);
}

void EnemyDamageController::EnemyDamageProc(float fromAtkBase, float fromAtk, const std::string& fromTag,
                                            bool enemyHpDispFlg, bool criticalFlg, Vec3 hitPos, bool hihouEffectFlg) {
  // The lookup covers a hit that arrives before Start has filled E_EC.
  EnemyController* ec = E_EC ? E_EC.get() : gameObject().GetComponent<EnemyController>();
  if (!ec) return;
  const bool byHero = fromTag == "PlayerDamageObj";
  const float toDef = ec->def;
  const int a = CO::DamageCalc(fromAtk, toDef);
  // updateHp takes a change of life, so the damage goes in negated.
  const int result = ec->updateHp(-a, enemyHpDispFlg, criticalFlg);
  MyCharaController* hero = E_MYC.get();
  EnemySoundController* sound = E_SC.get();

  if (result == 1) {
    bool blast = false;
    if (byHero) {
      if (hero) hero->getExp(ec->getExp);
      if (hihouEffectFlg) {
        // The blast sound replaces the death sound. This enemy's own number is passed as the
        // exception, so the blast does not strike the one that caused it.
        if (HihouOwned(1)) {
          blast = true;
          if (sound) sound->PlayHihou1Sound();
          auto* area = gameObject().GetComponent<EnemyDamageFromDistance>();
          if (!area) area = gameObject().AddComponent<EnemyDamageFromDistance>();
          area->AroudDamage(CO::HIHOU_1_DIS, CO::HIHOU_1_ATKPER * fromAtkBase, ec->enemyNo);
          CreateEffect(Hihou1Effect, transform().position(), nullptr);
        }
        // The cast drops the fraction, so max keeps a small share from healing nothing.
        if (HihouOwned(7) && hero)
          HealHero(std::max(1, static_cast<int>(CO::HIHOU_7_PER * static_cast<float>(hero->maxHp))));
      }
    }
    if (!blast && sound) sound->PlayDeathSound();
  } else {
    if (sound) sound->PlayDamageSound();
  }
  if (result != 1 && hihouEffectFlg && byHero) {
    // A delayed hit already counting down is left alone, so quick strikes cannot keep postponing
    // it.
    if (HihouOwned(2) && ec->AddDamageSec <= 0) {
      ec->AddDamage = CO::DamageCalc(CO::HIHOU_2_PER * fromAtkBase, toDef);
      ec->AddDamageSec = CO::HIHOU_2_TIME;
      CreateEffect(Hihou2Effect, transform().position(), &transform());
    }
    // The stop is tried before the slow, and a successful stop skips the slow, so one hit never
    // applies both tints.
    if (HihouOwned(3) || HihouOwned(16)) {
      bool stopped = false;
      auto* tint = gameObject().GetComponent<EnemyAppearEffectController>();
      if (HihouOwned(16) && world().random().value() < CO::HIHOU_16_PER && ec->crStatus != 10) {
        ec->ActionStop(CO::HIHOU_16_TIME);
        CreateEffect(Hihou16Effect, transform().position() + Vec3(0, 0.7f, 0), nullptr);
        if (tint) {
          tint->SetEnabled(true);
          tint->SetChangeColor(2, {0.3881f, 0.01f, 0.001f, 1.0f}, 5.0f);
        }
        if (sound) sound->PlayHihou16Sound();
        stopped = true;
      }
      if (HihouOwned(3) && !stopped && ec->SlowSec <= 0) {
        ec->SetSlow(CO::HIHOU_3_PER, CO::HIHOU_3_TIME);
        if (tint) {
          tint->SetEnabled(true);
          tint->SetChangeColor(2, {0.3915f, 0.5221f, 1.0f, 1.0f}, 5.0f);
        }
        CreateEffect(Hihou3Effect, transform().position(), nullptr);
        if (sound) sound->PlayHihou3Sound();
      }
    }
    // A running series must use up its count before a new one starts. The 2 seconds match
    // KEIZOKU_DAMAGE_INTERVAL_SEC.
    if (HihouOwned(4) && ec->KeizokuDamageNum <= 0) {
      const float heroAtk = hero ? hero->atk : 0.0f;
      ec->KeizokuDamage = CO::DamageCalc(CO::HIHOU_4_PER * heroAtk, toDef);
      ec->KeizokuDamageNum = CO::HIHOU_4_CNT;
      ec->KeizokuDamageSec = 2.0f;
      CreateEffect(Hihou4Effect, transform().position() + Vec3(0, 1, 0), &transform());
    }
  }
  // Stands outside both branches, so a killing blow heals too. The share is taken from the
  // calculated damage, not from the life the enemy had left.
  if (byHero && HihouOwned(6)) HealHero(std::max(1, static_cast<int>(CO::HIHOU_6_PER * static_cast<float>(a))));
  CreateHitEffect(hitPos);
}

void EnemyDamageController::HealHero(int amount) {
  if (MyCharaController* hero = E_MYC.get()) hero->updateHp(amount, true);
}

void EnemyDamageController::CreateHitEffect(Vec3 hitPos) { CreateEffect(AttackEffect, hitPos, nullptr); }

// Returns null for an empty name or when nothing was instantiated. "Prefab/HitEffect" becomes
// "HitEffect(Clone)"; without a slash, rfind gives npos, which plus 1 wraps to 0 and keeps the
// whole name.
engine::GameObject* EnemyDamageController::CreateEffect(const std::string& name, Vec3 pos, engine::Transform* parent) {
  if (name.empty()) return nullptr;
  engine::GameObject* fx = world().InstantiateIfPresent(name, pos, engine::IdentityQuat(), parent);
  if (!fx) return nullptr;
  // Found again by this name when a timed effect ends.
  fx->name = name.substr(name.rfind('/') + 1) + "(Clone)";
  return fx;
}
