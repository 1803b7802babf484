// The hero's control: stick reading and speeds, the field edge, shield, footsteps, stairs drag,
// the camera's tilt limit, the sword swing with its miss effects, missiles and equipping.
#include <gtest/gtest.h>

#include "engine/anim/StateRelay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/enemies/CombatFixture.h"
#include "game/player/ArrowMove.h"
#include "game/player/MLScript.h"
#include "game/player/MostNearEnemyDamage.h"
#include "game/player/OnStairsControl.h"
#include "game/player/PlayerCollisionManager.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/player/SwordAttack.h"
#include "game/player/SwordCollisionManager.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/CO.h"

namespace combattest {
namespace {

// Puts the hero at the centre of the field, facing +z, with the egg 40 units behind, and runs one
// step so that each test begins with a world already under way.
class HeroControlTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    MakeEgg({0, 0, -40});
    MakeHero({0, 0, 0});
    Step();
  }
  // Advances `seconds` and returns how far the hero went.
  engine::Vec3 Travel(float seconds) {
    const engine::Vec3 from = hero->transform().position();
    StepSeconds(seconds);
    return hero->transform().position() - from;
  }
};

// The raw stick position and the axis the hero should get from it.
struct StickCase {
  engine::Vec2 stick;
  engine::Vec2 axis;
};

// Each axis is cut to 0.65 on its own, so a full diagonal keeps 0.65 on both and is longer than a
// straight push. Smaller values such as 0.3 pass unchanged.
TEST_F(HeroControlTest, StickIsClampedPerAxis) {
  engine::GameObject* stickObj = world->CreateGameObject("MoveStick");
  auto* stick = stickObj->AddComponent<engine::ui::Joystick>();
  auto* reader = hero->gameObject().AddComponent<MLScript>();
  for (const StickCase& k : {StickCase{{1, 1}, {0.65f, 0.65f}}, StickCase{{0.3f, 0}, {0.3f, 0}},
                             StickCase{{-1, 0}, {-0.65f, 0}}, StickCase{{0, 0}, {0, 0}}}) {
    stick->SetOverride(k.stick);
    // The stick is read during a step, so the new axis can't be seen before one has run.
    Step();
    EXPECT_NEAR(heroMove->RunAxis.x, k.axis.x, 1e-5f) << k.stick.x << "," << k.stick.y;
    EXPECT_NEAR(heroMove->RunAxis.y, k.axis.y, 1e-5f);
  }
  // The test never hands the stick to the reader, which has to find it in the world by itself.
  EXPECT_TRUE(reader->MoveJoystick);
}

struct SpeedCase {
  engine::Vec2 axis;
  engine::Vec3 perSecond;
};

// Speed is the axis times 9.5 units a second: 0.65 gives 6.175 and 0.3 gives 2.85. Each axis
// counts for itself, so running diagonally is faster than running straight.
TEST_F(HeroControlTest, SpeedsFollowTheAxisAndTheHerosFacing) {
  for (const SpeedCase& k : {SpeedCase{{0.65f, 0.65f}, {6.175f, 0, 6.175f}}, SpeedCase{{0.3f, 0}, {2.85f, 0, 0}}}) {
    // Back to the centre, so the distance of the last case can't bring the hero near the field's
    // edge.
    hero->transform().SetPosition({0, 0, 0});
    heroMove->RunAxis = k.axis;
    const engine::Vec3 d = Travel(1.0f);
    EXPECT_NEAR(d.x, k.perSecond.x, 0.01f);
    EXPECT_NEAR(d.z, k.perSecond.z, 0.01f);
  }
  hero->transform().SetPosition({0, 0, 0});
  hero->transform().SetEulerAngles({0, 90, 0});  // facing +x: forward input goes along +x
  heroMove->RunAxis = {0, 0.65f};
  const engine::Vec3 d = Travel(1.0f);
  EXPECT_NEAR(d.x, 6.175f, 0.01f);
  EXPECT_NEAR(d.z, 0, 0.01f);
  // The extra speed is given as a share of the base speed: 0.1 of 9.5 is 0.95.
  heroMove->SetEffectSpeed(0.1f);
  EXPECT_FLOAT_EQ(heroMove->EffectAddSpeed, 0.95f);
}

