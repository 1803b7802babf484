// Hits on enemies: what counts, critical hits, DamageCalc, the treasure effects of the hero's hits
// and kills, experience, life steal, area damage, the enemy gauge and the floating numbers.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/enemies/CombatFixture.h"
#include "game/enemies/EnemyDamageFromDistance.h"
#include "game/player/ArrowMove.h"
#include "game/rules/CO.h"
#include "game/ui/battle/NextDayPreviewController.h"

namespace combattest {
namespace {

// Puts the egg and the hero 30 or more away from the enemies near the origin, so the hits under
// test come from explicit calls. The sword is a bare tagged object without a collider, handed
// straight to the damage code.
class DamagePipelineTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    MakeEgg({0, 0, -40});
    MakeHero({0, 0, 30});
    // Overwrites the attack worked out from the weapon, after the hero's setup, so the expected
    // damage follows from a plain 100.
    hero->atk = 100;
    hero->CriticalPer = 0;  // no critical unless a test asks
    sword = world->CreateGameObject("Weapon");
    sword->tag = "PlayerDamageObj";
  }

  // A set-up enemy with the given life and defence.
  EnemyController* Target(engine::Vec3 pos, int hp = 1000, float def = 60) {
    EnemyController* ec = MakeEnemy(pos);
    // The enemy's setup runs in this step and takes the stats from its table row. Values written
    // before it would be lost.
    Step();
    // Both are set together, since the gauge shows life as a share of the maximum.
    ec->maxHp = ec->hp = hp;
    ec->def = def;
    return ec;
  }
  EnemyDamageController* Pipeline(EnemyController* ec) {
    return ec->gameObject().GetComponent<EnemyDamageController>();
  }
  void SwordHit(EnemyController* ec) { Pipeline(ec)->EnemyDamageFromObj(*sword, ec->transform().position()); }

  engine::GameObject* sword = nullptr;
};

TEST_F(DamagePipelineTest, SwordHitTakesDamageCalcAndShowsTheGauge) {
  EnemyController* ec = Target({0, 0, 0});
  SwordHit(ec);
  // An attack of 100 against a defence of 60 gives 37. The same hit recurs in later tests, for
  // example as 963 left of 1000.
  EXPECT_EQ(ec->hp, 1000 - 37);
  EXPECT_EQ(gauge->DispEnemyNo, ec->enemyNo);
  EXPECT_TRUE(gauge->dispFlg);
  EXPECT_FLOAT_EQ(gageBar->fillAmount, 0.963f);
  const auto numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(TextOf(numbers[0]), "37");
  EXPECT_FLOAT_EQ(numbers[0]->Red + numbers[0]->Green + numbers[0]->Blue, 0);  // black loss
}

TEST_F(DamagePipelineTest, CriticalSwordHitDoublesTheAttackAndShowsYellow) {
  EnemyController* ec = Target({0, 0, 0});
  hero->CriticalPer = 2;
  SwordHit(ec);
  // The attack is doubled before the defence is counted. That is why 200 against 60 gives 90, and
  // not twice the normal 37, which would be 74.
  EXPECT_EQ(ec->hp, 1000 - 90);
  const auto numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(TextOf(numbers[0]), "90");
  EXPECT_FLOAT_EQ(numbers[0]->Red, 255);
  EXPECT_FLOAT_EQ(numbers[0]->Green, 255);
  EXPECT_FLOAT_EQ(numbers[0]->Blue, 0);
}

TEST_F(DamagePipelineTest, KillWithTreasuresOneAndSevenBlastsNeighboursAndHeals) {
  Own(1);
  Own(7);
  EnemyController* victim = Target({0, 0, 0}, 10);
  // At distance 3 this one is inside the blast and the next, at 6, is outside. Their life of 1000
  // lets the loss be read exactly.
  EnemyController* near = Target({3, 0, 0});
  EnemyController* far = Target({6, 0, 0});
  // Well below the maximum of 310, so the healing is not cut off at full life.
  hero->hp = 100;
  const int need = hero->needExpForNextLv;
  SwordHit(victim);
  EXPECT_FALSE(victim->aliveFlg);
  EXPECT_EQ(near->hp, 1000 - Const::CO::DamageCalc(30, 60));
  EXPECT_EQ(far->hp, 1000);
  // 5 % of 310 is 15.5, and the fraction is dropped.
  EXPECT_EQ(hero->hp, 100 + 15);  // 5 % of 310
  EXPECT_EQ(hero->needExpForNextLv, need - victim->getExp);
}

