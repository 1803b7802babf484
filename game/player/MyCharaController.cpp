/*
 * Keeps the hero's stats, hp, experience and gauges. GameStartProc loads level and experience from
 * the record, builds base stats, adds upgrades and equipment, and only then sets hp, which depends
 * on the new maximum. Changes in hp during play pass through updateHp, which also detects the fall
 * and schedules either the revival or the death. A level gained in getExp runs the same stat chain
 * again.
 */
#include "game/player/MyCharaController.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/platform/CheckedNumbers.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/audio/PlayerSoundController.h"
#include "game/battle/CheckMove.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EnemyDamageFromDistance.h"
#include "game/player/PlayerCollisionManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerNearDamageInterval.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"

using Const::CO;

// RebornProc and Death are started by name through Invoke, so renaming either means changing those
// strings too.
ENGINE_METHODS(MyCharaController, ENGINE_METHOD(MyCharaController, RebornProc), ENGINE_METHOD(MyCharaController, Death),
               ENGINE_METHOD(MyCharaController, DeathEndEvent), ENGINE_METHOD(MyCharaController, HealHpAll),
               ENGINE_METHOD(MyCharaController, getExp), ENGINE_METHOD(MyCharaController, PlayerDamageProc));

void MyCharaController::Awake() { UpdateCrSobiData(); }

void MyCharaController::Start() {
  E_PMC = gameObject().GetComponent<PlayerMoveController>();
  E_PSC = gameObject().GetComponent<PlayerSoundController>();
}

// Copies the equipped sword from the record, found by its serial number; if no sword matches, the
// previous copy stays. Stats do not change until SetIkuseiParametor runs.
void MyCharaController::UpdateCrSobiData() {
  const SaveData& save = SaveData::Instance();
  for (const SobiData& s : save.SwordSobiList)
    if (s.SNum == save.CrSobiSNum) {
      CrSobiData = s;
      return;
    }
}

int MyCharaController::NeedExpOfLevel(int level) const {
  // The cost of leaving a level is read from the next row: level 5 uses row 6. Without a table the
  // answer is 0.
  const ShareGameManager* table = expTable ? expTable : ShareGameManager::Instance();
  return table ? table->GetExpTableValue(level + 1) : 0;
}

void MyCharaController::GameStartProc(bool newGameFlg) {
  HihouRebornFlg = false;
  ExpGetPer = 1;
  CriticalPer = CRITICAL_BASE;
  PlayerAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!E_PMC) E_PMC = gameObject().GetComponent<PlayerMoveController>();
  SaveData& save = SaveData::Instance();
  needExpForNextLv = save.crNeedExp;
  lv = save.crCharaLv;
  SetInitParametor(0, 0, lv, 0);
  SetIkuseiParametor();
  // A new run starts at full hp and saves that at once, while a continued run takes the hp from
  // the record.
  if (newGameFlg) {
    hp = maxHp;
    save.CrHp = hp;
    save.Save();
  } else {
    hp = save.CrHp;
  }
  GageInitProc();
  UpdateHihouEffect();
  if (auto* pcm = gameObject().GetComponent<PlayerCollisionManager>()) pcm->SetEnabled(true);
  if (auto* check = gameObject().GetComponent<CheckMove>()) check->SetEnabled(true);
}

// The order matters: equipment effects are fractions of base plus upgrade values, and the final
// sums need both. SetInitParametor must already have set the base stats.
void MyCharaController::SetIkuseiParametor() {
  InitSetupParameterHose();
  InitSetupEquipment();
  SetParameterForPlayer();
  if (auto* anim = PlayerAnimator.get(); anim && anim->HasParameter("AtkSpeed")) anim->SetFloat("AtkSpeed", atkSp);
}

void MyCharaController::InitSetupParameterHose() {
  const SaveData& save = SaveData::Instance();
  KyokaHp = CO::KyokaHpCalc(save.Kyoka_Hp);
  KyokaAtk = static_cast<float>(CO::KyokaAtkCalc(save.Kyoka_Atk));
  KyokaDef = static_cast<float>(CO::KyokaDefCalc(save.Kyoka_Def));
  KyokaAtkSp = CO::KyokaAtkSpCalc(save.Kyoka_AtkSp);
}

