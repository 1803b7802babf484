// Enemy behaviour: the first wait, target choice by distance, attack timing from atkCnt, strikes
// on the egg and the hero, the soldier search, missiles of ranged types and the walker's driver.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/StateRelay.h"
#include "game/enemies/CombatFixture.h"
#include "game/enemies/EnemyStateContoroller.h"
#include "game/player/ArrowMove.h"
#include "game/rules/CO.h"

namespace combattest {
namespace {

// Places enemies at chosen distances from the egg, the hero or other objects and steps the world
// to watch their status change. A new enemy waits in status 10, approaches in 1, strikes in 2 and
// counts in 3 towards its next strike. Nothing here plays the strike animation to its end, so a
// test must call AnimeEndEvent itself to move from 2 to 3. The egg stands at the origin, so an
// enemy's position is also its distance to the egg, and a hero exists just in the tests that make
// one.
class EnemyBehaviourTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    MakeEgg({0, 0, 0});
  }
  EdAICharacterControl* Walker(EnemyController* ec) { return ec->gameObject().GetComponent<EdAICharacterControl>(); }
  // Steps until the enemy has waited its first second and approaches.
  void PastTheWait() { StepSeconds(1.04f); }
  engine::Vec3 Flat(engine::Vec3 v) const { return {v.x, 0, v.z}; }
};

TEST_F(EnemyBehaviourTest, NewEnemyStandsOneSecondThenWalks) {
  EnemyController* ec = MakeEnemy({0, 0, 30});
  Step();
  EXPECT_EQ(ec->crStatus, 10);
  EXPECT_FALSE(Walker(ec)->moveFlg);
  // The egg is already the target during the wait; just the walking is held back.
  EXPECT_EQ(Walker(ec)->targetPos, engine::Vec3(0, 0, 0));
  StepSeconds(0.9f);
  EXPECT_FALSE(Walker(ec)->moveFlg);
  StepSeconds(0.2f);
  EXPECT_EQ(ec->crStatus, 1);
  EXPECT_TRUE(Walker(ec)->moveFlg);
}

TEST_F(EnemyBehaviourTest, SetUpTakesLevelAroundTheDayAndAttackKind) {
  gm->crStage = 5;
  // The level is drawn at random, so twenty enemies are made to sample it. On day 5 it may run
  // from 3 to 6, two below to one above.
  for (int i = 0; i < 20; ++i) {
    EnemyController* ec = MakeEnemy({0, 0, 30});
    Step();
    EXPECT_GE(ec->lv, 3);
    EXPECT_LE(ec->lv, 6);
    EXPECT_EQ(ec->hp, ec->maxHp);
    // The counter starts part of the way, so the first strike comes sooner than later ones when
    // atkSp is small. See the timing test below for the numbers.
    EXPECT_FLOAT_EQ(ec->atkCnt, 3 - ec->atkSp);
  }
  struct Case {
    int type, boss;
    float range;
    int atkType;
  };
  // Type 0 strikes by hand and a boss reaches half as far again, 4.5 instead of 3. Type 1 shoots,
  // and its reach of 10 is the same for a boss.
  for (const Case& k : {Case{0, 0, 3, 0}, Case{0, 1, 4.5f, 0}, Case{1, 0, 10, 1}, Case{1, 1, 10, 1}}) {
    EnemyController* ec = MakeEnemy({0, 0, 30}, k.type, k.boss);
    Step();
    EXPECT_FLOAT_EQ(ec->EnemyAtkRnge, k.range) << k.type << "/" << k.boss;
    EXPECT_EQ(ec->EnemyAtkType, k.atkType);
  }
}

struct TimingCase {
  float atkSp;
  float strikeAfter;  // seconds from creation
};

