// The combat templates: heroes with a hand holding "Weapon" and the hero's animator, enemies of
// six types with their behaviours, swords with a trigger box, the floating number, missiles and
// effects; the hero's strike animation opens and closes the sword's swing window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Paths.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/battle/GameManager.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyStateContoroller.h"
#include "game/player/ArrowMove.h"
#include "game/player/MLScript.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerCollisionManager.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/SwordAttack.h"
#include "game/player/SwordCollisionManager.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace {

// Each test gets a new world, filled only with what it instantiates itself. The data folder is
// declared before the world and so outlives it, even if TearDown has not emptied the pointer.
class CombatTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override { world = std::make_unique<engine::World>(); }
  // Resetting an empty pointer does nothing, so a test may call TearDown and SetUp itself to get a
  // new world halfway through, and the framework's own call afterwards does no harm.
  void TearDown() override { world.reset(); }
  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world;

  // The hero strikes twice at a walker standing `distance` in front of it.
  void StrikeAt(float distance);
};

TEST_F(CombatTemplatesTest, HeroesHoldAWeaponAndCarryTheHerosStates) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* hero = world->Instantiate("Prefab/Hero" + std::to_string(i));
    EXPECT_EQ(hero->tag, "Player");
    auto* equipment = hero->GetComponent<PlayerEquipmentController>();
    ASSERT_NE(equipment, nullptr);
    // This is an ASSERT because the next line goes through the hand; the same holds for the
    // animator below.
    ASSERT_TRUE(equipment->WeaponHaveHand);
    EXPECT_NE(equipment->WeaponHaveHand->transform().Find("Weapon"), nullptr);
    ASSERT_NE(hero->GetComponent<MyCharaController>(), nullptr);
    auto* anim = hero->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    // FindState gives the index of the state, so 0 is a valid answer and the test is for at least
    // 0, not for non-zero.
    for (const char* state : {"2Hand-Sword-Idle", "Run", "Attack1", "Block", "Jump", "Fall", "Land", "Death", "Revive"})
      EXPECT_GE(anim->controller()->FindState(state), 0) << state;
    for (const char* p : {"Moving", "Input X", "Input Z", "JumpTrg", "LandTrg", "BlockFlg", "AtkTrg", "DeathTrg",
                          "BornTrg", "AtkSpeed"})
      EXPECT_TRUE(anim->HasParameter(p)) << p;
  }
}

TEST_F(CombatTemplatesTest, HeroesLookDifferent) {
  // Every call builds another hero in the same world. The loops below compare 15 pairs and so
  // create 30 heroes, which is harmless because the world is never stepped here.
  auto colourOf = [&](int i) {
    engine::GameObject* hero = world->Instantiate("Prefab/Hero" + std::to_string(i));
    return hero->transform()
        .Find("Hips/Body/Torso")
        ->gameObject()
        .GetComponent<engine::render::MeshRenderer>()
        ->material.color;
  };
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j) EXPECT_NE(colourOf(i), colourOf(j)) << i << " " << j;
}

TEST_F(CombatTemplatesTest, EnemiesCarryTheirBehavioursAndRangedTypesAFireball) {
  const int baseExp[6] = {5, 7, 10, 12, 15, 25};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* enemy = world->Instantiate("Prefab/Enemy" + std::to_string(i));
    EXPECT_EQ(enemy->tag, "Enemy");
    auto* ec = enemy->GetComponent<EnemyController>();
    ASSERT_NE(ec, nullptr);
    EXPECT_EQ(ec->baseExp, baseExp[i]);
    // Types 1 and 4 must name a fireball and the other four must not: for i = 1 the right side is
    // false, so an empty name fails.
    EXPECT_EQ(ec->FireballFx.empty(), !(i == 1 || i == 4));
    if (!ec->FireballFx.empty()) {
      // The effect is held as a template name, so a misspelt one would pass the check for
      // emptiness; this makes sure that the name leads to a template.
      EXPECT_TRUE(world->HasTemplate(ec->FireballFx));
    }
    EXPECT_NE(enemy->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_NE(enemy->GetComponent<EdAICharacterControl>(), nullptr);
    EXPECT_NE(enemy->GetComponent<engine::CapsuleCollider>(), nullptr);
    auto* anim = enemy->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_GE(anim->controller()->FindState("Attack1"), 0);
    for (const char* p : {"AtkTrg", "DeathTrg", "Moving", "Input X", "Input Z"})
      EXPECT_TRUE(anim->HasParameter(p)) << p;
  }
}