// x and z are each held within 48 units of the centre, so 50 becomes 48 and -60 becomes -48 within
// one step. The height isn't touched.
TEST_F(HeroControlTest, HeroStaysWithinTheField) {
  hero->transform().SetPosition({50, 1, -60});
  Step();
  EXPECT_FLOAT_EQ(hero->transform().position().x, 48);
  EXPECT_FLOAT_EQ(hero->transform().position().z, -48);
  EXPECT_FLOAT_EQ(hero->transform().position().y, 1);
}

TEST_F(HeroControlTest, ShieldStopsTheHeroAndReleaseLetsItRun) {
  heroMove->RunAxis = {0, 0.65f};
  // The stick stays pushed while the shield is up, so it is the shield alone that holds the hero.
  heroMove->ShieldStartAction();
  EXPECT_NEAR(glm::length(Travel(0.5f)), 0, 1e-5f);
  heroMove->ShieldEndAciton();
  // At 6.175 units a second, half a second makes about 3.09 units. The limit of 3 leaves so little
  // room that full speed has to be back at once.
  EXPECT_GT(glm::length(Travel(0.5f)), 3.0f);
}

TEST_F(HeroControlTest, FootstepsOfOneFootAreSpacedByThreeTenths) {
  // A second passes first, so the spacing can't hold back the very first footstep.
  StepSeconds(1.0f);
  heroMove->FootR();
  StepSeconds(0.2f);
  heroMove->FootR();
  EXPECT_EQ(heroMove->footstepCount, 1);
  StepSeconds(0.12f);
  // 0.32 s after the last step that counted, but only 0.12 s after the one that was dropped. It
  // counts, so a dropped call must not start the wait anew.
  heroMove->FootR();
  EXPECT_EQ(heroMove->footstepCount, 2);
  heroMove->FootL();
  StepSeconds(0.1f);
  heroMove->FootL_naname();
  // The diagonal and sideways footsteps come 0.1 s after FootL and FootR and still count, as they
  // don't share their spacing: 2 + 1 + 1 + 1 = 5.
  heroMove->FootR_WalkLeft();
  EXPECT_EQ(heroMove->footstepCount, 5);
}

TEST_F(HeroControlTest, JumpOnlyFromTheGroundAndLandingOnTheField) {
  auto* contacts = hero->gameObject().AddComponent<PlayerCollisionManager>();
  engine::GameObject* field = world->CreateGameObject("Field");
  field->tag = "Field";
  // The hero must first touch the field, since a jump is taken only from the ground.
  contacts->ContactBegin(*field);
  EXPECT_FALSE(heroMove->JumpingFlg);
  heroMove->JumpAction();
  EXPECT_TRUE(heroMove->JumpingFlg);
  // Read after the first contact, so the one step added below is the sound of the landing.
  const int steps = heroMove->footstepCount;
  contacts->ContactBegin(*field);
  EXPECT_FALSE(heroMove->JumpingFlg);
  EXPECT_EQ(heroMove->footstepCount, steps + 1);
}

// The wanted drag is 1 when free, the stairs' value while touching a building part, and 0 in a
// jump. The jump wins over the contact, so the stairs can't brake it.
TEST_F(HeroControlTest, StairsDragRestingJumpingAndFree) {
  auto* stairs = hero->gameObject().AddComponent<OnStairsControl>();
  stairs->onStairsDrug = 20;
  Step();
  EXPECT_FLOAT_EQ(stairs->WantedDrag(), 1);
  engine::GameObject* a = world->CreateGameObject("Step");
  a->tag = "BuildObj";
  engine::GameObject* b = world->CreateGameObject("Block");
  b->tag = "BuildObj";
  // Two parts are touched at once, as on the seam between two steps. Leaving one of them must not
  // end the stairs state while the other is still there.
  stairs->ContactBegin(*a);
  stairs->ContactBegin(*b);
  EXPECT_FLOAT_EQ(stairs->WantedDrag(), 20);
  heroMove->JumpingFlg = true;
  EXPECT_FLOAT_EQ(stairs->WantedDrag(), 0);
  heroMove->JumpingFlg = false;
  stairs->BuildObjRemove(a);
  EXPECT_TRUE(stairs->onStairs);
  stairs->BuildObjRemove(b);
  EXPECT_FALSE(stairs->onStairs);
  EXPECT_FLOAT_EQ(stairs->WantedDrag(), 1);
}

