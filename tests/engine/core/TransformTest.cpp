#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
  World w;
  GameObject* parent = w.CreateGameObject("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(Vec3(2.0f));
  GameObject* child = w.CreateGameObject("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +z towards +x; scale 2 doubles the offset.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
  World w;
  GameObject* parent = w.CreateGameObject("p");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* a = w.CreateGameObject("a");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetParent(&parent->transform(), true);
  ExpectNear(a->transform().position(), {1, 2, 3});
  ExpectNear(a->transform().localPosition(), {-4, 2, 3});

  GameObject* b = w.CreateGameObject("b");
  b->transform().SetPosition({1, 2, 3});
  b->transform().SetParent(&parent->transform(), false);
  ExpectNear(b->transform().localPosition(), {1, 2, 3});
  ExpectNear(b->transform().position(), {6, 2, 3});
}

TEST(TransformTest, EulerAnglesRoundTripInZXYOrder) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 5}};
  for (Vec3 e : cases) {
    const Quat q = EulerToQuat(e);
    const Quat back = EulerToQuat(QuatToEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // A positive x angle tilts forward downwards.
  EXPECT_LT((EulerToQuat({30, 0, 0}) * kForward).y, 0.0f);
}

TEST(TransformTest, ChildPathsFindNestedChildrenIncludingInactive) {
  World w;
  GameObject* root = w.CreateGameObject("Root");
  GameObject* hips = w.CreateGameObject("Hips", &root->transform());
  GameObject* hand = w.CreateGameObject("Hand", &hips->transform());
  hips->SetActive(false);
  EXPECT_EQ(root->transform().Find("Hips/Hand"), &hand->transform());
  EXPECT_EQ(root->transform().Find("Hips/Foot"), nullptr);
  EXPECT_EQ(root->transform().Find(""), &root->transform());
  EXPECT_EQ(hand->Path(), "Root/Hips/Hand");
  EXPECT_EQ(w.Find("Root/Hips/Hand"), nullptr) << "Find skips inactive objects";
  EXPECT_EQ(w.FindIncludingInactive("Root/Hips/Hand"), hand);
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  World w;
  GameObject* o = w.CreateGameObject("o");
  o->transform().SetPosition({1, 0, 1});
  o->transform().LookAt({1, 0, -5});
  ExpectNear(o->transform().forward(), {0, 0, -1});
}

}  // namespace