TEST_F(DamagePipelineTest, FriendlyMissileKillGivesNoExperienceNorTreasure) {
  Own(1);
  EnemyController* victim = Target({0, 0, 0}, 10);
  // Closer than the neighbour that the sword kill blasts in the test above, so its untouched life
  // shows that the treasure did not act.
  EnemyController* near = Target({2, 0, 0});
  engine::GameObject* arrow = world->CreateGameObject("Arrow");
  arrow->tag = "Missile";
  auto* am = arrow->AddComponent<ArrowMove>();
  am->Atk = 500;
  // Kind 0 marks the missile as friendly. It may kill, but the kill is not credited to the hero.
  am->ArrowKbn = 0;
  const int need = hero->needExpForNextLv;
  Pipeline(victim)->EnemyDamageFromObj(*arrow, victim->transform().position());
  EXPECT_FALSE(victim->aliveFlg);
  EXPECT_EQ(hero->needExpForNextLv, need);
  EXPECT_EQ(near->hp, 1000);
  EXPECT_EQ(gauge->DispEnemyNo, -1);  // a missile does not take the gauge
}

TEST_F(DamagePipelineTest, ContactsTellWhichHitsCount) {
  EnemyController* ec = Target({0, 0, 0});
  auto* contacts = ec->gameObject().GetComponent<EnemyCollisionManager>();
  engine::GameObject* enemyMissile = world->CreateGameObject("Fireball");
  enemyMissile->tag = "Missile";
  enemyMissile->AddComponent<ArrowMove>()->ArrowKbn = 1;
  // Goes through the contact manager, which decides whether a hit reaches the damage code at all.
  // An enemy's own side's missile must stop here.
  contacts->TriggerBegin(*enemyMissile, {});
  EXPECT_EQ(ec->hp, 1000);
  contacts->TriggerBegin(*sword, {});
  EXPECT_EQ(ec->hp, 963);
  ec->hp = 1;
  ec->updateHp(-1, false);
  // Counted after the death, so the comparison shows just whether the ignored hit made a new
  // number, whatever the killing blow left.
  const auto before = Numbers().size();
  contacts->TriggerBegin(*sword, {});  // a dead enemy ignores the sword
  EXPECT_EQ(Numbers().size(), before);
}

TEST_F(DamagePipelineTest, StopOfTreasureSixteenExcludesTheSlowOfTreasureThree) {
  Own(3);
  Own(16);
  int stops = 0, slows = 0;
  // The stop comes by chance, so fresh enemies are hit until both outcomes have been seen, up to
  // 80 of them. The fixed seed keeps the sequence the same.
  for (int i = 0; i < 80 && (stops == 0 || slows == 0); ++i) {
    EnemyController* ec = Target({0, 0, 0});
    // Starts from walking, so a status of 10 after the hit can come from the stop alone.
    ec->crStatus = 1;
    SwordHit(ec);
    if (ec->crStatus == 10) {
      ++stops;
      EXPECT_FLOAT_EQ(ec->ActionStopTime, 5);
      EXPECT_FLOAT_EQ(ec->SlowSec, 0) << "the stop does not also slow";
    } else {
      ++slows;
      EXPECT_FLOAT_EQ(ec->SlowSec, 5);
      EXPECT_FLOAT_EQ(ec->SlowEffect, 0.5f);
      EXPECT_FLOAT_EQ(ec->gameObject().GetComponent<EdAICharacterControl>()->speed(), ec->moveSp * 0.5f);
    }
    world->Destroy(&ec->gameObject());
  }
  // Without both outcomes the checks in one branch would never have run, and the test would prove
  // nothing about the exclusion.
  EXPECT_GT(stops, 0);
  EXPECT_GT(slows, 0);
}

