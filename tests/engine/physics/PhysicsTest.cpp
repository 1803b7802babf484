// Rigid bodies, colliders and the contact and trigger events they raise.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Builds small scenes in a World, advances them in fixed steps and checks where the bodies end up,
// which trigger and contact events were raised, and what ray, sphere and overlap queries find.
// Recorder turns the events into counts by the other object's name, so a test reads them after
// stepping; Payload and Receiver do the same for a missile that acts in its own handler. Scene
// changes go through transforms, forces, velocities or collider settings and mostly need a step
// before their events are due. The last two tests compare whole histories: one reparents a
// collider, the other repeats a pile at other memory addresses.
constexpr float kStep = 0.02f;

// Counts the events an object hears, by the other object's name.
struct Recorder : Behaviour {
  // Trigger and collision events share enters and exits, so a collider that turns from trigger to
  // solid adds to the same name twice. Reading a name never heard inserts a 0, which lets tests
  // compare against 0 directly.
  std::map<std::string, int> enters, exits, stays;
  // Holds collision begins only, in the order heard, so its size tells solid contacts apart from
  // the trigger overlaps that enters also counts. The copies keep pointers to the other object,
  // which has to be alive when they are read.
  std::vector<Collision> collisions;
  bool destroySelfOnEnter = false;
  void OnTriggerEnter(Collider& other) override {
    ++enters[other.gameObject().name];
    // The count is taken before the object asks for its own destruction. Only a trigger begin does
    // this; a solid contact leaves the object alone.
    if (destroySelfOnEnter) world().Destroy(&gameObject());
  }
  void OnTriggerStay(Collider& other) override { ++stays[other.gameObject().name]; }
  void OnTriggerExit(Collider& other) override { ++exits[other.gameObject().name]; }
  void OnCollisionEnter(const Collision& c) override {
    ++enters[c.gameObject->name];
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { ++exits[c.gameObject->name]; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so no bodies, overlaps or names carry over from one
  // test to the next.
  World world;

  // Here pos is the centre of the box, unlike Capsule, which takes the feet. With kinematicBody
  // false the object has a collider and no rigid body; two such colliders report no overlap with
  // each other, so one side of a pair needs a body for events.
  GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, bool kinematicBody = true) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition(pos);
    if (kinematicBody) o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  // A character: capsule 2 high with its feet at the object's position.
  GameObject* Capsule(const std::string& name, Vec3 feet, bool kinematic) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition(feet);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    // Keeps the capsule upright, so that the object's position stays at its feet and a height
    // check on it measures how far the capsule stands above or in the ground.
    rb->freezeRotation = true;
    auto* c = o->AddComponent<CapsuleCollider>();
    // Half the height of 2: the capsule then spans y 0 to 2 above the object's position.
    c->center = Vec3(0, 1, 0);
    return o;
  }
  // Each call to World::Step passes one fixed step, so n is the exact number of physics steps. A
  // longer time would be split: 2 * kStep runs two of them in one call.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
};

// The enemies stand at x = 0, 2 and 4 with radius 0.5 and the blade is 0.1 wide, so an overlap
// lasts while the centres are less than 0.55 apart. That leaves a gap of 0.9 between neighbours,
// and the sword is out of one before it meets the next.
TEST_F(PhysicsTest, SwordSweptThroughThreeCapsulesEntersAndLeavesEachOnce) {
  std::vector<Recorder*> enemies;
  for (int i = 0; i < 3; ++i) {
    GameObject* e = Capsule("Enemy" + std::to_string(i), Vec3(2.0f * i, 0, 0), true);
    enemies.push_back(e->AddComponent<Recorder>());
  }
  GameObject* sword = world.CreateGameObject("Weapon");
  auto* box = sword->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vec3(0.1f, 0.1f, 1.0f);
  auto* swordRec = sword->AddComponent<Recorder>();
  // Moves of 0.1 put about eleven steps inside each capsule, enough for stay events. The sweep
  // ends well past 4.55, where the last overlap ends, so rounding in x does not matter.
  for (float x = -2.0f; x <= 7.0f; x += 0.1f) {
    sword->transform().SetPosition(Vec3(x, 1.0f, 0.0f));
    Steps(1);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(enemies[i]->enters["Weapon"], 1) << i;
    EXPECT_EQ(enemies[i]->exits["Weapon"], 1) << i;
    EXPECT_GT(enemies[i]->stays["Weapon"], 0) << i;
    EXPECT_EQ(swordRec->enters["Enemy" + std::to_string(i)], 1);
    EXPECT_EQ(swordRec->exits["Enemy" + std::to_string(i)], 1);
  }
}

