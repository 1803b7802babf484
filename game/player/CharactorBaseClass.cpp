/*
 * Builds a fighter's stats in two stages. SetInitParametor turns kind, level and rank into base
 * values, then SetParameterForEnemy or SetParameterForSoldier turns those into the values used in
 * battle, so the second stage must be run again after a level change. Neither stage touches
 * current hp; HpMaxProc fills it afterwards. Separately, UpdateAnimatorState connects the
 * animator's state relays to the two virtual animation events.
 */
#include "game/player/CharactorBaseClass.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/CheckedNumbers.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyStateContoroller.h"
#include "game/rules/CO.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"

using Const::CO;

void CharactorBaseClass::InitSetUpForGameScene() {
  if (engine::GameObject* gm = world().FindWithTag("GameManager")) {
    gameManager = gm;
    gameManagerCo = gm->GetComponent<GameManager>();
  }
  damageTextPrefab = "DamageText";
  aliveFlg = true;
  if (auto* anim = gameObject().GetComponentInChildren<engine::Animator>(true)) anim->keepAnimatorStateOnDisable = true;
  UpdateAnimatorState();
}

void CharactorBaseClass::SetInitParametor(int argCharaKbn, int argDetailNo, int argLv, int argRank) {
  charaKbn = argCharaKbn;
  detailNo = argDetailNo;
  lv = argLv;
  rank = argRank;
  // Each level adds a tenth: level 5 gives 1.5. The division is done in double, as whole numbers
  // would lose the fraction.
  const double L = static_cast<double>(lv) / 10.0 + 1.0;
  if (charaKbn != 0) {
    if (!masterDataRepository) masterDataRepository = &MasterDataRepository::Load();
    const MstEnemyEntity* m = masterDataRepository->GetMstEnemy(detailNo);
    if (!m) return;  // enemy templates only use the six types of the master data
    mstHp = m->hp;
    mstAtk = m->atk;
    mstDef = m->def;
    mstAtkSp = m->atkSp;
    using engine::platform::CheckedInt;
    // Rank weighs less here than in the stats below, adding a tenth per step instead of
    // multiplying. With level 10, rank 5 and baseExp 10 this is 2.0 × 1.5 × 10 = 30, while hp is
    // multiplied by the full 5.
    getExp = CheckedInt(L * ((static_cast<double>(rank) / 10.0 + 1.0) * baseExp));
    baseHp = CheckedInt(L * m->hp * rank);
    baseAtk = static_cast<float>(CheckedInt(L * static_cast<double>(m->atk) * rank));
    baseDef = static_cast<float>(CheckedInt(L * static_cast<double>(m->def) * rank));
    baseAtkSp = m->atkSp;
    kinen = m->kinen;
    moveSp = m->moveSp;
    return;
  }
  switch (detailNo) {
    case 0:
      // The hero's hp ignores rank, so rank 0 does no harm here; in the soldier cases it would
      // make hp, attack and defence zero.
      baseHp = 10 * lv + CO::P_INIT_HP;
      baseAtk = baseDef = 0;
      baseAtkSp = 1;
      break;
    case 1:
      baseAtkSp = 2;
      baseHp = static_cast<int>(L * CO::S_S_INIT_HP * rank);
      baseAtk = baseDef = static_cast<float>(static_cast<int>(L * CO::S_S_INIT_ATK * rank));
      break;
    case 2:
      baseAtkSp = 2;
      baseHp = static_cast<int>(L * CO::S_Y_INIT_HP * rank);
      baseAtk = static_cast<float>(static_cast<int>(L * CO::S_Y_INIT_ATK * rank));
      baseDef = static_cast<float>(static_cast<int>(L * CO::S_Y_INIT_DEF * rank));
      break;
    default:
      break;
  }
}

void CharactorBaseClass::SetParameterForEnemy(int bossKbn) {
  atkSp = baseAtkSp;
  // Boss kind 1 gets a fifth more attack, defence and hp, so a base attack of 100 becomes 120;
  // attack speed stays the same.
  const float f = bossKbn == 1 ? 1.2f : 1.0f;
  atk = f * baseAtk;
  def = f * baseDef;
  maxHp = engine::platform::CheckedInt(f * static_cast<float>(baseHp));
}

void CharactorBaseClass::SetParameterForSoldier() {
  const bool hihou11 = SaveData::Instance().HihouList[11] == 1;
  maxHp = hihou11 ? static_cast<int>(CO::HIHOU_11_PER * static_cast<float>(baseHp)) : baseHp;
  atk = baseAtk;
  def = baseDef;
  atkSp = baseAtkSp;
}

void CharactorBaseClass::UpdateAnimatorState() {
  // Rebuilt from scratch, so a repeated call does not pile up old entries.
  AnimeState.clear();
  auto* anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!anim) return;
  // The callbacks go through a reference and test it on each event, so a relay that fires when the
  // fighter can no longer be reached does nothing.
  engine::Ref<CharactorBaseClass> self(this);
  for (EnemyStateContoroller* relay : anim->GetRelays<EnemyStateContoroller>()) {
    AnimeState.emplace_back(relay);
    relay->SetStateEnterEventWithState([self](const engine::AnimatorStateInfo& info) {
      if (auto* c = self.get()) c->AnimeStartEvent(info);
    });
    relay->SetStateExitEventWithState([self](const engine::AnimatorStateInfo& info) {
      if (auto* c = self.get()) c->AnimeEndEvent(info);
    });
  }
}

void CharactorBaseClass::DumpFields(nlohmann::ordered_json& out) const {
  out["lv"] = lv;
  out["rank"] = rank;
  out["hp"] = hp;
  out["maxHp"] = maxHp;
  out["atk"] = atk;
  out["def"] = def;
  out["atkSp"] = atkSp;
  out["aliveFlg"] = aliveFlg;
  out["AnimeState"] = AnimeState.size();
}
