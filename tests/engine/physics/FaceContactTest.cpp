// A capsule touching a box: on a face (the ground, a block's top, a lid above), near its edge, at its
// side and on a tilted box, the contact's normal, depth and place are those of the face it meets,
// whichever of the two was made first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

struct FirstContact : Behaviour {
  std::vector<ContactPoint> contacts;
  void OnCollisionEnter(const Collision& c) override {
    if (contacts.empty()) contacts = c.contacts;
  }
};

struct Pose {
  const char* what;
  float boxTilt;    // degrees about z
  int direction;    // the capsule's axis
  Vec3 centre;      // of the capsule
  Vec3 normal;      // expected, from the box towards the capsule
  Vec3 onFace;      // expected point of contact (on the box's surface)
  float along = 0;  // how far the point may lie from it along the capsule (one lying flat)
};

constexpr float kDepth = 0.01f;  // every pose sinks the capsule this far into the box

// The top of a 20 x 1 x 20 box lies at y = 0; the capsule has radius 0.5 and height 2.
std::vector<Pose> Poses() {
  const float tilt = glm::radians(20.0f);
  const Vec3 up(-std::sin(tilt), std::cos(tilt), 0.0f);  // the tilted box's top normal
  const Vec3 topCentre = up * 0.5f + Vec3(0, -0.5f, 0);  // the box turns about its centre
  const Vec3 lowSphere = topCentre + up * (0.5f - kDepth);
  return {
      {"standing on the middle of the top", 0, 1, {0, 1 - kDepth, 0}, {0, 1, 0}, {0, 0, 0}},
      {"standing near the edge of the top", 0, 1, {9.4f, 1 - kDepth, 3}, {0, 1, 0}, {9.4f, 0, 3}},
      {"standing across the edge", 0, 1, {9.8f, 1 - kDepth, 3}, {0, 1, 0}, {9.8f, 0, 3}},
      {"lying along x against the side", 0, 0, {11 - kDepth, -0.5f, 0}, {1, 0, 0}, {10, -0.5f, 0}},
      {"under the box, touching its bottom", 0, 1, {2, -2 + kDepth, -4}, {0, -1, 0}, {2, -1, -4}},
      {"lying along x on the top", 0, 0, {-3, 0.5f - kDepth, 5}, {0, 1, 0}, {-3, 0, 5}, 0.5f},
      {"standing on a tilted box", 20, 1, lowSphere + Vec3(0, 0.5f, 0), up, topCentre},
  };
}

class FaceContactTest : public ::testing::TestWithParam<bool> {};

TEST_P(FaceContactTest, TheContactIsThatOfTheFaceTheCapsuleMeets) {
  const bool boxFirst = GetParam();
  for (const Pose& pose : Poses()) {
    World world;
    auto makeBox = [&] {
      GameObject* box = world.CreateGameObject("Box");
      box->transform().SetPosition(Vec3(0, -0.5f, 0));
      box->transform().SetRotation(glm::angleAxis(glm::radians(pose.boxTilt), Vec3(0, 0, 1)));
      box->AddComponent<BoxCollider>()->size = Vec3(20, 1, 20);
    };
    if (boxFirst) makeBox();
    GameObject* walker = world.CreateGameObject("Walker");
    walker->transform().SetPosition(pose.centre);
    auto* rb = walker->AddComponent<Rigidbody>();
    rb->freezeRotation = true;
    rb->useGravity = false;
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->direction = pose.direction;
    auto* heard = walker->AddComponent<FirstContact>();
    if (!boxFirst) makeBox();
    world.Step(0.02f);

    ASSERT_FALSE(heard->contacts.empty()) << pose.what;
    for (const ContactPoint& c : heard->contacts) {
      EXPECT_NEAR(glm::distance(c.normal, pose.normal), 0.0f, 1e-3f) << pose.what;
      EXPECT_NEAR(c.separation, -kDepth, 2e-3f) << pose.what;
      // The point lies on one of the two surfaces, which are kDepth apart where they meet.
      Vec3 off = c.point - pose.onFace;
      off.x = std::max(0.0f, std::abs(off.x) - pose.along);
      EXPECT_LT(glm::length(off), kDepth + 2e-3f) << pose.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, FaceContactTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BoxMadeFirst" : "CapsuleMadeFirst"; });

}  // namespace
}  // namespace engine