TEST_F(CombatTemplatesTest, SwordsHaveATriggerBoxAndTheTag) {
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* sword = world->Instantiate("Prefab/Sword" + std::to_string(i));
    auto* box = sword->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // The blade runs along the local y axis, so y is the side of the box that has to be long
    // enough.
    EXPECT_GT(box->size.y, 0.9f);
    EXPECT_NE(sword->GetComponent<SwordCollisionManager>(), nullptr);
  }
  for (const char* t : {"Prefab/SwordTrail", "Prefab/SwordWave", "Prefab/Fireball", "Prefab/HitEffect",
                        "Prefab/Hihou0Effect", "Prefab/Hihou1Effect", "Prefab/Hihou2Effect", "Prefab/Hihou3Effect",
                        "Prefab/Hihou4Effect", "Prefab/Hihou16Effect", "Prefab/EggClearEffect"})
    EXPECT_TRUE(world->HasTemplate(t)) << t;
  engine::GameObject* fireball = world->Instantiate("Prefab/Fireball");
  EXPECT_EQ(fireball->tag, "Missile");
  EXPECT_NE(fireball->GetComponent<ArrowMove>(), nullptr);
  engine::GameObject* number = world->Instantiate("DamageText");
  EXPECT_NE(number->GetComponent<DamageTextController>(), nullptr);
  EXPECT_NE(number->GetComponent<engine::render::TextMesh>(), nullptr);
}

TEST_F(CombatTemplatesTest, StrikeAnimationOpensAndClosesTheSwingWindow) {
  SobiData w;
  w.SNum = 1;
  w.sobiNo = 2;
  // SaveData is shared by the whole process. Assigning the list, instead of adding to it, drops
  // any swords an earlier test left there.
  SaveData::Instance().SwordSobiList = {w};
  engine::GameObject* hero = world->Instantiate("Prefab/Hero0");
  // The argument matches the SNum of the sword saved above. The step that follows lets the
  // equipment take effect before SwordObj is read.
  hero->GetComponent<PlayerEquipmentController>()->UpdateEquipment(1);
  world->Step(0.02f);
  auto* swing = hero->GetComponent<SwordAttack>();
  ASSERT_TRUE(swing->SwordObj);
  auto* box = swing->SwordObj->GetComponent<engine::BoxCollider>();
  EXPECT_FALSE(box->enabled());
  auto* anim = hero->GetComponent<engine::Animator>();
  anim->SetTrigger("AtkTrg");
  bool opened = false;
  // 45 steps of 0.02 make 0.9 seconds, in which the whole strike has to finish. The box opens and
  // closes again inside the loop, so opened remembers whether it was enabled after any step.
  for (int i = 0; i < 45; ++i) {
    world->Step(0.02f);
    opened |= box->enabled();
  }
  EXPECT_TRUE(opened);
  EXPECT_FALSE(box->enabled());
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("2Hand-Sword-Idle"))
      << anim->GetCurrentAnimatorStateInfo(0).name;
}

TEST_F(CombatTemplatesTest, EnemyStrikeEndMovesItToReady) {
  engine::GameObject* enemy = world->Instantiate("Prefab/Enemy0");
  auto* ec = enemy->GetComponent<EnemyController>();
  ec->SetEnabled(false);  // no run here: only the relay is looked at
  ec->UpdateAnimatorState();
  // The state is set by hand. With the controller disabled its own update cannot move it on, so a
  // change to 3 has to come from the end of the strike animation. The 60 steps below give it 1.2
  // seconds.
  ec->crStatus = 2;
  world->Step(0.02f);
  enemy->GetComponent<engine::Animator>()->SetTrigger("AtkTrg");
  for (int i = 0; i < 60; ++i) world->Step(0.02f);
  EXPECT_EQ(ec->crStatus, 3);
}

}  // namespace

