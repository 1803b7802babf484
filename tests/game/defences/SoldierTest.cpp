// Soldiers: stats by level and enhancement, target search, the sword soldier's walk and the
// archer's range, strikes from enemies, death, treasure 15 and treasure 8.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/defences/NearSoldierHpUpdate.h"
#include "game/defences/SoldierCollisionManager.h"
#include "game/enemies/EdAICharacterControl.h"
#include "tests/game/defences/DefenceFixture.h"

namespace defencetest {
namespace {

using SoldierTest = DefenceFixture;

// Puts soldiers and enemies at chosen distances and lets the world run long enough for a soldier's
// own logic to act. Targets are found by a search every 3 s, so most tests wait a little over 3 s
// before expecting a walk, a shot or a blow. Strikes, missile hits and deaths are instead
// triggered by direct calls, with the expected loss taken from the same damage formula the game
// uses. Removal and revival come with a delay after death, so the soldier list, the alive flag and
// the object itself are checked at separate moments.
TEST_F(SoldierTest, StatsGrowWithTheHerosLevelAndTheEnhancement) {
  const struct {
    int type, lv, rank, hp, atk, def;
  } cases[] = {{1, 1, 1, 22, 11, 11}, {2, 1, 1, 11, 7, 11}, {1, 15, 2, 100, 50, 50}, {2, 15, 2, 50, 35, 50}};
  for (const auto& c : cases) {
    SaveData::Instance().Kyoka_KenheiLv = c.rank;
    SaveData::Instance().Kyoka_YumiheiLv = c.rank;
    GameObject* o =
        gm->createSoldier(c.type, {20, 0, 20}, engine::IdentityQuat(), {20, 0, 20}, engine::IdentityQuat(), c.lv);
    // The stats are read after one step, not straight after creation.
    Steps(1);
    auto* s = o->GetComponent<SoldierController>();
    EXPECT_EQ(s->maxHp, c.hp) << c.type << " lv " << c.lv;
    EXPECT_EQ(s->hp, c.hp);
    EXPECT_EQ(static_cast<int>(s->atk), c.atk);
    EXPECT_EQ(static_cast<int>(s->def), c.def);
    EXPECT_EQ(s->atkRange, c.type == 1 ? 4.5f : 10.0f);
    world->Destroy(o);
  }
  // Back to rank 1, so the plain life is the 22 of the first case and the doubled one 44.
  SaveData::Instance().Kyoka_KenheiLv = 1;
  SaveData::Instance().HihouList[11] = 1;
  EXPECT_EQ(Hire(1, {20, 0, 20})->maxHp, 44) << "treasure 11 doubles the life";
}

TEST_F(SoldierTest, ASwordSoldierPlacedInTheAirStandsOnTheGround) {
  SoldierController* sword = Hire(1, {20, 1.2f, 0});
  Steps(3);
  EXPECT_NEAR(sword->transform().position().y, 0.0f, 0.3f);
}

TEST_F(SoldierTest, TheTargetIsSearchedEveryThreeSecondsNearestFirstEarlierOnTies) {
  SoldierController* archer = Hire(2, {20, 0, 0});
  EnemyController* a = Enemy({20, 0, 14});
  // Both enemies are 14 away, so only their order in the list can decide.
  EnemyController* b = Enemy({20, 0, -14});  // as near as a, later in the list
  Seconds(3.1f);
  EXPECT_EQ(archer->MostNearEmCon.get(), a);
  EnemyController* c = Enemy({20, 0, 12});
  // At 4.1 s the enemy at 12 is nearer but not yet noticed; the second search, by 6.3 s, picks it.
  Seconds(1.0f);
  EXPECT_EQ(archer->MostNearEmCon.get(), a) << "no new search before 3 s";
  Seconds(2.2f);
  EXPECT_EQ(archer->MostNearEmCon.get(), c);
  (void)b;
}

TEST_F(SoldierTest, AnArcherShootsWithinTenAndNeverMoves) {
  SoldierController* archer = Hire(2, {20, 0, 0});
  const Vec3 post = archer->transform().position();
  EnemyController* enemy = Enemy({20, 0, 10.5f});
  Seconds(3.1f);  // the next search finds it
  EXPECT_EQ(archer->crStatus, 1) << "10.5 is out of range";
  EXPECT_TRUE(Tagged("Missile").empty());
  MoveEnemy(enemy, {20, 0, 9});
  // Two steps are enough: the target was found by the last search, and its distance is checked
  // without waiting for the next one.
  Steps(2);
  EXPECT_EQ(archer->crStatus, 2);
  bool arrow = false;
  // Waits up to 100 steps for the arrow, so the test does not depend on the exact length of the
  // aim.
  for (int i = 0; i < 100 && !arrow; ++i) {
    Steps(1);
    arrow = !Tagged("Missile").empty();
  }
  EXPECT_TRUE(arrow) << "the arrow leaves at the end of the aim";
  EXPECT_TRUE(Played("BowPullSound"));
  const int hp = enemy->hp;
  Seconds(1.0f);
  EXPECT_LT(enemy->hp, hp) << "the arrow hits";
  Vec3 moved = archer->transform().position() - post;
  // Height is left out, since settling on the ground is not walking.
  moved.y = 0;
  EXPECT_LT(glm::length(moved), 0.05f);
}

TEST_F(SoldierTest, ASwordSoldierWalksToAnEnemyWithinTenAndBackToItsPost) {
  SoldierController* sword = Hire(1, {20, 0, 0});
  Steps(2);
  // The post is read after two steps, once the soldier has settled.
  const Vec3 post = sword->InitPos;
  EnemyController* enemy = Enemy({20, 0, 9});
  // At 9 the enemy is beyond the sword's range of 4.5 but within the search range of 10, so the
  // soldier has to walk.
  Seconds(3.1f);
  auto* walker = sword->gameObject().GetComponent<EdAICharacterControl>();
  EXPECT_TRUE(walker->moveFlg) << "walks to the enemy at 9";
  Seconds(1.0f);
  EXPECT_GT(sword->transform().position().z, post.z + 1.0f);
  // The enemy leaves the search range.
  MoveEnemy(enemy, {20, 0, 30});
  Seconds(6.0f);
  // Multiplying by (1, 0, 1) drops the height, so only the distance over the ground counts. The
  // soldier may stop up to 1.6 short of the exact post.
  EXPECT_LT(glm::distance(sword->transform().position() * Vec3(1, 0, 1), post * Vec3(1, 0, 1)), 1.6f);
  Seconds(0.5f);
  EXPECT_FALSE(walker->moveFlg) << "stands at its post";
}

TEST_F(SoldierTest, ASwordSoldierStrikesTheEnemyAtHand) {
  SoldierController* sword = Hire(1, {20, 0, 0});
  EnemyController* enemy = Enemy({20, 0, 3});
  const int hp = enemy->hp;
  // Leaves room for the first search at about 3 s and for the swing after it. The enemy at 3 is
  // already in reach, so no walk is needed.
  Seconds(4.5f);
  EXPECT_LT(enemy->hp, hp);
  EXPECT_TRUE(Played("SwordSwingSound"));
  EXPECT_NE(sword->crStatus, 1);
}

TEST_F(SoldierTest, EnemyStrikesUseDamageCalcAndAKillSendsTheEnemyWalking) {
  SoldierController* soldier = Hire(1, {20, 0, 0});
  EnemyController* enemy = Enemy({20, 0, 2.5f});
  // The target is set by hand, so AttackProc can be called at once without the enemy first
  // choosing someone.
  enemy->atkTargetKbn = 4;
  enemy->MostNearSoldier = &soldier->gameObject();
  const int expected = Const::CO::DamageCalc(enemy->atk, soldier->def);
  enemy->AttackProc(soldier->gameObject());
  EXPECT_EQ(soldier->hp, soldier->maxHp - expected);
  EXPECT_EQ(enemy->crStatus, 2);
  // With 1 life left the next strike is certain to kill.
  soldier->hp = 1;
  enemy->AttackProc(soldier->gameObject());
  EXPECT_FALSE(soldier->aliveFlg);
  EXPECT_EQ(enemy->crStatus, 1) << "its target died";
  EXPECT_TRUE(gm->soldierList.empty()) << "off the list at once";
  // A dead soldier takes no more damage; the call reports -1 instead.
  EXPECT_EQ(soldier->UpdateHp(-5), -1);
  Seconds(1.9f);
  EXPECT_FALSE(soldier->gameObject().IsDestroyed());
  Seconds(0.2f);
  // Looked up by tag, because the soldier pointer is no longer valid once the object is gone.
  EXPECT_TRUE(Tagged("Soldier").empty()) << "gone 2 s later";
}

// A seed whose first uniform draw is below (or not below) the revival chance.
int SeedFor(bool revive) {
  // Tries seeds from 1 upward until one fits. The result only helps if the revival is the first
  // number drawn after seeding, so the callers seed right before the deadly UpdateHp.
  for (int s = 1;; ++s) {
    engine::Random r;
    r.InitState(s);
    if ((r.value() < 0.1f) == revive) return s;
  }
}

TEST_F(SoldierTest, TreasureFifteenRevivesOnlyWhenTheDrawSaysSo) {
  SaveData::Instance().HihouList[15] = 1;
  SoldierController* soldier = Hire(1, {20, 0, 0});
  world->random().InitState(SeedFor(true));
  // The call returns 1 for a final death and for one that will be undone, so the soldier list is
  // what tells them apart.
  EXPECT_EQ(soldier->UpdateHp(-1000), 1);
  EXPECT_FALSE(soldier->aliveFlg);
  EXPECT_EQ(gm->soldierList.size(), 1u) << "keeps its place in the list";
  Seconds(1.3f);
  EXPECT_TRUE(soldier->aliveFlg);
  EXPECT_EQ(soldier->hp, soldier->maxHp);
  EXPECT_TRUE(Played("Hihou15Sound"));
  // The revived soldier can die again, and this time the draw fails: it leaves the list at once
  // and the object follows.
  world->random().InitState(SeedFor(false));
  EXPECT_EQ(soldier->UpdateHp(-1000), 1);
  EXPECT_TRUE(gm->soldierList.empty());
  Seconds(2.1f);
  EXPECT_TRUE(Tagged("Soldier").empty());
}

TEST_F(SoldierTest, TreasureEightHealsNearHurtSoldiersEverySecond) {
  SaveData::Instance().HihouList[8] = 1;
  GameObject* hero = world->FindWithTag("Player");
  hero->GetComponent<MyCharaController>()->UpdateHihouEffect();
  ASSERT_NE(hero->GetComponent<NearSoldierHpUpdate>(), nullptr);
  const Vec3 at = hero->transform().position() + Vec3(3, 0, 0);
  SoldierController* near = Hire(2, at);
  // The near archer is 3 from the hero and the far one 8. Both are hurt, so a heal reaching the
  // far one would show.
  SoldierController* far = Hire(2, at + Vec3(5, 0, 0));
  near->maxHp = 30;
  near->hp = 10;
  far->hp = far->maxHp - 3;
  // Two heals fit into 2.05 s. Each gives 30 x 0.05 = 1.5, cut to 1, so 10 becomes 12.
  Seconds(2.05f);
  EXPECT_EQ(near->hp, 12) << "30 x 0.05 heals 1 a second";
  EXPECT_EQ(far->hp, far->maxHp - 3);
}

TEST_F(SoldierTest, EnemyMissilesHurtASoldierTheHerosSwordOnlySparks) {
  SoldierController* soldier = Hire(1, {20, 0, 0});
  auto* hits = soldier->gameObject().GetComponent<SoldierCollisionManager>();
  ASSERT_NE(hits, nullptr);
  const struct {
    const char* prefab;
    int kbn;
    bool hurts;
  } cases[] = {{"Prefab/Fireball", 1, true}, {"Prefab/Arrow", 0, false}, {"Prefab/Sword0", 0, false}};
  for (const auto& c : cases) {
    GameObject* o = world->Instantiate(c.prefab);
    if (auto* m = o->GetComponent<ArrowMove>()) {
      m->ArrowKbn = c.kbn;
      m->Atk = 40;
    }
    const int hp = soldier->hp;
    // Effects from earlier cases may still be alive, so the count is compared with the one just
    // before the hit.
    const size_t sparks = world->FindGameObjectsWithTag("Effect").size();
    hits->TriggerBegin(*o, soldier->transform().position());
    EXPECT_EQ(soldier->hp, c.hurts ? hp - Const::CO::DamageCalc(40, soldier->def) : hp) << c.prefab;
    EXPECT_GT(world->FindGameObjectsWithTag("Effect").size(), sparks) << c.prefab << " sparks";
    world->Destroy(o);
  }
}

TEST_F(SoldierTest, GameEndStopsSoldiers) {
  SoldierController* sword = Hire(1, {20, 0, 0});
  Enemy({20, 0, 8});
  // Past the first search, so the soldier has a target at 8 to walk to when the game ends.
  Seconds(3.5f);
  gm->EnshutuPrepare();
  // No step lies between the call and the checks: the stop must take effect immediately.
  EXPECT_FALSE(sword->enabled());
  EXPECT_FALSE(sword->gameObject().GetComponent<EdAICharacterControl>()->moveFlg);
}

}  // namespace
}  // namespace defencetest