// Covers the ways an overlap ends without anything moving: the collider is switched off, and later
// destroyed. Each must give one exit, and switching it back on must give a fresh enter.
TEST_F(PhysicsTest, SwitchedOffColliderEndsItsOverlapsAndMeetsNothingUntilBackOn) {
  GameObject* e = Capsule("Enemy", Vec3(0), true);
  auto* rec = e->AddComponent<Recorder>();
  GameObject* sword = world.CreateGameObject("Weapon");
  sword->transform().SetPosition(Vec3(0, 1, 0));
  auto* box = sword->AddComponent<BoxCollider>();
  box->isTrigger = true;
  Steps(2);
  EXPECT_EQ(rec->enters["Weapon"], 1);
  box->SetEnabled(false);
  // Checked with no step in between: SetEnabled(false) has to raise the exit itself rather than
  // leave it to the next step.
  EXPECT_EQ(rec->exits["Weapon"], 1);
  Steps(3);
  EXPECT_EQ(rec->enters["Weapon"], 1);
  box->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(rec->enters["Weapon"], 2);
  // Destroys the collider alone; the sword object stays. The exit is looked for after stepping
  // here, not straight after the call.
  world.Destroy(static_cast<Component*>(box));
  Steps(2);
  EXPECT_EQ(rec->exits["Weapon"], 2);
}

TEST_F(PhysicsTest, TriggerTurnedSolidEndsTheOverlapAndStartsAContact) {
  Box("Field", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  GameObject* hero = Capsule("Hero", Vec3(0, 0, 0), false);
  auto* rec = hero->AddComponent<Recorder>();
  // The block spans x 0.4 to 2.4 and the hero's capsule reaches x = 0.5, so they overlap by 0.1
  // from the start, shallow enough to be pushed apart once the block is solid.
  GameObject* block = Box("Block", Vec3(1.4f, 1, 0), Vec3(2, 2, 2));
  block->GetComponent<BoxCollider>()->isTrigger = true;
  Steps(5);
  EXPECT_EQ(rec->enters["Block"], 1);
  // While the block is a trigger only the ground may have made a contact. The size is tested
  // first, so that an empty list fails the check instead of being indexed.
  EXPECT_TRUE(rec->collisions.size() == 1 && rec->collisions[0].gameObject->name == "Field");
  block->GetComponent<BoxCollider>()->isTrigger = false;  // placed: the preview becomes solid
  Steps(5);
  // This one exit is the trigger overlap ending. Contact ends count under the same name, so a
  // value of 2 would mean the new solid contact had already broken off.
  EXPECT_EQ(rec->exits["Block"], 1);
  ASSERT_EQ(rec->collisions.size(), 2u);
  EXPECT_EQ(rec->collisions[1].gameObject, block);
  EXPECT_EQ(rec->collisions[1].collider, block->GetComponent<BoxCollider>());
}

// Both sides are recorded, since the kinematic box must hear the contact as well as the falling
// hero. The box's top is at y = 1, so the hero falls 2 from its start and should rest with its
// feet there.
TEST_F(PhysicsTest, CapsuleLandingOnKinematicBoxStartsAndEndsOneContact) {
  GameObject* ground = Box("Block", Vec3(0, 0.5f, 0), Vec3(4, 1, 4));
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* hero = Capsule("Hero", Vec3(0, 3, 0), false);
  auto* heroRec = hero->AddComponent<Recorder>();
  Steps(100);
  EXPECT_EQ(heroRec->enters["Block"], 1);
  EXPECT_EQ(groundRec->enters["Hero"], 1);
  ASSERT_FALSE(heroRec->collisions.empty());
  const Collision& c = heroRec->collisions.front();
  EXPECT_EQ(c.rigidbody, ground->GetComponent<Rigidbody>());
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_GT(c.contacts[0].normal.y, 0.9f);  // pointing from the box up to the hero
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.06f);
  // The hero has been lying on the box for many steps by now; a contact that flickered while
  // resting would show up as an exit here or as a second enter above.
  EXPECT_EQ(heroRec->exits["Block"], 0);

  // Thrown upwards at 6 m/s, the hero is clear of the box within the next 10 steps (0.2 s), which
  // ends the contact once for both sides.
  hero->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 6, 0));
  Steps(10);
  EXPECT_EQ(heroRec->exits["Block"], 1);
  EXPECT_EQ(groundRec->exits["Hero"], 1);
}