TEST_F(DamagePipelineTest, SlowRunsOutAndTheWalkerSpeedReturns) {
  Own(3);
  EnemyController* ec = Target({0, 0, 0});
  SwordHit(ec);
  SwordHit(ec);  // no second slow while one runs
  // No time passes between the two hits, so the value is exactly 5. A slow that added up would
  // read 10.
  EXPECT_FLOAT_EQ(ec->SlowSec, 5);
  StepSeconds(5.1f);
  EXPECT_FLOAT_EQ(ec->SlowSec, 0);
  EXPECT_FLOAT_EQ(ec->gameObject().GetComponent<EdAICharacterControl>()->speed(), ec->moveSp);
}

TEST_F(DamagePipelineTest, DelayedDamageOfTreasureTwoIsNotRenewedWhilePending) {
  Own(2);
  EnemyController* ec = Target({0, 0, 0});
  SwordHit(ec);
  // The amount is worked out against the defence at the time of the hit and kept until it falls
  // due.
  EXPECT_EQ(ec->AddDamage, Const::CO::DamageCalc(50, 60));
  EXPECT_FLOAT_EQ(ec->AddDamageSec, 3);
  StepSeconds(1.0f);
  SwordHit(ec);
  // About 2 s are left of the first 3. A renewed delay would read 3 again.
  EXPECT_LT(ec->AddDamageSec, 2.1f);
  // Read after the second hit, so its direct damage is not mistaken for the delayed one.
  const int hpBefore = ec->hp;
  StepSeconds(2.1f);
  // A single delayed hit lands although the sword struck twice.
  EXPECT_EQ(ec->hp, hpBefore - Const::CO::DamageCalc(50, 60));
  // -1 means that nothing is pending, which lets a later hit start a new delay.
  EXPECT_FLOAT_EQ(ec->AddDamageSec, -1);
}

TEST_F(DamagePipelineTest, DamageOverTimeOfTreasureFourTicksFiveTimesAndRemovesItsEffect) {
  world->RegisterTemplate("Prefab/Hihou4Effect", [](engine::World& w) {
    engine::GameObject* o = w.CreateGameObject("Hihou4Effect");
    o->tag = "Effect";
    return o;
  });
  Own(4);
  EnemyController* ec = Target({0, 0, 0}, 1000, 0);
  SwordHit(ec);  // 105 damage; ticks of DamageCalc(10, 0) = 5
  ASSERT_EQ(ec->KeizokuDamageNum, 5);
  // Instantiate adds "(Clone)" to the template's name, and the effect hangs under the enemy so
  // that it moves along with it.
  EXPECT_NE(ec->transform().Find("Hihou4Effect(Clone)"), nullptr);
  // One second is shorter than the 2 s between ticks, so all five are still to come when the
  // second hit lands.
  StepSeconds(1.0f);
  SwordHit(ec);  // does not restart the ticks
  EXPECT_EQ(ec->KeizokuDamageNum, 5);
  const int afterHits = ec->hp;
  // Together with the first second this makes 11.1 s, past the fifth tick at 10 s. Restarted ticks
  // would not be finished yet.
  StepSeconds(10.1f);
  EXPECT_EQ(ec->hp, afterHits - 5 * 5);
  EXPECT_EQ(ec->KeizokuDamageNum, 0);
  EXPECT_EQ(ec->transform().Find("Hihou4Effect(Clone)"), nullptr);
}

TEST_F(DamagePipelineTest, DamageOverTimeThatKillsChangesNothingLater) {
  EnemyController* ec = Target({0, 0, 0}, 25, 0);
  // Ticks of 10 come every 2 s, so the life goes 15, 5, -5. The third tick kills, and two of the
  // five are left over.
  ec->SetKeizokuDamage(10, 5);
  const int energyBefore = gm->crMtEnergy;
  StepSeconds(6.1f);  // three ticks: 25 → -5
  EXPECT_FALSE(ec->aliveFlg);
  // Life is not held at 0, so the overshoot of the last tick stays visible.
  EXPECT_EQ(ec->hp, -5);
  // The reward for a normal enemy is paid for a death by ticks too, and once.
  EXPECT_EQ(gm->crMtEnergy, energyBefore + 40);
}