void MyCharaController::InitSetupEquipment() {
  const SobiData& w = CrSobiData;
  // Back to the defaults first, so effects of a sword worn earlier do not linger.
  ExpGetPer = 1;
  CriticalPer = CRITICAL_BASE;
  WeaponHp = 0;
  WeaponAtkSp = 0;
  WeaponAtk = static_cast<float>(w.Atk);
  WeaponDef = static_cast<float>(w.Def);
  for (int k = 0; k < SobiData::kEffectSlots; ++k) {
    const float v = w.EffectValue[k];
    switch (w.EffectType[k]) {
      case 0:
        // A fraction of hp without equipment: 0.2 on 150 gives 30 extra, which
        // SetParameterForPlayer adds later.
        WeaponHp = engine::platform::CheckedInt(v * static_cast<float>(baseHp + KyokaHp));
        break;
      case 1:
        // The bonus is a share of the sum that SetParameterForPlayer adds it to: with a sum of 40
        // and a value of 0.25 it is 10, and attack ends at 50.
        WeaponAtk = (baseAtk + KyokaAtk + static_cast<float>(w.Atk)) * v;
        break;
      case 2:
        WeaponDef = (baseDef + KyokaDef + static_cast<float>(w.Def)) * v;
        break;
      case 3:
        WeaponAtkSp = v;
        break;
      case 4:
        CriticalPer = CRITICAL_BASE + v;
        break;
      case 5:
        ExpGetPer = 1 + v;
        break;
      default:
        break;
    }
  }
}

void MyCharaController::SetParameterForPlayer() {
  const SobiData& w = CrSobiData;
  // Summed wide: an effect value from the save may be as large as a float goes.
  maxHp = engine::platform::CheckedInt(static_cast<double>(baseHp) + KyokaHp + WeaponHp);
  atk = WeaponAtk + (baseAtk + KyokaAtk + static_cast<float>(w.Atk));
  def = WeaponDef + (baseDef + KyokaDef + static_cast<float>(w.Def));
  atkSp = baseAtkSp + KyokaAtkSp + WeaponAtkSp;
  // Applied last, so it scales upgrades and equipment as well.
  if (SaveData::Instance().HihouList[18] == 1) {
    atk = static_cast<float>(engine::platform::CheckedInt(CO::HIHOU_18_ATKPER * atk));
    maxHp = engine::platform::CheckedInt(CO::HIHOU_18_HPPER * static_cast<float>(maxHp));
  }
}

void MyCharaController::UpdateHihouEffect() {
  const SaveData& save = SaveData::Instance();
  // The component itself marks that the effect is in place, so a second start does not add it
  // twice.
  if (save.HihouList[14] == 1 && !gameObject().GetComponent<PlayerNearDamageInterval>()) {
    gameObject().AddComponent<EnemyDamageFromDistance>();
    auto* pndi = gameObject().AddComponent<PlayerNearDamageInterval>();
    pndi->DamageNumber = -1;
    pndi->DamageInterval = 1.0f;
    pndi->DamageDistance = CO::HIHOU_14_DIS;
    pndi->PlayerAtkTimes = CO::HIHOU_14_PER;
  }
  // The stats are recomputed from their parts, not from the last result, so running this again
  // does not multiply the bonus of entry 18 twice.
  SetParameterForPlayer();
}

// Adds a signed amount to hp, negative for damage. Returns -1 if the hero was already down, 0 if
// still standing and 1 if this change felled the hero.
int MyCharaController::updateHp(int zobunHp, bool dispFlg) {
  if (!aliveFlg) return -1;
  if (dispFlg)
    DamageTextController::CreateZobun(world(), damageTextPrefab.empty() ? "DamageText" : damageTextPrefab,
                                      transform().position() + engine::Vec3(0, 2, 0), zobunHp);
  hp += zobunHp;
  if (hp > 0) {
    if (hp > maxHp) hp = maxHp;
    UpdateHpGage();
    return 0;
  }
  hp = 0;
  if (auto* anim = PlayerAnimator.get()) anim->SetTrigger("DeathTrg");
  // Cleared at once, so hits during the two seconds before the timer fires return early and cannot
  // schedule a second death.
  aliveFlg = false;
  if (auto* pmc = E_PMC.get()) pmc->MoveFlg = false;
  // The revival works once: the next fall takes the other branch, which clears the flag so that a
  // later fall can revive again.
  if (SaveData::Instance().HihouList[0] == 1 && !HihouRebornFlg) {
    HihouRebornFlg = true;
    Invoke("RebornProc", 2.0f);
  } else {
    HihouRebornFlg = false;
    Invoke("Death", 2.0f);
  }
  UpdateHpGage();
  return 1;
}

void MyCharaController::RebornProc() {
  world().InstantiateIfPresent(Hihou0Effect, transform().position() + engine::Vec3(0, 0.7f, 0), engine::IdentityQuat());
  if (auto* psc = E_PSC.get()) psc->PlayHihou0();
  if (auto* anim = PlayerAnimator.get()) anim->SetTrigger("BornTrg");
  // Must be set before updateHp, which would otherwise return without refreshing the gauge; the
  // zero change is there only for that refresh.
  aliveFlg = true;
  if (auto* pmc = E_PMC.get()) pmc->MoveFlg = true;
  hp = maxHp;
  updateHp(0, false);
}

void MyCharaController::Death() {
  // The run controller takes the fall from here (death screen, continue).
  engine::GameObject* gm = gameManager.get();
  if (!gm || !gm->SendMessage("PlayerDeath")) engine::LogError("the hero fell but no run controller takes PlayerDeath");
}