TEST_F(HeroControlTest, CameraTiltStopsNearTheVerticalButStillOrbits) {
  engine::GameObject* rig = world->CreateGameObject("MultipurposeCameraRig");
  auto* cam = rig->AddComponent<ThirdPersonCamera2>();
  cam->HeightM = 1.5f;
  // Degrees a second at full stick, so a Follow of 0.02 s turns by 100 * 0.02 = 2 degrees.
  cam->RotationSensitivity = 100;
  Step();
  // Set by hand, so the test needn't wait for the opening flight to end.
  cam->PlayerHormingFlg = true;
  // Looking 65° upwards.
  rig->transform().SetEulerAngles({-65, 0, 0});
  ASSERT_GT(rig->transform().forward().y, 0.9f);
  // The view is already close to the vertical, so pushing further up is refused and the tilt stays
  // at 65 degrees.
  cam->Follow(0, 1, 0.02f);
  EXPECT_NEAR(rig->transform().forward().y, std::sin(glm::radians(65.0f)), 1e-3f);
  // Both directions are pushed together: the upward part is still refused, but the sideways part
  // must turn the rig by 2 degrees all the same.
  cam->Follow(1, 1, 0.02f);
  EXPECT_NEAR(rig->transform().eulerAngles().y, 2, 0.05f) << "the orbit still works";
  EXPECT_NEAR(hero->transform().eulerAngles().y, 2, 0.05f) << "the hero faces the way the camera looks";
  cam->Follow(0, -1, 0.02f);  // down tilts the view downwards again
  EXPECT_LT(rig->transform().forward().y, std::sin(glm::radians(65.0f)) - 1e-3f);
  const engine::Vec3 pivot = hero->transform().position() + engine::Vec3(0, 1.5f, 0);
  // The rig keeps half a unit away from a point HeightM above the hero, even after all the turning
  // above.
  EXPECT_NEAR(glm::distance(rig->transform().position(), pivot), 0.5f, 1e-4f);
}

TEST_F(HeroControlTest, CameraTiltHoldsItsLimitForTheRigAndItsViewAtAnyStepWithoutRoll) {
  engine::GameObject* rig = world->CreateGameObject("MultipurposeCameraRig");
  auto* cam = rig->AddComponent<ThirdPersonCamera2>();
  // At the longest step below, 0.5 s, one call asks for 60 degrees. The tilt must therefore be
  // limited after the turn is worked out; a look at the old tilt alone would let it jump past the
  // limit.
  cam->RotationSensitivity = 120;
  // The drawing camera sits high on the rig and looks further down than it.
  engine::GameObject* view = world->CreateGameObject("MainCamera", &rig->transform());
  cam->ViewCamera = view;
  cam->ViewOffset = {3, 3, -4};
  // As the view looks 30 degrees lower than the rig, the view meets the limit first on the way
  // down and the rig first on the way up. That is why both are checked.
  cam->ViewLookDown = 30;
  // Before following, the camera was turned elsewhere (to the egg, the title's place).
  Step();
  // A leftover turn like this would add roll or a wrong tilt if following didn't set the view's
  // own turn again.
  view->transform().SetEulerAngles({-20, 150, 0});
  cam->PlayerHormingFlg = true;
  for (const float dt : {1.0f / 20, 1.0f / 60, 1.0f / 144, 0.5f}) {
    SCOPED_TRACE(dt);
    // Up first and then down, so the second run starts at one limit and shows that the camera can
    // leave it.
    for (const float jy : {1.0f, -1.0f}) {
      // Three seconds at 120 degrees a second ask for 360 degrees, more than enough to reach the
      // limit from anywhere.
      for (float t = 0; t < 3.0f; t += dt) {
        cam->Follow(0.3f, jy, dt);
        // The limit is compared with the height of the forward vector, which is the sine of the
        // tilt and not an angle.
        ASSERT_LE(std::abs(rig->transform().forward().y), ThirdPersonCamera2::kTiltLimit + 1e-4f);
        ASSERT_LE(std::abs(view->transform().forward().y), ThirdPersonCamera2::kTiltLimit + 1e-4f)
            << "after " << t << " s";
        ASSERT_NEAR(rig->transform().right().y, 0, 1e-4f) << "the rig rolled";
        ASSERT_NEAR(hero->transform().up().y, 1, 1e-5f) << "the hero tipped over";
      }
      // Held long enough, the stick takes the rig or its view to the limit.
      const float reached = jy > 0 ? std::max(rig->transform().forward().y, view->transform().forward().y)
                                   : std::min(rig->transform().forward().y, view->transform().forward().y);
      EXPECT_NEAR(std::abs(reached), ThirdPersonCamera2::kTiltLimit, 1e-3f);
    }
  }
}