TEST_F(EnemyBehaviourTest, FirstStrikeOnTheEggFollowsAtkCnt) {
  // atkSp 1 starts the counter at 2, already past 1, so the strike comes as soon as the 1 s wait
  // is over. atkSp 2.5 starts it at 0.5, which needs 2 s more after the wait: 3 s in all.
  for (const TimingCase& k : {TimingCase{1.0f, 1.0f}, TimingCase{2.5f, 3.0f}}) {
    SCOPED_TRACE(k.atkSp);
    // The enemy copies its values from the master sheet during its first step, so the sheet must
    // be changed before the enemy is made.
    master.enemys.Sheet1[0].atkSp = k.atkSp;
    gm->baseLife = gm->baseLifeMax = 1000;
    EnemyController* ec = MakeEnemy({0, 0, 2});
    Step();
    // The set-up step above already took one step of time, so the count starts there. The limit of
    // 6 ends the loop if no strike comes.
    float t = kStep;
    while (gm->baseLife == 1000 && t < 6) {
      Step();
      t += kStep;
    }
    EXPECT_NEAR(t, k.strikeAfter, 0.1f);
    EXPECT_EQ(gm->baseLife, 1000 - 20) << "the egg loses the type's master attack";
    EXPECT_EQ(ec->crStatus, 2);
    world->Destroy(&ec->gameObject());
    Step();
  }
}

TEST_F(EnemyBehaviourTest, ConsecutiveStrikesAreTheAnimationPlusAtkSpApart) {
  EnemyController* ec = MakeEnemy({0, 0, 2});
  Step();
  StepSeconds(1.1f);
  ASSERT_EQ(gm->baseLife, 980);
  EXPECT_EQ(ec->crStatus, 2);
  // The counter does not run in status 2. However long the animation lasts, the wait of atkSp
  // begins after it.
  StepSeconds(3.0f);  // striking: nothing until the strike animation ends
  EXPECT_EQ(gm->baseLife, 980);
  engine::AnimatorStateInfo attack;
  attack.name = "Attack1";
  ec->AnimeEndEvent(attack);
  EXPECT_EQ(ec->crStatus, 3);
  StepSeconds(0.9f);
  EXPECT_EQ(gm->baseLife, 980);
  // 0.9 s and 0.2 s together pass the atkSp of 1 counted from the animation's end, so the second
  // strike of 20 lands.
  StepSeconds(0.2f);
  EXPECT_EQ(gm->baseLife, 960);
}

struct ChoiceCase {
  float eggDist, heroDist;
  bool toHero;
};

TEST_F(EnemyBehaviourTest, WalksToTheEggOrTurnsAsideToANearHero) {
  MakeHero({0, 0, 100});
  // An egg 8 away keeps the enemy on its way even with the hero nearer. At 12 from the egg it
  // turns to a hero 9 away, but not to one 11 away.
  for (const ChoiceCase& k : {ChoiceCase{8, 5, false}, ChoiceCase{12, 9, true}, ChoiceCase{12, 11, false}}) {
    SCOPED_TRACE(testing::Message() << k.eggDist << "/" << k.heroDist);
    EnemyController* ec = MakeEnemy({k.eggDist, 0, 0});
    // Hero and enemy share the same x, so their distance is exactly heroDist and the distance to
    // the egg is eggDist.
    hero->transform().SetPosition({k.eggDist, 0, k.heroDist});
    Step();
    PastTheWait();
    Step();
    EXPECT_EQ(ec->crStatus, 1);
    const engine::Vec3 want = k.toHero ? hero->transform().position() : engine::Vec3(0, 0, 0);
    EXPECT_LT(glm::distance(Walker(ec)->targetPos, want), 0.01f);
    world->Destroy(&ec->gameObject());
  }
}

TEST_F(EnemyBehaviourTest, StrikesTheHeroWithDamageCalcAndTreasureFiveReflects) {
  Own(5);
  MakeHero({0, 0, 22});
  EnemyController* ec = MakeEnemy({0, 0, 20});
  Step();
  // Written after the first step, since the set-up in that step sets attack and life from the
  // level.
  ec->atk = 500;
  ec->hp = ec->maxHp = 1000;
  PastTheWait();
  // One strike happens in this time: without AnimeEndEvent the enemy stays in status 2 and cannot
  // begin a second.
  StepSeconds(2.1f);
  const int d = Const::CO::DamageCalc(500, 200);
  EXPECT_EQ(ec->atkTargetKbn, 3);
  EXPECT_EQ(hero->hp, 310 - d);
  // Treasure 5 gives 30 % of the hero's loss back to the enemy, rounded down but at least 1. The
  // hero's own loss goes through the defence of 200, while the egg loses the master attack
  // unreduced.
  EXPECT_EQ(ec->hp, 1000 - std::max(1, static_cast<int>(d * 0.3f)));
}

