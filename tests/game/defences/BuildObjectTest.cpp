// Placed blocks and steps: their life, enemy strikes, breaking into fragments, the treasures that
// act through them, who stands on them, and the navigation updates they cause.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/defences/BuildObjCollisionManager.h"
#include "game/defences/BuildObjHahenController.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/player/OnStairsControl.h"
#include "game/player/PlayerNearDamageInterval.h"
#include "tests/game/defences/DefenceFixture.h"

namespace defencetest {
namespace {

using BuildObjectTest = DefenceFixture;

// Place goes through the fixture's preview and put button, so the object checked here is the
// former preview itself. Its PutAjaster must be off by then, and its collider solid rather than a
// trigger.
TEST_F(BuildObjectTest, ABlockIsSolidWoodenGroundOfTheNavigationMesh) {
  auto* block = Place(1, {6, 0, 6});
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->hp, 100);
  EXPECT_EQ(block->maxHp, 100);
  EXPECT_EQ(block->Def, 10.0f);
  EXPECT_FALSE(block->gameObject().GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_NE(block->gameObject().GetComponent<BuildObjCollisionManager>(), nullptr);
  EXPECT_FALSE(block->gameObject().GetComponent<PutAjaster>()->enabled());
  const auto* model = block->transform().Find("Model")->gameObject().GetComponent<engine::render::MeshRenderer>();
  EXPECT_EQ(model->material.color, block->WoodMaterial.color);
  // The way straight across the block's cell now goes round it.
  const auto path = Nav().CalculatePath({6, 0, 2}, {6, 0, 10});
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  // The straight line from z 2 to z 10 is 8 long, so a length above 8.5 means a detour round the
  // block.
  EXPECT_GT(path.length(), 8.5f);
}

// The ramp takes its shape from a MeshCollider, so a BoxCollider left on the step would be an
// upright wall where walkers should climb.
TEST_F(BuildObjectTest, AStepIsARampThatWalkersClimb) {
  auto* step = Place(2, {6, 0, 6});
  ASSERT_NE(step, nullptr);
  Steps(1);
  EXPECT_EQ(step->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
  auto* ramp = step->gameObject().GetComponent<engine::MeshCollider>();
  ASSERT_NE(ramp, nullptr);
  EXPECT_TRUE(ramp->enabled());
  EXPECT_FALSE(ramp->isTrigger);
  // A block behind the step's top: the way onto it goes up the step.
  auto* block = Place(1, {6, 0, 8});
  ASSERT_NE(block, nullptr);
  // The search reaches 0.5 from height 2, so the ground at height 0 is too far away to be the
  // point found. A hit therefore lies on top of the block.
  const auto top = Nav().SamplePosition({6, 2, 8}, 0.5f);
  ASSERT_TRUE(top.has_value()) << "the block's top is walkable";
  const auto path = Nav().CalculatePath({6, 0, 2}, *top);
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
}

TEST_F(BuildObjectTest, CloseStrikesTakeTwentyAndTheFifthBreaksIt) {
  auto* block = Place(1, {6, 0, 6});
  EnemyController* enemy = Enemy({6, 0, 3.5f});
  // The target is set by hand, so the test needs neither the enemy's own choice of target nor its
  // walk to the block.
  enemy->atkTargetKbn = 2;
  enemy->atkTargetBuildObj = &block->gameObject();
  for (int i = 1; i <= 4; ++i) {
    // AttackProc leaves the status at 2, so each round sets it back to 3 before the next strike.
    // The life goes 80, 60, 40, 20.
    enemy->crStatus = 3;
    enemy->AttackProc(block->gameObject());
    EXPECT_EQ(block->hp, 100 - 20 * i);
    EXPECT_EQ(enemy->crStatus, 2) << "still striking";
  }
  // This strike takes the last 20. The block is gone within the same call, and the enemy is
  // released from its attack there too, without a world step.
  enemy->AttackProc(block->gameObject());
  EXPECT_TRUE(block->gameObject().IsDestroyed());
  EXPECT_EQ(enemy->crStatus, 1) << "back to walking";
  EXPECT_TRUE(enemy->gameObject().GetComponent<EdAICharacterControl>()->moveFlg);
}

TEST_F(BuildObjectTest, TreasureTenDoublesTheLife) {
  // The treasure is owned before the block is placed, so the block's life is worked out with it.
  SaveData::Instance().HihouList[10] = 1;
  auto* block = Place(1, {6, 0, 6});
  EXPECT_EQ(block->maxHp, 200);
  // Nine strikes take 180 of the 200, and UpdateHp returns false as long as life is left. The
  // tenth reaches 0 and returns true.
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(block->UpdateHp(-20));
  EXPECT_TRUE(block->UpdateHp(-20)) << "the tenth strike";
}

TEST_F(BuildObjectTest, ABreakLeavesThreeFragmentsThatFadeIn61StepsAndUpdatesTheMesh) {
  auto* block = Place(1, {6, 0, 6});
  // Copied before the break, because the block's Transform must not be read once UpdateHp has
  // destroyed it.
  const Vec3 pos = block->transform().position();
  // Emptied here so that the sound found below comes from the break and not from the placing.
  engine::audio::ClearPlayLog();
  EXPECT_TRUE(block->UpdateHp(-100));
  // No world step lies between the break and this search, so a destroyed block must drop out of
  // tag searches at once.
  EXPECT_EQ(Tagged("BuildObj").size(), 0u);
  const auto pieces = world->FindObjectsOfType<BuildObjHahenController>();
  ASSERT_EQ(pieces.size(), 3u);
  for (auto* p : pieces) EXPECT_NEAR(glm::distance(p->transform().position(), pos + Vec3(0, 1, 0)), 0.0f, 1e-4f);
  EXPECT_TRUE(Played("BreakSound"));
  // The mesh still goes round the broken block until 0.1 s later.
  Steps(1);
  // One step is 0.02 s, still inside the 0.1 s delay, so the detour remains. After 0.12 s more the
  // total is 0.14 s and the straight way of about 8 is back.
  EXPECT_GT(Nav().CalculatePath({6, 0, 2}, {6, 0, 10}).length(), 8.5f);
  Seconds(0.12f);
  EXPECT_LT(Nav().CalculatePath({6, 0, 2}, {6, 0, 10}).length(), 8.2f);
  // The pieces have now lived about 0.64 s. With 0.915 s shared by 61 steps, each lasts 0.015 s,
  // which puts the fade near step 42, well inside the bounds below.
  Seconds(0.5f);
  for (auto* p : world->FindObjectsOfType<BuildObjHahenController>()) {
    EXPECT_GT(p->fadeStep, 20);
    EXPECT_LT(p->fadeStep, 61);
  }
  // This brings the total to 0.94 s, just past the 0.915 s of the whole fade.
  Seconds(0.3f);
  EXPECT_TRUE(world->FindObjectsOfType<BuildObjHahenController>().empty());
}

TEST_F(BuildObjectTest, FragmentsShowAllSixtyOneColoursBeforeGoing) {
  auto* block = Place(1, {6, 0, 6});
  block->DestroyBuildObj();
  auto* piece = world->FindObjectsOfType<BuildObjHahenController>().front();
  // The piece destroys itself during the loop. The Ref then returns null and ends the loop, where
  // the raw pointer would dangle.
  engine::Ref<BuildObjHahenController> ref(piece);
  std::vector<int> shown;
  while (auto* p = ref.get()) {
    // Step 0 is the state before the fade begins and is left out. A value is noted when it
    // changes, since several world steps pass on one colour.
    if (p->fadeStep > 0 && (shown.empty() || shown.back() != p->fadeStep)) shown.push_back(p->fadeStep);
    // A fade step lasts 0.015 s, three times this frame, so no colour can fall between two looks.
    world->Step(0.005f);
  }
  ASSERT_EQ(shown.size(), 61u);
  for (int i = 0; i < 61; ++i) EXPECT_EQ(shown[i], i + 1);
}

// The fade lasts its 0.915 s of game time at any frame rate, not 61 frames.
TEST_F(BuildObjectTest, FragmentsFadeInTheSameTimeAtEveryFrameRate) {
  for (float frame : {1.0f / 120, 1.0f / 60, 1.0f / 30, 0.1f}) {
    SCOPED_TRACE(frame);
    auto* block = Place(1, {6, 0, 6});
    ASSERT_NE(block, nullptr);
    block->DestroyBuildObj();
    world->Step(frame);  // the pieces start and live their first frame
    engine::Ref<BuildObjHahenController> piece(world->FindObjectsOfType<BuildObjHahenController>().front());
    const engine::render::MeshRenderer* model =
        piece->gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true).front();
    // The piece has already lived one frame in the step above, so the count starts at `frame` and
    // not at 0.
    float lived = frame, halfAlpha = -1;
    // The 3 s limit ends the loop if a piece never goes, and the upper bound below then fails
    // instead of the test hanging.
    while (piece.get() && lived < 3.0f) {
      world->Step(frame);
      lived += frame;
      // The piece is tested again after the step and before `model` is read, because the renderer
      // dies with it. At 0.45 s of 0.915 s about half the alpha is left. With 0.1 s frames the
      // first look comes at about 0.5 s, still within the tolerance.
      if (halfAlpha < 0 && lived >= 0.45f && piece.get()) halfAlpha = model->material.color.a;
    }
    EXPECT_GE(lived, BuildObjHahenController::kLifetime - 1e-4f);
    // A piece can go only when a frame is stepped, so it may outlive its time by up to one frame.
    // With 0.1 s frames it goes at about 1.0 s.
    EXPECT_LE(lived, BuildObjHahenController::kLifetime + frame + 1e-4f);
    EXPECT_NEAR(halfAlpha, 0.5f, 0.12f) << "half faded half way";
    Steps(2);
  }
}

TEST_F(BuildObjectTest, TreasureNineBlastsEnemiesWithinFiveUnits) {
  SaveData::Instance().HihouList[9] = 1;
  auto* block = Place(1, {10, 0, 10});
  // One enemy stands 4 from the block and the other 6.5, on either side of the reach of 5.
  EnemyController* near = Enemy({10, 0, 14});
  EnemyController* far = Enemy({10, 0, 16.5f});
  const int nearHp = near->hp, farHp = far->hp;
  engine::audio::ClearPlayLog();
  block->UpdateHp(-100);
  EXPECT_LT(near->hp, nearHp);
  EXPECT_EQ(far->hp, farHp);
  EXPECT_TRUE(Played("Hihou9Sound"));
  // The blast sound takes the place of the normal breaking sound and is not added to it.
  EXPECT_FALSE(Played("BreakSound"));
  bool effect = false;
  for (auto* o : world->AllObjects()) effect = effect || o->name == "Hihou9Effect";
  EXPECT_TRUE(effect);
}

TEST_F(BuildObjectTest, TreasureNineteenGivesAnAuraThatFollowsTheHero) {
  SaveData::Instance().HihouList[19] = 1;
  auto* block = Place(1, {10, 0, 10});
  auto* aura = block->gameObject().GetComponent<PlayerNearDamageInterval>();
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->DamageDistance, 6.0f);
  EXPECT_FLOAT_EQ(aura->PlayerAtkTimes, 0.1f);
  // Placing has already added the aura, so this second call has to notice it. Two components would
  // hurt each enemy twice.
  block->AddNearDamageComponent();
  EXPECT_EQ(block->gameObject().GetComponents<PlayerNearDamageInterval>().size(), 1u) << "added once";
  // At distance 5 the enemy is inside the aura's 6, and Enemy holds it there while the time runs.
  EnemyController* enemy = Enemy({10, 0, 15});
  const int hp = enemy->hp;
  Seconds(1.2f);
  EXPECT_LT(enemy->hp, hp);
  // Also reachable by name, for the treasure and training code.
  engine::Methods::Call(*block, "AddNearDamageComponent");
  engine::Methods::Call(*block, "UpdatePlayerObj");
  EXPECT_EQ(block->playerObj.get(), world->FindWithTag("Player"));
}

TEST_F(BuildObjectTest, ABrokenBlockStopsBeingGroundForWhoeverStoodOnIt) {
  auto* block = Place(1, {6, 0, 6});
  GameObject* hero = world->FindWithTag("Player");
  // Height 2 is the block's top. Both are set down there directly, so the test does not depend on
  // climbing.
  hero->transform().SetPosition({6, 2.0f, 6});
  SoldierController* soldier = Hire(2, {6, 2.1f, 6.6f});  // an archer: it stands where it is put
  Seconds(0.3f);
  auto* heroStairs = hero->GetComponent<OnStairsControl>();
  auto* soldierStairs = soldier->gameObject().GetComponent<OnStairsControl>();
  // Asserted and not just expected: if nobody stood on the block, the flags would be false below
  // whatever the break did.
  ASSERT_TRUE(heroStairs->onStairs) << "the hero stands on the block";
  ASSERT_TRUE(soldierStairs->onStairs) << "so does the soldier";
  block->UpdateHp(-100);
  // No step runs after the break, so the flags must be cleared inside UpdateHp and not by a later
  // ground check.
  EXPECT_FALSE(heroStairs->onStairs);
  EXPECT_FALSE(soldierStairs->onStairs);
}

TEST_F(BuildObjectTest, EnemyMissilesHurtABlockFriendlyOnesDoNot) {
  auto* block = Place(1, {6, 0, 6});
  auto* contacts = block->gameObject().GetComponent<BuildObjCollisionManager>();
  // Kind 0 is the friendly missile and kind 1 the enemy's. Both strike the same block, and the
  // final life allows for one hit, so a friendly hit that counted would show.
  for (int kbn : {0, 1}) {
    GameObject* m = world->Instantiate("Prefab/Fireball");
    auto* arrow = m->GetComponent<ArrowMove>();
    arrow->ArrowKbn = kbn;
    arrow->Atk = 30;
    // The contact is reported by hand, so neither flight nor physics decides whether the missile
    // arrives.
    contacts->MissileEnter(*m);
    world->Destroy(m);
  }
  EXPECT_EQ(block->hp, 100 - Const::CO::DamageCalc(30, 10));
}

}  // namespace
}  // namespace defencetest