// Gravity keeps acting on the hero while MovePosition carries it. The walk covers 150 * 0.04 = 6
// in x and 3 in z, from (-3, 0) to (3, 3), which stays on a top reaching 5 each way.
TEST_F(PhysicsTest, PositionDrivenCapsuleWalksOnABoxWithoutSinking) {
  Box("Block", Vec3(0, 1, 0), Vec3(10, 2, 10));
  GameObject* hero = Capsule("Hero", Vec3(-3, 2, 0), false);
  auto* rb = hero->GetComponent<Rigidbody>();
  Steps(20);
  float lowest = 10.0f;
  for (int i = 0; i < 150; ++i) {
    const Vec3 p = hero->transform().position();
    // The target is built from the height the body has now, so any sinking in one step is carried
    // into the next target and would add up over the walk.
    rb->MovePosition(p + Vec3(0.04f, 0, 0.02f));
    Steps(1);
    lowest = std::min(lowest, hero->transform().position().y);
  }
  // The top lies at y = 2, so the feet may dip 0.06 at most, at any step and not just at the end.
  EXPECT_GT(lowest, 1.94f);
  EXPECT_NEAR(hero->transform().position().x, -3.0f + 150 * 0.04f, 0.05f);
}

TEST_F(PhysicsTest, CapsuleMovedIntoABlockStopsAtItsFaceAndSlidesAlong) {
  Box("Field", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  Box("Block", Vec3(3, 1, 0), Vec3(2, 2, 2));
  GameObject* hero = Capsule("Hero", Vec3(0, 0, 0), false);
  auto* rb = hero->GetComponent<Rigidbody>();
  Steps(5);
  for (int i = 0; i < 100; ++i) {
    // Asks for 0.12 towards the block and 0.03 along its face in each step. Unhindered, that would
    // put the hero far beyond the block in x, so only the contact can hold it back.
    rb->MovePosition(hero->transform().position() + Vec3(0.12f, 0, 0.03f));
    Steps(1);
    // The capsule's radius 0.5 keeps its centre 0.5 from the block's face at x = 2 while beside it.
    const Vec3 p = hero->transform().position();
    // The block spans z -1 to 1. Past its corner the hero is free to go on in x, so the limit
    // applies only beside the face.
    if (std::abs(p.z) < 1.0f) {
      ASSERT_LT(p.x, 1.5f + 0.03f) << i;
    }
  }
  EXPECT_GT(hero->transform().position().z, 1.0f);  // it slid along the face instead of sticking
}

TEST_F(PhysicsTest, OneForceGivesTheLaunchSpeedOfForceTimesStepOverMass) {
  GameObject* m = world.CreateGameObject("Missile");
  m->transform().SetPosition(Vec3(0, 10, 0));
  auto* rb = m->AddComponent<Rigidbody>();
  rb->mass = 2.0f;
  rb->useGravity = false;
  m->AddComponent<SphereCollider>()->radius = 0.1f;
  rb->AddForce(Vec3(0, 0, 800));
  Steps(1);
  // 800 * 0.02 / 2 = 8 m/s. With gravity off nothing else changes the speed.
  EXPECT_NEAR(rb->velocity().z, 800 * kStep / 2.0f, 1e-3f);
  Steps(5);
  EXPECT_NEAR(rb->velocity().z, 8.0f, 1e-3f);  // the force acted for one step only
  // Six steps at 8 m/s give 0.96, so the first step already moves the body at the speed the force
  // has just given it.
  EXPECT_NEAR(m->transform().position().z, 8.0f * 6 * kStep, 1e-3f);
}

TEST_F(PhysicsTest, FastMissileStillHitsAThinTrigger) {
  GameObject* target = Capsule("Enemy", Vec3(0, 0, 20), true);
  auto* trig = target->AddComponent<BoxCollider>();
  trig->isTrigger = true;
  trig->size = Vec3(2, 2, 0.1f);
  trig->center = Vec3(0, 1, 0);
  auto* rec = target->AddComponent<Recorder>();
  GameObject* m = world.CreateGameObject("Missile");
  m->transform().SetPosition(Vec3(0, 1, 0));
  auto* rb = m->AddComponent<Rigidbody>();
  rb->useGravity = false;
  auto* s = m->AddComponent<SphereCollider>();
  s->radius = 0.05f;
  s->isTrigger = true;
  rb->AddForce(Vec3(0, 0, 5000));  // 100 m/s: 2 m per step, far more than the trigger is thick
  Steps(30);
  // The enemy has its solid capsule as well as the thin trigger, and the missile may be heard for
  // each, so the count is at least 1 rather than exactly 1. Thirty steps take it far beyond z =
  // 20, so every begin must have been matched by an end.
  EXPECT_GE(rec->enters["Missile"], 1);
  EXPECT_EQ(rec->enters["Missile"], rec->exits["Missile"]);
}

// With a mass of 1 the push gives 300 * 0.02 = 6 m/s in x and 2 m/s in z, so the ball drops onto
// the ground and rolls before it can come to rest.
TEST_F(PhysicsTest, MissileAtRestFallsAsleep) {
  Box("Field", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), false);
  GameObject* m = world.CreateGameObject("Missile");
  m->transform().SetPosition(Vec3(0, 1, 0));
  auto* rb = m->AddComponent<Rigidbody>();
  m->AddComponent<SphereCollider>()->radius = 0.2f;
  rb->AddForce(Vec3(300, 0, 100));
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  // Bounds the wait to 500 steps (10 s), so a ball that never sleeps fails the check below instead
  // of hanging the test.
  int steps = 0;
  while (!rb->IsSleeping() && steps < 500) Steps(1), ++steps;
  EXPECT_TRUE(rb->IsSleeping()) << "still rolling at " << rb->velocity().x;
  // The ball's radius is 0.2, so this height shows that it fell asleep lying on the ground, not in
  // the air or beyond the edge.
  EXPECT_NEAR(m->transform().position().y, 0.2f, 0.05f);
}

