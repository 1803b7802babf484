// A body that stood unchanged through many steps still follows whatever changes about it next:
// its Transform or a parent's, its collider's settings, the rigid bodies on it or above it, and the
// other colliders on its object.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

// How far along +x from x = -10 a ray at the block's height meets a solid collider.
std::optional<float> SolidAhead(World& world) {
  auto hit = physics::Raycast(world, Vec3(-10, 0, 0), Vec3(1, 0, 0), 40.0f, false);
  return hit ? std::optional<float>(hit->distance) : std::nullopt;
}

struct Change {
  const char* what;
  std::function<void(GameObject& block, GameObject& parent)> apply;
  std::optional<float> expected;  // SolidAhead afterwards; nothing for no hit
};

// A unit box at the origin under a parent at the origin: the ray first meets it 9.5 from its start.
TEST(BodySyncTest, AChangeAfterStepsWithoutOneIsSeenAtTheNextStep) {
  const Change changes[] = {
      {"moved", [](GameObject& b, GameObject&) { b.transform().SetPosition(Vec3(2, 0, 0)); }, 11.5f},
      {"parent moved", [](GameObject&, GameObject& p) { p.transform().SetPosition(Vec3(-3, 0, 0)); }, 6.5f},
      {"parent scaled", [](GameObject&, GameObject& p) { p.transform().SetLocalScale(Vec3(3)); }, 8.5f},
      {"resized", [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->size = Vec3(3, 1, 1); }, 8.5f},
      {"centre moved", [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->center = Vec3(-1, 0, 0); },
       8.5f},
      {"turned trigger", [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->isTrigger = true; },
       std::nullopt},
      {"turned query-only", [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->queryOnly = true; },
       std::nullopt},
      {"given a rigid body, falls away", [](GameObject& b, GameObject&) { b.AddComponent<Rigidbody>(); }, std::nullopt},
      {"solid collider put beside it",
       [](GameObject& b, GameObject&) { b.AddComponent<BoxCollider>()->center = Vec3(-2, 0, 0); }, 7.5f},
      {"collider destroyed",
       [](GameObject& b, GameObject&) { b.world().Destroy(static_cast<Component*>(b.GetComponent<BoxCollider>())); },
       std::nullopt},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    GameObject* block = world.CreateGameObject("Block", &parent->transform());
    block->AddComponent<BoxCollider>();
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    ASSERT_EQ(SolidAhead(world), std::optional<float>(9.5f));
    change.apply(*block, *parent);
    // Falling bodies need a while to leave the ray; the others are where they are at once.
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    const std::optional<float> seen = SolidAhead(world);
    ASSERT_EQ(seen.has_value(), change.expected.has_value());
    if (seen) {
      EXPECT_NEAR(*seen, *change.expected, 1e-3f);
    }
  }
}

struct Listener : Behaviour {
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

// Two colliders without a rigid body report no overlap; once a rigid body is put on an ancestor
// of the trigger (its parent, or one many levels up), the trigger is attached to it and the
// overlap begins.
TEST(BodySyncTest, ARigidBodyPutOnAnAncestorAttachesTheColliderBelow) {
  for (const int levels : {1, 12}) {
    SCOPED_TRACE(std::to_string(levels) + " levels up");
    World world;
    world.CreateGameObject("Wall")->AddComponent<BoxCollider>();
    GameObject* top = world.CreateGameObject("Arm");
    GameObject* below = top;
    for (int i = 1; i < levels; ++i) below = world.CreateGameObject("Joint", &below->transform());
    GameObject* blade = world.CreateGameObject("Blade", &below->transform());
    blade->AddComponent<SphereCollider>()->isTrigger = true;
    auto* listener = blade->AddComponent<Listener>();
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    EXPECT_EQ(listener->enters, 0);
    top->AddComponent<Rigidbody>()->isKinematic = true;
    world.Step(kStep);
    EXPECT_EQ(listener->enters, 1);
  }
}

// A falling body's rigid body is changed after it fell unchanged for a while.
TEST(BodySyncTest, ARigidBodyChangedWhileFallingChangesTheFall) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> apply;
    bool keepsFalling;
  };
  const Case cases[] = {
      {"nothing", [](GameObject&) {}, true},
      {"made kinematic", [](GameObject& o) { o.GetComponent<Rigidbody>()->isKinematic = true; }, false},
      {"rigid body destroyed",
       [](GameObject& o) { o.world().Destroy(static_cast<Component*>(o.GetComponent<Rigidbody>())); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject* ball = world.CreateGameObject("Ball");
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    c.apply(*ball);
    world.Step(kStep);
    const float y = ball->transform().position().y;
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    EXPECT_EQ(ball->transform().position().y < y - 0.1f, c.keepsFalling);
  }
}

// A rigid body carried by a trigger falls through the floor; once a solid collider stands beside
// it on its object (added, or another trigger turned solid), that one carries the rigid body and lands.
TEST(BodySyncTest, ASolidColliderBesideACarryingTriggerTakesOverTheRigidBody) {
  for (const bool added : {true, false}) {
    SCOPED_TRACE(added ? "solid collider added" : "second trigger turned solid");
    World world;
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform().SetPosition(Vec3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->size = Vec3(20, 1, 20);
    GameObject* crate = world.CreateGameObject("Crate");
    crate->transform().SetPosition(Vec3(0, 5, 0));
    crate->AddComponent<Rigidbody>()->freezeRotation = true;
    crate->AddComponent<SphereCollider>()->isTrigger = true;
    if (!added) crate->AddComponent<BoxCollider>()->isTrigger = true;
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    if (added)
      crate->AddComponent<BoxCollider>();
    else
      crate->GetComponents<BoxCollider>().front()->isTrigger = false;
    for (int i = 0; i < 150; ++i) world.Step(kStep);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
  }
}

}  // namespace
}  // namespace engine