void MyCharaController::HealHpAll() {
  hp = maxHp;
  UpdateHpGage();
}

// Caps at the maximum only. It neither refreshes the gauge nor starts the death steps, even for
// zero or less.
void MyCharaController::SetHoseHp(int argHp) { hp = std::min(maxHp, argHp); }

float MyCharaController::GetPlayerDef() const {
  const PlayerMoveController* pmc = E_PMC.get();
  // Blocking raises defence by half, so 20 counts as 30.
  return pmc && pmc->BlockingFlg ? def * 1.5f : def;
}

void MyCharaController::getExp(int argExp) {
  if (lv > 99) return;
  // The counter runs down to the next level: with 40 left, 10 points at a rate of 1.5 leave 25.
  needExpForNextLv = engine::platform::CheckedInt(static_cast<double>(needExpForNextLv) -
                                                  engine::platform::CheckedInt(ExpGetPer * static_cast<float>(argExp)));
  if (needExpForNextLv > 0) {
    UpdateExpGage();
    return;
  }
  do {
    lv += 1;
    if (lv == CO::MAX_CHARA_LV) break;
    // The counter is zero or negative here, and its size is the surplus carried over. A surplus of
    // 30 against a cost of 100 leaves 70; against a cost of 20 it leaves -10, and the loop grants
    // another level.
    needExpForNextLv = NeedExpOfLevel(lv) - std::abs(needExpForNextLv);
  } while (needExpForNextLv <= 0);
  SaveData& save = SaveData::Instance();
  // Only the record in memory changes; nothing here writes it to storage.
  save.crCharaLv = lv;
  save.crNeedExp = needExpForNextLv;
  // Kept so that hp grows by the same amount as the maximum: when it rises from 100 to 110, a hero
  // at 40 goes to 50.
  const int old = maxHp;
  LvUpProc(lv);
  SetIkuseiParametor();
  updateHp(maxHp - old, false);
  UpdateHpGage();
  DamageTextController::Create(world(), damageTextPrefab.empty() ? "DamageText" : damageTextPrefab,
                               transform().position() + engine::Vec3(0, 2, 0), "Level Up");
  if (auto* lb = LvLb.get())
    if (auto* t = lb->GetComponent<engine::ui::Text>()) t->text = "Lv." + std::to_string(lv);
  if (auto* psc = E_PSC.get()) psc->PlayLevelUp();
  UpdateExpGage();
}

// Looks the gauges up by name, even inactive ones. The update methods skip any that are missing,
// so a scene without them still works.
void MyCharaController::GageInitProc() {
  LifeGage = world().FindIncludingInactive("PlayerHpBar");
  LifeLabel = world().FindIncludingInactive("PlayerHpValue");
  ExpGage = world().FindIncludingInactive("ExpGage");
  LvLb = world().FindIncludingInactive("LvLb");
  if (auto* lb = LvLb.get())
    if (auto* t = lb->GetComponent<engine::ui::Text>()) t->text = "Lv." + std::to_string(lv);
  UpdateHpGage();
  UpdateExpGage();
}

void MyCharaController::UpdateHpGage() {
  if (auto* o = LifeLabel.get())
    if (auto* t = o->GetComponent<engine::ui::Text>()) t->text = std::to_string(hp) + "/" + std::to_string(maxHp);
  if (auto* o = LifeGage.get())
    if (auto* img = o->GetComponent<engine::ui::Image>())
      img->fillAmount = maxHp != 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
}

void MyCharaController::UpdateExpGage() {
  auto* o = ExpGage.get();
  if (!o) return;
  auto* img = o->GetComponent<engine::ui::Image>();
  if (!img) return;
  const float need = static_cast<float>(NeedExpOfLevel(lv));
  // The bar fills as the counter falls: 30 left of 100 shows 0.7. A cost of 0 shows a full bar and
  // avoids dividing by zero.
  img->fillAmount = need != 0 ? 1.0f - static_cast<float>(needExpForNextLv) / need : 1.0f;
}

// The trail goes on with the attack state and off with idle; other states leave it as it was.
void MyCharaController::AnimeStartEvent(const engine::AnimatorStateInfo& info) {
  auto* trail = SwordTrail.get();
  if (!trail) return;
  if (info.IsName("2Hand-Sword-Idle"))
    trail->SetEnabled(false);
  else if (info.IsName("Attack1"))
    trail->SetEnabled(true);
}

void MyCharaController::DumpFields(nlohmann::ordered_json& out) const {
  CharactorBaseClass::DumpFields(out);
  out["needExpForNextLv"] = needExpForNextLv;
  out["HihouRebornFlg"] = HihouRebornFlg;
  out["CriticalPer"] = CriticalPer;
  out["ExpGetPer"] = ExpGetPer;
}

void MyCharaController::SetTrail(engine::render::TrailRenderer* trail) { SwordTrail = trail; }