// The missile flies 0.2 per step from z = -3 and touches the capsule at z = -0.7 (0.5 + 0.2),
// after about 12 steps. Its handler destroys it there, and the enemy must still hear one enter and
// one exit.
TEST_F(PhysicsTest, ObjectDestroyedInItsOwnTriggerEventIsSafeAndEndsOnce) {
  GameObject* target = Capsule("Enemy", Vec3(0, 0, 0), true);
  auto* rec = target->AddComponent<Recorder>();
  GameObject* m = world.CreateGameObject("Missile");
  m->transform().SetPosition(Vec3(0, 1, -3));
  auto* rb = m->AddComponent<Rigidbody>();
  rb->useGravity = false;
  auto* s = m->AddComponent<SphereCollider>();
  s->isTrigger = true;
  s->radius = 0.2f;
  auto* missileRec = m->AddComponent<Recorder>();
  missileRec->destroySelfOnEnter = true;
  rb->SetVelocity(Vec3(0, 0, 10));
  // Two fixed steps per frame: the missile is destroyed in the first and the second must not see it.
  for (int i = 0; i < 30; ++i) world.Step(2 * kStep);
  EXPECT_EQ(rec->enters["Missile"], 1);
  EXPECT_EQ(rec->exits["Missile"], 1);
  EXPECT_EQ(world.Find("Missile"), nullptr);
}

// What a missile carries; the receiver reads it in the same event.
struct Payload : Behaviour {
  int damage = 7;
  // Chosen per test case: what the missile does to itself inside its own begin event, while the
  // other side may not have heard that event yet.
  enum class OnHit { Nothing, DestroySelf, SwitchColliderOff } onHit = OnHit::Nothing;
  void OnTriggerEnter(Collider&) override {
    if (onHit == OnHit::DestroySelf) world().Destroy(&gameObject());
    if (onHit == OnHit::SwitchColliderOff) gameObject().GetComponent<Collider>()->SetEnabled(false);
  }
};
struct Receiver : Behaviour {
  std::vector<int> damages;
  int exits = 0;
  void OnTriggerEnter(Collider& other) override {
    // Reads the payload through the collider it is handed, so the missile's components must still
    // be reachable even if its own handler ran first and destroyed it. An object without a Payload
    // adds nothing.
    if (auto* p = other.gameObject().GetComponent<Payload>()) damages.push_back(p->damage);
  }
  void OnTriggerExit(Collider&) override { ++exits; }
};