namespace {

TEST_F(CombatTemplatesTest, HeroJumpsAndLandsOnTheGroundWhileRunning) {
  engine::GameObject* ground = world->CreateGameObject("Field");
  ground->tag = "Field";
  // The box is 1 high and centred at -0.5, which puts its top at y = 0; the height expected after
  // landing rests on this.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
  engine::GameObject* hero = world->Instantiate("Prefab/Hero0");
  hero->GetComponent<PlayerCollisionManager>()->SetEnabled(true);
  // The hero gets 0.2 seconds to settle on the ground before the jump.
  for (int i = 0; i < 10; ++i) world->Step(0.02f);
  auto* mover = hero->GetComponent<PlayerMoveController>();
  hero->GetComponent<MLScript>()->SetEnabled(false);  // no stick here: the axis is set directly
  mover->RunAxis = {0, 0.65f};
  mover->JumpAction();
  float top = 0;
  for (int i = 0; i < 10; ++i) {
    world->Step(0.02f);
    top = std::max(top, hero->transform().position().y);
  }
  EXPECT_GT(top, 0.3f);
  // The loop ends with the landing or after 100 steps, which is 2 seconds. A jump that never ends
  // therefore fails the next check and does not hang the test.
  for (int i = 0; i < 100 && mover->JumpingFlg; ++i) world->Step(0.02f);
  EXPECT_FALSE(mover->JumpingFlg) << "touching the field again ends the jump";
  EXPECT_NEAR(hero->transform().position().y, 0, 0.1f);
  // The run axis stays set during the jump, so the hero must also have moved forward along z.
  EXPECT_GT(hero->transform().position().z, 1.0f);
}

}  // namespace

namespace {

// The real pieces under physics: the hero's strike animation sweeps the sword through the
// smallest enemy standing within reach, hurting it once per swing; the next swing hurts it again.
TEST_F(CombatTemplatesTest, StrikeHurtsAnEnemyInReachOncePerSwingThroughPhysics) {
  for (float distance : {1.1f, 1.3f, 1.5f}) {
    SCOPED_TRACE(distance);
    // A new world for each distance removes the ground, hero and enemy of the round before, which
    // would otherwise still be standing there.
    TearDown();
    SetUp();
    StrikeAt(distance);
  }
}

void CombatTemplatesTest::StrikeAt(float distance) {
  engine::GameObject* ground = world->CreateGameObject("Field");
  ground->tag = "Field";
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
  engine::GameObject* gmObj = world->CreateGameObject("GameManager");
  gmObj->tag = "GameManager";
  auto* gm = gmObj->AddComponent<GameManager>();
  // The manager is there to be looked up and to hold the stage and the enemy list. Disabled, it
  // does not run a battle of its own, so the values are filled in by hand.
  gm->SetEnabled(false);
  gm->crStage = 1;
  gm->crStageEnemySum = 100;
  SobiData w;
  w.SNum = 1;
  w.Atk = 20;
  SaveData::Instance().SwordSobiList = {w};
  SaveData::Instance().CrSobiSNum = 1;
  engine::GameObject* hero = world->Instantiate("Prefab/Hero0");
  auto* chara = hero->GetComponent<MyCharaController>();
  chara->InitSetUpForGameScene();
  chara->SetIkuseiParametor();
  // This comes after the two setup calls so that neither can overwrite it. The damage expected
  // below is plain DamageCalc and leaves no room for a critical hit.
  chara->CriticalPer = 0;
  hero->GetComponent<PlayerEquipmentController>()->UpdateEquipment(1);
  engine::GameObject* enemy = world->Instantiate("Prefab/Enemy0");  // the walker: the smallest
  enemy->transform().SetPosition({0, 0, distance});
  auto* ec = enemy->GetComponent<EnemyController>();
  // The enemy was instantiated directly and not spawned by the manager, so it has to be entered in
  // the list by hand.
  gm->enemyList.push_back({enemy, ec});
  for (int i = 0; i < 3; ++i) world->Step(0.02f);
  ec->ActionStop(100);  // stands still for the test
  auto* swing = hero->GetComponent<SwordAttack>();
  ASSERT_TRUE(swing->SwordObj);
  // The points are set after the first steps, so the enemy's own start cannot replace them, and
  // are high so that it can take both swings.
  ec->maxHp = ec->hp = 1000;
  const int full = ec->hp;
  auto* anim = hero->GetComponent<engine::Animator>();
  for (int round = 1; round <= 2; ++round) {
    anim->SetTrigger("AtkTrg");
    for (int i = 0; i < 45; ++i) world->Step(0.02f);
    // The exact value shows one hit per swing. If a hit took 30, the first swing must leave 970
    // and the second 940; a double hit in the first would already leave 940 and fail.
    EXPECT_EQ(ec->hp, full - round * Const::CO::DamageCalc(chara->atk, ec->def)) << "swing " << round;
    // The flag is still up when the swing is over, so the second round passes only if the next
    // swing can hit in spite of it.
    EXPECT_TRUE(swing->SwordObj->GetComponent<SwordCollisionManager>()->hitFlg);
  }
}

}  // namespace