TEST_F(DamagePipelineTest, LifeStealHealsAtLeastOne) {
  Own(6);
  // Such a defence pushes the damage down to its least value of 1. A tenth of that would be 0, yet
  // the hero still gains 1.
  EnemyController* ec = Target({0, 0, 0}, 1000, 10000);
  hero->hp = 100;
  hero->atk = 1;
  SwordHit(ec);
  EXPECT_EQ(ec->hp, 999);
  EXPECT_EQ(hero->hp, 101);
  hero->atk = 1000;  // 530 damage against 0 heals 53
  ec->def = 0;
  SwordHit(ec);
  // The healing is a tenth in whole numbers and stays clear of the hero's maximum, so nothing is
  // cut off.
  EXPECT_EQ(hero->hp, 101 + Const::CO::DamageCalc(1000, 0) / 10);
}

TEST_F(DamagePipelineTest, AreaDamageWalksBackwardsThroughKills) {
  std::vector<EnemyController*> all;
  // Five enemies with 1 life at x 0 to 4, all within reach of the blast at the origin. The one at
  // x 20 is not.
  for (int i = 0; i < 5; ++i) all.push_back(Target({static_cast<float>(i), 0, 0}, 1, 0));
  EnemyController* outside = Target({20, 0, 0}, 1, 0);
  engine::GameObject* centre = world->CreateGameObject("Blast");
  auto* area = centre->AddComponent<EnemyDamageFromDistance>();
  const int need = hero->needExpForNextLv;
  // Reach 10, attack 100, and the number of an enemy to spare. Each kill takes its entry out of
  // the enemy list during the walk. Going forwards, the next entry would slide into the freed
  // place and be skipped.
  area->AroudDamage(10, 100, all[2]->enemyNo);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(all[i]->aliveFlg, i == 2) << i;
  EXPECT_TRUE(outside->aliveFlg);
  // Of the six listed, the spared enemy and the distant one remain.
  ASSERT_EQ(gm->enemyList.size(), 2u);
  EXPECT_EQ(gm->killEnemyCnt, 4);
  EXPECT_EQ(gm->crMtEnergy, 4 * 40);
  EXPECT_EQ(hero->needExpForNextLv, need);  // area kills give no experience
}

// `energy` and `kyoka` are the amounts expected from one kill, with both counters starting at 0.
struct KillPayCase {
  const char* what;
  int boss, level;
  bool hihou17;
  int energy, kyoka;
};

TEST_F(DamagePipelineTest, DeathPaysItsRewardsOnce) {
  // Treasure 17 raises the energy from 40 to 60, and for the boss it comes to 120. The other
  // reward is 1 at level 1 and 3 at level 3, while the boss at level 6 pays 60.
  const KillPayCase cases[] = {
      {"normal", 0, 1, false, 40, 1},
      {"treasure 17", 0, 3, true, 60, 3},
      {"boss with treasure 17", 1, 6, true, 120, 60},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gm->SelectedLevel = k.level;
    // Written in both directions, so a treasure from an earlier round does not carry over.
    save().HihouList[17] = k.hihou17 ? 1 : 0;
    EnemyController* ec = Target({0, 0, 0}, 10);
    // The body is destroyed while the test goes on, so its end is watched through a Ref and not
    // through `ec`.
    engine::Ref<EnemyController> body(ec);
    ec->BossKbn = k.boss;
    gm->crMtEnergy = 0;
    gm->CrMtKyoka = 0;
    const auto listed = gm->enemyList.size();
    // 1 reports that this very call killed. After that -1 comes back for damage and healing alike,
    // so callers can pay rewards on 1 without counting a death twice.
    EXPECT_EQ(ec->updateHp(-20, false), 1);
    EXPECT_EQ(ec->updateHp(-20, false), -1);
    EXPECT_EQ(ec->updateHp(+20, false), -1);
    EXPECT_EQ(gm->crMtEnergy, k.energy);
    EXPECT_EQ(gm->CrMtKyoka, k.kyoka);
    EXPECT_EQ(gm->enemyList.size(), listed - 1);
    StepSeconds(2.1f);
    EXPECT_FALSE(body) << "the body is removed 2 s after death";
  }
}