struct ContactOrderCase {
  const char* name;
  bool missileIsOlder;  // its handler runs first
  Payload::OnHit onHit;
};
// gtest finds this by the argument's type and prints the case's name in failure messages in place
// of its raw bytes.
void PrintTo(const ContactOrderCase& c, std::ostream* os) { *os << c.name; }

class ContactBothSidesTest : public ::testing::TestWithParam<ContactOrderCase> {
 protected:
  World world;
};

// A missile that ends on its first hit still hurts a receiver newer than itself: both sides hear
// the begin, and the receiver reads the missile as it was at the contact.
TEST_P(ContactBothSidesTest, TheReceiverHearsTheBeginWhateverTheMissileDoesInItsOwnHandler) {
  const ContactOrderCase& c = GetParam();
  // Called before or after makeReceiver, which decides whose handler runs first; apart from onHit
  // the missile is the same in each case.
  auto makeMissile = [&] {
    GameObject* m = world.CreateGameObject("Missile");
    m->transform().SetPosition(Vec3(0, 1, -3));
    auto* rb = m->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity(Vec3(0, 0, 10));
    auto* s = m->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.2f;
    m->AddComponent<Payload>()->onHit = c.onHit;
    return m;
  };
  auto makeReceiver = [&] {
    GameObject* e = world.CreateGameObject("Enemy");
    e->AddComponent<Rigidbody>()->isKinematic = true;
    e->AddComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
    return e->AddComponent<Receiver>();
  };
  Receiver* rec = nullptr;
  if (c.missileIsOlder) {
    makeMissile();
    rec = makeReceiver();
  } else {
    rec = makeReceiver();
    makeMissile();
  }
  // 40 steps at 10 m/s cover 8, so a missile that does nothing to itself passes right through the
  // capsule (out at z = 0.7) and its overlap ends by leaving. In the other cases the handler
  // brings the end about.
  for (int i = 0; i < 40; ++i) world.Step(kStep);
  // One entry of 7 says two things: the begin was heard exactly once, and the payload could still
  // be read at that moment.
  EXPECT_EQ(rec->damages, std::vector<int>{7});
  EXPECT_EQ(rec->exits, 1) << "the begin it heard is ended once";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ContactBothSidesTest,
    ::testing::Values(ContactOrderCase{"OlderMissileDestroysItself", true, Payload::OnHit::DestroySelf},
                      ContactOrderCase{"NewerMissileDestroysItself", false, Payload::OnHit::DestroySelf},
                      ContactOrderCase{"OlderMissileSwitchesItsColliderOff", true, Payload::OnHit::SwitchColliderOff},
                      ContactOrderCase{"OlderMissileFliesOn", true, Payload::OnHit::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// No step is taken, so a query has to find a collider that was only just made. The block's near
// face is at x = 4.5, within the ray's 10, and the second world must not see it.
TEST(PhysicsQueries, EachWorldAnswersForItsOwnColliders) {
  World a;
  World b;
  GameObject* block = a.CreateGameObject("Block");
  block->transform().SetPosition(Vec3(5, 0, 0));
  block->AddComponent<BoxCollider>();
  EXPECT_TRUE(physics::Raycast(a, Vec3(0), Vec3(1, 0, 0), 10.0f));
  EXPECT_FALSE(physics::Raycast(b, Vec3(0), Vec3(1, 0, 0), 10.0f));
  EXPECT_EQ(physics::OverlapSphere(a, Vec3(5, 0, 0), 1.0f).size(), 1u);
  EXPECT_TRUE(physics::OverlapSphere(b, Vec3(5, 0, 0), 1.0f).empty());
}

// Along the cast at height 1 stand a trigger at x 1.4 to 1.6, a query-only post at 2.5 to 3.5 and
// a solid wall at 5 to 7. The sphere must pass the first, stop at the second, and reach the third
// only when a filter refuses the post.
TEST_F(PhysicsTest, SphereCastStopsAtTheNearestAcceptedSolidAndSeesQueryOnlyColliders) {
  GameObject* wall = Box("Wall", Vec3(6, 1, 0), Vec3(2, 4, 4), false);
  GameObject* post = Box("Post", Vec3(3, 1, 0), Vec3(1, 4, 4), false);
  post->GetComponent<BoxCollider>()->queryOnly = true;
  GameObject* gate = world.CreateGameObject("Gate");
  gate->transform().SetPosition(Vec3(1.5f, 1, 0));
  auto* trigger = gate->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vec3(0.2f, 4, 4);
  GameObject* ball = Capsule("Ball", Vec3(3, 4, 0), false);
  world.Step(kStep);

  struct Case {
    const char* what;
    float radius, maxDistance;
    CastFilter accept;
    const GameObject* expected;
    // How far the sphere's centre travels, so the radius comes off: the post's face at 2.5 gives
    // 2.0 for radius 0.5 and 2.5 for radius 0; the wall's at 5 gives 4.5. In the last case 1.5
    // falls short of 2.0 although the trigger lies within reach. Not compared when no hit is
    // expected.
    float distance;
  };
  const Case cases[] = {
      {"the query-only post first; the trigger is passed", 0.5f, 20, {}, post, 2.0f},
      {"a ray cannot see the post, a sphere of no size can", 0.0f, 20, {}, post, 2.5f},
      {"a filter passes the post by", 0.5f, 20, [post](const Collider& c) { return &c.gameObject() != post; }, wall,
       4.5f},
      {"too short to reach", 0.5f, 1.5f, {}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = physics::SphereCast(world, Vec3(0, 1, 0), Vec3(1, 0, 0), c.radius, c.maxDistance, c.accept);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(&hit->collider->gameObject(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 0.05f);
  }
  // The last argument leaves triggers out, so the gate does not stop the ray either and the wall
  // is the first thing it can meet.
  auto ray = physics::Raycast(world, Vec3(0, 1, 0), Vec3(1, 0, 0), 20.0f, false);
  ASSERT_TRUE(ray);
  EXPECT_EQ(&ray->collider->gameObject(), wall) << "ray casts do not see query-only colliders";
  // This small sphere lies wholly inside the post, so an empty result means overlap queries pass
  // over query-only colliders too.
  EXPECT_TRUE(physics::OverlapSphere(world, Vec3(3, 1, 0), 0.2f).empty());

  // A body falling onto the query-only post goes through it.
  Steps(60);
  // The ball's feet started at y = 4, above the post's top at y = 3; below 1 it is deep within the
  // post's space, where a solid collider would have held it up.
  EXPECT_LT(ball->transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, QueriesFindCollidersAndBounds) {
  GameObject* block = Box("Block", Vec3(5, 1, 0), Vec3(2, 2, 2));
  GameObject* child = world.CreateGameObject("Top", &block->transform());
  child->transform().SetLocalPosition(Vec3(0, 2, 0));
  child->AddComponent<SphereCollider>()->radius = 0.5f;
  auto hit = physics::Raycast(world, Vec3(0, 1, 0), Vec3(1, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), block);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  EXPECT_FALSE(physics::Raycast(world, Vec3(0, 1, 0), Vec3(-1, 0, 0), 100.0f));
  EXPECT_FALSE(physics::Raycast(world, Vec3(0, 1, 0), Vec3(1, 0, 0), 3.5f));

  // Reaches from x = 3.5 to 4.1, just past the block's face at 4. The child sphere at (5, 3, 0) is
  // 2.5 away, so the block must be the only result.
  auto near = physics::OverlapSphere(world, Vec3(3.5f, 1, 0), 0.6f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(&near[0]->gameObject(), block);
  EXPECT_TRUE(physics::OverlapSphere(world, Vec3(0, 1, 0), 0.6f).empty());

  auto* box = block->GetComponent<BoxCollider>();
  // The box spans x 4 to 6 and y 0 to 2, so the point (0, 5, 0) is clamped on each axis to (4, 2,
  // 0).
  const Vec3 p = box->ClosestPointOnBounds(Vec3(0, 5, 0));
  EXPECT_NEAR(p.x, 4.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  // Must take in the child's collider as well: the sphere's centre is at y = 1 + 2 = 3 and its
  // radius 0.5, which makes the top 3.5 instead of the block's own 2.
  auto all = CombinedBounds(*block);
  ASSERT_TRUE(all);
  EXPECT_NEAR(all->max().y, 3.5f, 1e-4f);
  EXPECT_NEAR(all->min().x, 4.0f, 1e-4f);
}

// A collider put under another parent is found where it now stands, whatever the two parents'
// histories: however many more times the old parent was moved than the new one, the move is noticed.
TEST(PhysicsQueries, AColliderPutUnderAnotherParentIsFoundWhereItNowStands) {
  for (const bool worldPositionStays : {false, true})
    for (int extraMoves = 0; extraMoves <= 8; ++extraMoves) {
      SCOPED_TRACE(std::string(worldPositionStays ? "world" : "local") + " pose kept, old parent moved " +
                   std::to_string(extraMoves) + " more times");
      World world;
      GameObject* left = world.CreateGameObject("Left");
      GameObject* right = world.CreateGameObject("Right");
      left->transform().SetPosition(Vec3(-10, 0, 0));
      // Swings z between 0 and 1 so that successive moves differ; the line after the loop brings
      // the parent back to the same place whatever the count.
      for (int i = 0; i < extraMoves; ++i) left->transform().SetPosition(Vec3(-10, 0, static_cast<float>(i % 2)));
      left->transform().SetPosition(Vec3(-10, 0, 0));
      right->transform().SetPosition(Vec3(10, 0, 0));
      GameObject* block = world.CreateGameObject("Block", &left->transform());
      block->AddComponent<BoxCollider>();
      // Confirms the block at its old place before it is reparented. The ray spans x -20 to -5, so
      // it can never meet the new place at x = 10.
      ASSERT_TRUE(physics::Raycast(world, Vec3(-20, 0, 0), Vec3(1, 0, 0), 15.0f));
      // Keeping the local pose, the block goes along to its new parent's place; keeping the world
      // pose, it is then put there by hand.
      block->transform().SetParent(&right->transform(), worldPositionStays);
      if (worldPositionStays) block->transform().SetLocalPosition(Vec3(0));
      world.Step(kStep);
      EXPECT_FALSE(physics::Raycast(world, Vec3(-20, 0, 0), Vec3(1, 0, 0), 15.0f)) << "still at the old place";
      // Comes from the other side and meets the block's face at x = 10.5, hence 9.5 from the start
      // at 20.
      auto hit = physics::Raycast(world, Vec3(20, 0, 0), Vec3(-1, 0, 0), 15.0f);
      ASSERT_TRUE(hit) << "not at the new place";
      EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    }
}

// Bodies are built and solved in the order their colliders were made, not in the order of where
// they happen to sit in memory: two worlds made alike end alike, whatever their addresses.
TEST(PhysicsOrderTest, AlikeWorldsEndAlikeWhereverTheirBodiesLieInMemory) {
  // Builds and runs one pile, with a block of pad bytes or more allocated before each body to
  // shift where the objects land in memory. The blocks go into the caller's list, since freeing
  // them would let later allocations reuse the space.
  auto pile = [](std::vector<std::unique_ptr<char[]>>& padding, size_t pad) {
    auto world = std::make_unique<World>();
    GameObject* floor = world->CreateGameObject("Floor");
    floor->AddComponent<BoxCollider>()->size = Vec3(20, 1, 20);
    floor->transform().SetPosition({0, -0.5f, 0});
    for (int i = 0; i < 24; ++i) {
      padding.emplace_back(new char[pad + static_cast<size_t>(i % 5) * 97]);
      GameObject* o = world->CreateGameObject("Body" + std::to_string(i));
      // The unit boxes are stacked 1.1 apart with small sideways offsets, so they fall, touch and
      // topple. With that many contacts, a different solving order would show in the final
      // positions.
      o->transform().SetPosition(
          {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 4)});
      o->AddComponent<Rigidbody>();
      o->AddComponent<BoxCollider>()->size = Vec3(1.0f);
    }
    for (int i = 0; i < 300; ++i) world->Step(kStep);
    std::vector<Vec3> at;
    for (int i = 0; i < 24; ++i) at.push_back(world->Find("Body" + std::to_string(i))->transform().position());
    return at;
  };
  // Outlives all the runs: the worlds are destroyed as each pile returns, but the padding stays
  // and keeps the memory layout changing from run to run.
  std::vector<std::unique_ptr<char[]>> padding;
  const std::vector<Vec3> first = pile(padding, 16);
  for (size_t pad : {200u, 4000u, 90000u}) {
    const std::vector<Vec3> again = pile(padding, pad);
    // Compared for exact equality, with no tolerance, because the same order of the same
    // arithmetic must give the same floats.
    for (size_t i = 0; i < first.size(); ++i)
      ASSERT_EQ(first[i], again[i]) << "body " << i << " with " << pad << " bytes between the bodies";
  }
}

}  // namespace
}  // namespace engine