// The flight takes three seconds: at 2.9 s the camera doesn't follow yet, at 3.1 s it does.
TEST_F(HeroControlTest, OpeningFlightEndsFollowing) {
  engine::GameObject* rig = world->CreateGameObject("MultipurposeCameraRig");
  auto* cam = rig->AddComponent<ThirdPersonCamera2>();
  Step();
  cam->GameStartAction();
  StepSeconds(2.9f);
  EXPECT_FALSE(cam->PlayerHormingFlg);
  StepSeconds(0.2f);
  EXPECT_TRUE(cam->PlayerHormingFlg);
}

// Adds a sword, its collider and the swing to the hero. The tests call the start and end of the
// swing and the sword's contact by hand, so no animation or physics decides when they happen.
class SwingTest : public HeroControlTest {
 protected:
  void SetUp() override {
    HeroControlTest::SetUp();
    // The wave is made from a template by name, so one has to be registered before a swing can
    // send it.
    world->RegisterTemplate("Prefab/SwordWave", [](engine::World& w) {
      engine::GameObject* o = w.CreateGameObject("SwordWave");
      o->tag = "Missile";
      o->AddComponent<ArrowMove>();
      return o;
    });
    swordObj = world->CreateGameObject("Weapon", &hero->transform());
    swordObj->tag = "PlayerDamageObj";
    box = swordObj->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    scm = swordObj->AddComponent<SwordCollisionManager>();
    swing = hero->gameObject().AddComponent<SwordAttack>();
    hero->gameObject().AddComponent<MostNearEnemyDamage>();
    swing->SetWeapon(swordObj);
    // A round 100, so the shares can be read straight from the damage: 50 is a half, 40 four
    // tenths and 10 a tenth.
    hero->atk = 100;
  }
  engine::GameObject* swordObj = nullptr;
  engine::BoxCollider* box = nullptr;
  SwordCollisionManager* scm = nullptr;
  SwordAttack* swing = nullptr;
};

TEST_F(SwingTest, ColliderIsOnOnlyDuringTheSwing) {
  box->SetEnabled(false);
  swing->Attack1Start();
  EXPECT_TRUE(box->enabled());
  // The hit mark has to be clear when a swing starts, because a mark left from an earlier swing
  // would hold back the effects of a miss.
  EXPECT_FALSE(scm->hitFlg);
  swing->Attack1End();
  EXPECT_FALSE(box->enabled());
}

TEST_F(SwingTest, SwingThatHitsReleasesNoMissEffects) {
  Own(12);
  Own(13);
  EnemyController* ec = MakeEnemy({0, 0, 10});
  Step();
  ec->hp = ec->maxHp = 1000;
  swing->Attack1Start();
  // The contact marks the swing as a hit and takes no life here. A drop below 1000 could then come
  // only from the strike meant for a miss.
  scm->TriggerBegin(ec->gameObject());
  swing->Attack1End();
  EXPECT_EQ(ec->hp, 1000);
  EXPECT_TRUE(world->FindObjectsOfType<ArrowMove>().empty());
}

TEST_F(SwingTest, MissedSwingStrikesTheNearestLivingEnemyAndSendsAWave) {
  Own(12);
  Own(13);
  // The nearest of the three, but dead, so the strike has to pass over it and take the one at 10
  // units.
  EnemyController* deadNear = MakeEnemy({0, 0, 3});
  EnemyController* ec = MakeEnemy({0, 0, 10});
  EnemyController* farther = MakeEnemy({0, 0, 15});
  Step();
  deadNear->aliveFlg = false;
  for (EnemyController* e : {ec, farther}) {
    e->hp = e->maxHp = 1000;
    e->def = 0;
  }
  swing->Attack1Start();
  swing->Attack1End();
  EXPECT_EQ(ec->hp, 1000 - Const::CO::DamageCalc(50, 0));  // half strength at 10 units
  EXPECT_EQ(farther->hp, 1000);
  const auto waves = world->FindObjectsOfType<ArrowMove>();
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_FLOAT_EQ(waves[0]->Atk, 40);
  // Kind 0 marks the wave as friendly, so the hero can't be hurt by it; enemy missiles carry 1.
  EXPECT_EQ(waves[0]->ArrowKbn, 0);
  // The wave starts 2 units in front of the hero and 1.45 above the hero's feet.
  EXPECT_NEAR(waves[0]->transform().position().z, 2, 1e-4f);
  EXPECT_NEAR(waves[0]->transform().position().y, 1.45f, 1e-4f);
}