TEST_F(EnemyBehaviourTest, HeroThatFallsBeforeTheStrikeSendsTheEnemyBackToApproaching) {
  MakeHero({0, 0, 22});
  EnemyController* ec = MakeEnemy({0, 0, 20});
  Step();
  PastTheWait();
  Step();
  ASSERT_EQ(ec->crStatus, 2);  // the first strike on the hero
  ASSERT_EQ(ec->atkTargetKbn, 3);
  engine::AnimatorStateInfo attack;
  attack.name = "Attack1";
  ec->AnimeEndEvent(attack);
  ASSERT_EQ(ec->crStatus, 3);  // counting towards the next strike
  hero->updateHp(-1000, false);
  Step();
  // A fallen hero is no longer a target, so the enemy drops the count and looks for a new way
  // instead of striking.
  EXPECT_EQ(ec->crStatus, 1);
  EXPECT_FLOAT_EQ(ec->atkCnt, 0) << "no strike happened";
}

TEST_F(EnemyBehaviourTest, NearestLivingSoldierWinsAndTiesKeepTheEarlierOne) {
  auto soldier = [&](engine::Vec3 p, bool alive) {
    engine::GameObject* o = world->CreateGameObject("Soldier");
    o->tag = "Soldier";
    o->transform().SetPosition(p);
    o->AddComponent<CharactorBaseClass>()->aliveFlg = alive;
    gm->soldierList.push_back({o});
    return o;
  };
  EnemyController* ec = MakeEnemy({0, 0, 30});
  Step();
  ec->SetMostNearSoldier();
  EXPECT_FALSE(ec->MostNearSoldier);
  // The nearest of the three, 1 unit away, but dead, so it must be passed over. The two living
  // ones are both 5 away and the earlier record wins, as an equal distance does not replace the
  // one already found.
  engine::GameObject* deadNear = soldier({0, 0, 31}, false);
  engine::GameObject* first = soldier({5, 0, 30}, true);
  soldier({-5, 0, 30}, true);
  ec->SetMostNearSoldier();
  EXPECT_EQ(ec->MostNearSoldier.get(), first);
  EXPECT_FLOAT_EQ(ec->MostNearSoldierDis, 5);
  first->GetComponent<CharactorBaseClass>()->aliveFlg = false;
  // Removes the last living soldier from the list, which is what the search reads; its object
  // stays in the world.
  gm->soldierList.erase(gm->soldierList.begin() + 2);
  // The result is then a dead soldier and not an empty reference, so a distance of 9999 is what
  // tells that nobody was found.
  ec->SetMostNearSoldier();  // none alive: the first record at 9999
  EXPECT_EQ(ec->MostNearSoldier.get(), deadNear);
  EXPECT_FLOAT_EQ(ec->MostNearSoldierDis, 9999);
}

TEST_F(EnemyBehaviourTest, RangedEnemyFiresAFireballCarryingItsMasterAttack) {
  world->RegisterTemplate("Prefab/TestFireball", [](engine::World& w) {
    engine::GameObject* o = w.CreateGameObject("Fireball");
    o->tag = "Missile";
    o->AddComponent<ArrowMove>();
    return o;
  });
  EnemyController* ec = MakeEnemy({0, 0, 8}, 1);
  ec->FireballFx = "Prefab/TestFireball";
  Step();
  StepSeconds(1.9f);
  EXPECT_TRUE(world->FindObjectsOfType<ArrowMove>().empty());
  StepSeconds(0.2f);  // atkCnt starts at 3 - 2 = 1 and must pass 2
  const auto missiles = world->FindObjectsOfType<ArrowMove>();
  ASSERT_EQ(missiles.size(), 1u);
  EXPECT_EQ(missiles[0]->ArrowKbn, 1);
  EXPECT_EQ(missiles[0]->enemyNo, ec->enemyNo);
  // The missile takes both values along: the type's master attack of 30 and the attack of this
  // enemy at its level.
  EXPECT_FLOAT_EQ(missiles[0]->mstAtk, 30);
  EXPECT_FLOAT_EQ(missiles[0]->Atk, ec->atk);
  EXPECT_FLOAT_EQ(missiles[0]->AliveTime, 3);
  EXPECT_EQ(gm->baseLife, 1000) << "the missile, not the strike, hurts the egg";
}

