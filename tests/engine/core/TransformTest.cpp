/*
 * Checks how poses combine down a chain of parents, how angles convert to rotations and how
 * children are found by path. Most tests build a small hierarchy in a world of their own and
 * compare with worked-out numbers within a tolerance. The last one compares exactly: ChainMatrix,
 * ChainRotation and ChainScale work the pose out again from local values after each of a series of
 * changes. The order of operations in those helpers therefore matters as much as the mathematics,
 * because another order could round differently.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis by itself. It takes up the rounding that
// sines and cosines bring in.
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
  // A forward direction keeps length 1; the parent's scale of 2 must not stretch it.
  ExpectNear(child->transform().forward(), {1, 0, 0});
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
  World w;
  GameObject* parent = w.CreateGameObject("p");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* a = w.CreateGameObject("a");
  a->transform().SetPosition({1, 2, 3});
  // Keeping the world pose rewrites the local position: 1 - 5 = -4 on x.
  a->transform().SetParent(&parent->transform(), true);
  ExpectNear(a->transform().position(), {1, 2, 3});
  ExpectNear(a->transform().localPosition(), {-4, 2, 3});

  GameObject* b = w.CreateGameObject("b");
  b->transform().SetPosition({1, 2, 3});
  // Keeping the local values moves the object in the world instead: 5 + 1 = 6 on x.
  b->transform().SetParent(&parent->transform(), false);
  ExpectNear(b->transform().localPosition(), {1, 2, 3});
  ExpectNear(b->transform().position(), {6, 2, 3});
}

TEST(TransformTest, EulerAnglesRoundTripInZXYOrder) {
  // Angles such as 350 or 200 may come back as other numbers for the same rotation, so the
  // rotations are compared and not the angles.
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 5}};
  for (Vec3 e : cases) {
    const Quat q = EulerToQuat(e);
    const Quat back = EulerToQuat(QuatToEuler(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; its
    // absolute value is near 1 just when the two agree.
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
  // Turning off the middle object also takes the hand below it out of the active tree. Lookup from
  // a transform still goes through it, while the world's Find does not.
  hips->SetActive(false);
  EXPECT_EQ(root->transform().Find("Hips/Hand"), &hand->transform());
  // A path whose last name is missing gives null and not the part that was found.
  EXPECT_EQ(root->transform().Find("Hips/Foot"), nullptr);
  EXPECT_EQ(root->transform().Find(""), &root->transform());
  // The full path begins with the root's own name, whereas a path given to the root's Find begins
  // below it.
  EXPECT_EQ(hand->Path(), "Root/Hips/Hand");
  EXPECT_EQ(w.Find("Root/Hips/Hand"), nullptr) << "Find skips inactive objects";
  EXPECT_EQ(w.FindIncludingInactive("Root/Hips/Hand"), hand);
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  World w;
  GameObject* o = w.CreateGameObject("o");
  o->transform().SetPosition({1, 0, 1});
  // The target differs from the position in z alone, by -6, so forward must come out as exactly
  // -z: a half turn from the default.
  o->transform().LookAt({1, 0, -5});
  ExpectNear(o->transform().forward(), {0, 0, -1});
}

// The world pose worked out from the local values up the chain, every time.
Mat4 ChainMatrix(const Transform& t) {
  // The parent's matrix stands on the left, so a point goes through the local values first and
  // then up the chain.
  return t.parent() ? ChainMatrix(*t.parent()) * t.localMatrix() : t.localMatrix();
}
Quat ChainRotation(const Transform& t) {
  // The product is normalized at each level and a root's rotation is returned untouched. The exact
  // comparison below depends on normalizing at these same places.
  return t.parent() ? glm::normalize(ChainRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
// Scales multiply axis by axis and take no account of rotation, so under a turned and unevenly
// scaled parent the result is an approximation.
Vec3 ChainScale(const Transform& t) { return t.parent() ? ChainScale(*t.parent()) * t.localScale() : t.localScale(); }

// World poses are remembered between reads: every change above a transform (its own, an
// ancestor's, a new parent, a parent that moves later) must show in the next read, to the bit.
TEST(TransformTest, AWorldPoseReadBeforeAChangeAboveIsNeverStale) {
  World w;
  Transform& root = w.CreateGameObject("root")->transform();
  Transform& mid = w.CreateGameObject("mid", &root)->transform();
  Transform& low = w.CreateGameObject("low", &mid)->transform();
  Transform& leaf = w.CreateGameObject("leaf", &low)->transform();
  // Stands outside the chain at first; low is later moved under it and back again.
  Transform& other = w.CreateGameObject("other")->transform();
  other.SetLocalPosition({-3, 1, 2});
  leaf.SetLocalPosition({0.5f, 0, 1});
  low.SetLocalPosition({0, 1, 0});
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another and cannot be reordered freely. The old root is no longer
  // above low, for instance, only because low was put under the other object two changes before.
  const Change changes[] = {
      {"root moves",
       [&] {
         root.SetLocalPosition({4, 0, -2});
       }},
      {"root turns",
       [&] {
         root.SetLocalEulerAngles({0, 30, 10});
       }},
      {"root grows",
       [&] {
         root.SetLocalScale({2, 1, 0.5f});
       }},
      {"mid is put somewhere in the world",
       [&] {
         mid.SetPosition({1, 2, 3});
       }},
      {"mid turns on itself",
       [&] {
         mid.Rotate({15, 0, 0});
       }},
      {"low goes under another, keeping its pose", [&] { low.SetParent(&other, true); }},
      {"the new parent moves",
       [&] {
         other.SetLocalPosition({7, 0, 7});
       }},
      {"the old root moves, which is no longer above",
       [&] {
         // Here mid still hangs under root and must follow, while low and leaf must stay where
         // they are.
         root.SetLocalPosition({-9, 0, 0});
       }},
      {"low comes back, keeping its local values", [&] { low.SetParent(&mid, false); }},
      {"mid leaves its parent", [&] { mid.SetParent(nullptr, true); }},
      {"leaf itself moves in the world",
       [&] {
         leaf.SetPosition({0, 5, 0});
       }},
      {"leaf turns in the world",
       [&] {
         leaf.SetRotation(EulerToQuat({0, 90, 0}));
       }},
      {"low grows", [&] { low.SetLocalScale(Vec3(3.0f)); }},
  };
  for (const Change& c : changes) {
    // Read first, so there is something remembered to go stale.
    (void)leaf.position(), (void)leaf.rotation(), (void)leaf.lossyScale(), (void)low.localToWorldMatrix();
    c.apply();
    // The ancestors are checked as well as the leaf, since a change could refresh one level and
    // leave a remembered pose at another.
    for (const Transform* t : {&leaf, &low, &mid}) {
      SCOPED_TRACE(std::string(c.what) + ", " + t->gameObject().name);
      EXPECT_EQ(t->localToWorldMatrix(), ChainMatrix(*t));
      EXPECT_EQ(t->rotation(), ChainRotation(*t));
      EXPECT_EQ(t->lossyScale(), ChainScale(*t));
      // The parent's whole matrix is applied to the local position, with w = 1 so that translation
      // counts. A root has no parent matrix and its local position is the answer as it stands.
      const Vec3 expected =
          t->parent() ? Vec3(ChainMatrix(*t->parent()) * Vec4(t->localPosition(), 1.0f)) : t->localPosition();
      EXPECT_EQ(t->position(), expected);
    }
  }
}

}  // namespace