// At 30 units the strike has a tenth of the attack, 10 out of 100. With nobody alive, the first
// enemy is still picked, so the code must cope with a dead target.
TEST_F(SwingTest, StrikeFallsToATenthBeyondEighteenUnitsAndTakesTheFirstWhenAllAreDead) {
  Own(12);
  EnemyController* first = MakeEnemy({0, 0, 30});
  Step();
  first->hp = first->maxHp = 1000;
  first->def = 0;
  swing->Attack1End();
  EXPECT_EQ(first->hp, 1000 - Const::CO::DamageCalc(10, 0));
  first->aliveFlg = false;
  const int hp = first->hp;
  swing->Attack1End();
  EXPECT_EQ(first->hp, hp) << "a dead first record takes the strike without losing life";
}

TEST_F(HeroControlTest, MissileLivesItsLifetimeOrUntilItRests) {
  engine::GameObject* m = world->CreateGameObject("Arrow");
  auto* arrow = m->AddComponent<ArrowMove>();
  arrow->SetInit(&hero->gameObject(), 10, {0, 5, 0}, 3);
  // The reference turns empty once the missile is destroyed, where a plain pointer would be left
  // dangling.
  engine::Ref<ArrowMove> ref(arrow);
  StepSeconds(2.9f);
  EXPECT_TRUE(ref);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);

  engine::GameObject* resting = world->CreateGameObject("Arrow");
  resting->AddComponent<engine::SphereCollider>()->isTrigger = true;
  auto* body = resting->AddComponent<engine::Rigidbody>();
  // Without gravity and as a trigger, the body neither falls nor bumps into anything, so it rests
  // only when the test puts it to sleep.
  body->useGravity = false;
  auto* second = resting->AddComponent<ArrowMove>();
  second->SetInit(&hero->gameObject(), 10, {0, 5, 0}, 3);
  engine::Ref<ArrowMove> ref2(second);
  StepSeconds(0.2f);
  // Still there after 0.2 s, so its end just below comes from resting and not from the lifetime of
  // 3 s.
  ASSERT_TRUE(ref2);
  body->Sleep();
  StepSeconds(0.1f);
  EXPECT_FALSE(ref2);
}

TEST_F(HeroControlTest, MissileEndsOnFightersAndTheField) {
  for (const char* tag : {"Player", "BuildObj", "Life", "Soldier", "Enemy", "Field", "Missile", "Untagged"}) {
    engine::GameObject* m = world->CreateGameObject("Arrow");
    auto* arrow = m->AddComponent<ArrowMove>();
    engine::GameObject* other = world->CreateGameObject("Other");
    other->tag = tag;
    // A new missile for each tag, because one that has ended can't be used again. The end is
    // checked straight after the contact, with no step between.
    arrow->TriggerBegin(*other);
    const bool ends = std::string(tag) != "Missile" && std::string(tag) != "Untagged";
    EXPECT_EQ(m->IsDestroyed(), ends) << tag;
  }
}

TEST_F(HeroControlTest, EnemyMissileHurtsTheShieldingHeroLess) {
  Own(5);
  auto* contacts = hero->gameObject().AddComponent<PlayerCollisionManager>();
  EnemyController* shooter = MakeEnemy({0, 0, 20}, 1);
  Step();
  shooter->hp = shooter->maxHp = 100;
  hero->def = 40;
  heroMove->ShieldStartAction();
  engine::GameObject* m = world->CreateGameObject("Fireball");
  m->tag = "Missile";
  auto* fireball = m->AddComponent<ArrowMove>();
  fireball->Atk = 40;
  fireball->ArrowKbn = 1;
  // Ties the missile to its shooter, so the damage sent back finds the right enemy.
  fireball->enemyNo = shooter->enemyNo;
  contacts->TriggerBegin(*m);
  EXPECT_EQ(hero->hp, 310 - 6);
  EXPECT_EQ(shooter->hp, 99) << "treasure 5 sends back at least 1";
  // The same missile with only its kind changed, so the kind alone decides whether the hero is
  // hurt.
  fireball->ArrowKbn = 0;
  contacts->TriggerBegin(*m);
  EXPECT_EQ(hero->hp, 310 - 6) << "a friendly missile does not hurt the hero";
}