TEST_F(EnemyBehaviourTest, BumpingIntoABuildObjectMakesItTheTarget) {
  EnemyController* ec = MakeEnemy({0, 0, 30});
  Step();
  engine::GameObject* block = world->CreateGameObject("Block");
  block->tag = "BuildObj";
  block->transform().SetPosition({0, 0, 29});
  // The contact takes effect at once, even though the enemy is still in its first wait. It stops
  // and starts counting towards a strike on the block, which is target kind 2.
  ec->gameObject().GetComponent<EnemyCollisionManager>()->ContactBegin(*block);
  EXPECT_EQ(ec->crStatus, 3);
  EXPECT_EQ(ec->atkTargetKbn, 2);
  EXPECT_EQ(ec->atkTargetBuildObj.get(), block);
  EXPECT_FALSE(Walker(ec)->moveFlg);
  world->Destroy(block);
  Step();
  EXPECT_EQ(ec->crStatus, 1) << "a target that is gone sends the enemy walking again";
}

TEST_F(EnemyBehaviourTest, StopOfTreasureSixteenHoldsTheEnemyFiveSeconds) {
  EnemyController* ec = MakeEnemy({0, 0, 30});
  Step();
  PastTheWait();
  // The stop uses the same status 10 as the first wait, here with 5 s, and ends in the same way by
  // returning to approach.
  ec->ActionStop(5);
  EXPECT_FALSE(Walker(ec)->moveFlg);
  StepSeconds(4.9f);
  EXPECT_EQ(ec->crStatus, 10);
  StepSeconds(0.2f);
  EXPECT_EQ(ec->crStatus, 1);
}

TEST_F(EnemyBehaviourTest, GameEndStopFreezesTheEnemy) {
  EnemyController* ec = MakeEnemy({0, 0, 2});
  Step();
  ec->GameEndStop();
  // Without the stop an enemy 2 units from the egg would strike after about 1 s, so 3 s leave
  // ample time for a strike to show.
  StepSeconds(3);
  EXPECT_EQ(gm->baseLife, 1000);
  EXPECT_FALSE(Walker(ec)->moveFlg);
}

TEST_F(EnemyBehaviourTest, DriverTurnsAtStationarySpeedWhenTheWayLiesBehind) {
  engine::GameObject* o = world->CreateGameObject("Walker");
  auto* driver = o->AddComponent<EdThirdPersonCharacter>();
  Step();
  // Marks the call as made in a fixed step, so that Move turns by the fixed step's time. It is
  // taken back right after, because the flag belongs to the world.
  world->time().inFixedStep = true;
  // The target lies almost straight behind; the small x settles which side to turn to. The turn
  // amount is close to pi and the forward amount is negative.
  driver->Move({0.01f, 0, -3.5f}, false, false);
  world->time().inFixedStep = false;
  EXPECT_LT(driver->m_ForwardAmount, 0);
  const float yaw = o->transform().eulerAngles().y;
  // The yaw is read as 0 to 360, so a turn to the left appears as a large angle. This folds it
  // into -180 to 180.
  const float turned = yaw > 180 ? yaw - 360 : yaw;
  EXPECT_NEAR(turned, driver->m_TurnAmount * 180 * kStep, 0.05f);
  // A negative forward amount must not slow the turn: the speed stays at 180 degrees per second
  // for each unit of turn amount.
  EXPECT_NEAR(std::abs(turned), 3.14159f * 180 * kStep, 0.1f);
}

TEST_F(EnemyBehaviourTest, RelayCallsEachListenerOncePerEnterAndExit) {
  EnemyStateContoroller relay;
  int enters = 0, exits = 0;
  relay.SetStateEnterEventWithState([&](const engine::AnimatorStateInfo&) { ++enters; });
  relay.SetStateExitEventWithState([&](const engine::AnimatorStateInfo&) { ++exits; });
  // Listeners are added and do not replace each other, so one exit must reach both and count 2.
  relay.SetStateExitEventWithState([&](const engine::AnimatorStateInfo&) { ++exits; });
  auto* animator = world->CreateGameObject("Relayed")->AddComponent<engine::Animator>();
  engine::AnimatorStateInfo info;
  relay.OnStateEnter(*animator, info);
  relay.OnStateExit(*animator, info);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 2);
}

}  // namespace
}  // namespace combattest