// The gauge names the enemy it stands for: its kind's name from the table, its level, a boss.
TEST_F(DamagePipelineTest, GaugeNamesTheEnemyHitAndItsLevel) {
  const auto names = NextDayPreviewController::LoadEnemyNames();
  // The cases cover a normal enemy, a kind missing from the fixture's stat table and a boss. Names
  // come from a separate table indexed by type.
  const struct { int type, lv, boss; } cases[] = {{0, 1, 0}, {3, 7, 0}, {5, 12, 1}};
  for (const auto& c : cases) {
    EnemyController* ec = MakeEnemy({0, 0, 0}, c.type, c.boss);
    Step();
    // Level and life are written after the step, once the enemy's own setup is over.
    ec->lv = c.lv;
    ec->maxHp = ec->hp = 100;
    ec->updateHp(-1, true);
    // For example the boss of type 5 at level 12 reads as the boss prefix, its name, two spaces
    // and Lv12.
    EXPECT_EQ(gauge->EnemyNameLb->text,
              (c.boss ? "ボス " : "") + names[static_cast<size_t>(c.type)] + "  Lv" + std::to_string(c.lv));
    // An empty name would still match the text above, so it is ruled out separately.
    EXPECT_FALSE(names[static_cast<size_t>(c.type)].empty());
  }
  // Another enemy hit without taking the gauge leaves its name alone.
  const std::string shown = gauge->EnemyNameLb->text;
  EnemyController* other = MakeEnemy({5, 0, 0}, 1, 0);
  Step();
  other->maxHp = other->hp = 100;
  other->updateHp(-1, false);
  EXPECT_EQ(gauge->EnemyNameLb->text, shown);
}

TEST_F(DamagePipelineTest, GaugeHidesFiveSecondsAfterItsLastUpdateAndAtOnceAtZero) {
  EnemyController* ec = Target({0, 0, 0}, 100, 0);
  auto* group = gauge->gameObject().GetComponent<engine::ui::CanvasGroup>();
  ec->updateHp(-10, true);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  StepSeconds(4.0f);
  ec->updateHp(-10, false);  // same enemy, gauge flag off: still renews it
  StepSeconds(4.0f);
  // 8 s after the first hit but 4 s after the second. The gauge is still up because the second hit
  // started its 5 s again.
  EXPECT_TRUE(gauge->dispFlg);
  StepSeconds(1.1f);
  // 9.1 s in all, just past the 9 s at which the renewed time ends.
  EXPECT_FALSE(gauge->dispFlg);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // Hiding keeps the enemy's number, so the gauge still knows which enemy it stood for last.
  EXPECT_EQ(gauge->DispEnemyNo, ec->enemyNo);
  EnemyController* other = Target({5, 0, 0}, 100, 0);
  other->updateHp(-10, false);  // another enemy without the flag leaves the gauge alone
  EXPECT_FALSE(gauge->dispFlg);
  // 80 life are left, so this kills. The gauge goes at once instead of staying for 5 s at zero.
  ec->updateHp(-100, true);
  EXPECT_FALSE(gauge->dispFlg);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(DamagePipelineTest, FloatingNumbersColourBySignAndLiveAboutSixTenthsOfASecond) {
  struct Case {
    int zobun;
    const char* text;
    float g;
  };
  // A gain is green, while a loss and zero are black. The text carries no sign, so -12 also reads
  // "12" and the colour alone tells them apart.
  for (const Case& k : {Case{12, "12", 255}, Case{-12, "12", 0}, Case{0, "0", 0}}) {
    DamageTextController* dt = DamageTextController::CreateZobun(*world, "DamageText", {0, 0, 0}, k.zobun);
    EXPECT_EQ(TextOf(dt), k.text);
    EXPECT_FLOAT_EQ(dt->Green, k.g);
    EXPECT_FLOAT_EQ(dt->Red, 0);
  }
  DamageTextController* dt = DamageTextController::Create(*world, "DamageText", {0, 0, 0}, "x");
  dt->SetType(2);
  EXPECT_FLOAT_EQ(dt->Red, 255);
  dt->SetType(7);
  EXPECT_FLOAT_EQ(dt->Red, 255);
  // The number removes itself when its time is up, so the checks below go through a Ref and not
  // through `dt`.
  engine::Ref<DamageTextController> ref(dt);
  StepSeconds(0.5f);
  ASSERT_TRUE(ref);
  EXPECT_GT(ref->transform().position().z, 0.5f);  // hops towards +z
  // 0.7 s in all: alive at 0.5 s and gone by now.
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
  // Covers the three numbers made in the loop as well, which are at least as old as the last one.
  EXPECT_TRUE(Numbers().empty());
}

}  // namespace
}  // namespace combattest