TEST_F(HeroControlTest, EquippingTheSameWeaponTwiceKeepsItsPlaceInTheHand) {
  for (int i = 0; i < 6; ++i)
    world->RegisterTemplate("Prefab/Sword" + std::to_string(i), [i](engine::World& w) {
      engine::GameObject* o = w.CreateGameObject("Sword" + std::to_string(i));
      o->AddComponent<engine::BoxCollider>()->size = {0.1f, 1.2f, 0.1f};
      o->AddComponent<SwordCollisionManager>();
      return o;
    });
  world->RegisterTemplate("Prefab/SwordTrail", [](engine::World& w) {
    engine::GameObject* o = w.CreateGameObject("SwordTrail");
    o->AddComponent<engine::render::TrailRenderer>();
    return o;
  });
  engine::GameObject* hand = world->CreateGameObject("RightHand", &hero->transform());
  engine::GameObject* placeholder = world->CreateGameObject("Weapon", &hand->transform());
  // A place other than zero, so a new sword that is merely attached to the hand doesn't pass.
  placeholder->transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
  auto* swing = hero->gameObject().AddComponent<SwordAttack>();
  auto* equipment = hero->gameObject().AddComponent<PlayerEquipmentController>();
  SobiData second;
  // The equipment is asked for by SNum 9, and the item found carries sobiNo 4. As the two differ,
  // mixing them up is caught at the end.
  second.SNum = 9;
  second.sobiNo = 4;
  save().SwordSobiList.push_back(second);
  // The first round replaces the placeholder and the second replaces the sword from the first, so
  // the place in the hand has to be handed on each time.
  for (int round = 0; round < 2; ++round) {
    equipment->UpdateEquipment(9);
    Step();
    engine::Transform* weapon = hand->transform().Find("Weapon");
    ASSERT_NE(weapon, nullptr);
    // The old weapon has to be gone and not just hidden, or the hand would gather one more child
    // with every change.
    EXPECT_EQ(hand->transform().childCount(), 1);
    EXPECT_EQ(weapon->gameObject().GetComponent<engine::BoxCollider>()->size.y, 1.2f);
    EXPECT_EQ(weapon->gameObject().tag, "PlayerDamageObj");
    EXPECT_NEAR(glm::distance(weapon->localPosition(), engine::Vec3(0.1f, 0.2f, 0.3f)), 0, 1e-5f);
    // A newly equipped sword must not strike before a swing turns its collider on.
    EXPECT_FALSE(weapon->gameObject().GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(swing->SwordObj.get(), &weapon->gameObject());
    ASSERT_TRUE(hero->SwordTrail);
    // The trail sits at the top of the blade: its height is the 1.2 of the sword's box.
    EXPECT_NEAR(hero->SwordTrail->transform().localPosition().y, 1.2f, 1e-5f);
  }
  EXPECT_EQ(equipment->CrSobiData.sobiNo, 4);
  // With false as the second argument the old sword is taken away and none is put in its place, so
  // the hand ends up empty.
  equipment->UpdateEquipment(9, false);
  Step();
  EXPECT_EQ(hand->transform().Find("Weapon"), nullptr);
}

TEST_F(HeroControlTest, TrailFollowsTheSwordStates) {
  engine::GameObject* t = world->CreateGameObject("Trail");
  auto* trail = t->AddComponent<engine::render::TrailRenderer>();
  hero->SetTrail(trail);
  engine::AnimatorStateInfo info;
  // The event goes by the state's name. Idling turns the trail off and the attack turns it on
  // again, so the order here shows both changes.
  info.name = "2Hand-Sword-Idle";
  hero->AnimeStartEvent(info);
  EXPECT_FALSE(trail->enabled());
  info.name = "Attack1";
  hero->AnimeStartEvent(info);
  EXPECT_TRUE(trail->enabled());
}

}  // namespace
}  // namespace combattest
