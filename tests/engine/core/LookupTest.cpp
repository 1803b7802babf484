// Component lookups and activeInHierarchy are remembered between calls: what changes the answer
// (a component added or destroyed, an object switched or moved under another parent) must show in
// the very next call, in the middle of a frame too.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Health : Behaviour {
  int hp = 10;
};
struct Armour : Health {};  // found as a Health too
struct Marker : Component {};

// Runs `action` once, in its first Update.
struct Hook : Behaviour {
  std::function<void()> action;
  void Update() override {
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

TEST(LookupTest, AComponentAddedOrDestroyedMidFrameIsFoundOrGoneAtOnce) {
  World w;
  GameObject* o = w.CreateGameObject("Soldier");
  auto* hook = o->AddComponent<Hook>();
  w.Step(0.016f);
  bool checked = false;
  hook->action = [&] {
    ASSERT_EQ(o->GetComponent<Health>(), nullptr);
    ASSERT_EQ(o->GetComponent<Marker>(), nullptr);  // remembered as missing
    auto* armour = o->AddComponent<Armour>();
    EXPECT_EQ(o->GetComponent<Health>(), armour) << "a derived component answers for its base";
    EXPECT_EQ(o->GetComponent<Armour>(), armour);
    auto* marker = o->AddComponent<Marker>();
    EXPECT_EQ(o->GetComponent<Marker>(), marker);
    auto* plain = o->AddComponent<Health>();
    EXPECT_EQ(o->GetComponents<Health>().size(), 2u);
    w.Destroy(armour);
    EXPECT_EQ(o->GetComponent<Armour>(), nullptr) << "destroyed: gone from lookups before the frame ends";
    EXPECT_EQ(o->GetComponent<Health>(), plain);
    EXPECT_EQ(o->GetComponents<Health>().size(), 1u);
    w.Destroy(marker);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    checked = true;
  };
  w.Step(0.016f);
  ASSERT_TRUE(checked);
  EXPECT_EQ(o->GetComponent<Armour>(), nullptr);
  EXPECT_NE(o->GetComponent<Health>(), nullptr);
  EXPECT_EQ(o->components().size(), 2u) << "the hook and the plain Health stay";
}

TEST(LookupTest, ADestroyedObjectsOwnComponentsStayReachableUntilTheFrameEnds) {
  World w;
  GameObject* o = w.CreateGameObject("Enemy");
  auto* h = o->AddComponent<Health>();
  w.Destroy(o);
  EXPECT_EQ(o->GetComponent<Health>(), h) << "its OnDestroy may still read its siblings";
  EXPECT_FALSE(o->activeInHierarchy());
}

TEST(LookupTest, ActiveInHierarchyFollowsReparentingAndAGrandparentsSwitch) {
  World w;
  GameObject* grand = w.CreateGameObject("Grand");
  GameObject* parent = w.CreateGameObject("Parent", &grand->transform());
  GameObject* child = w.CreateGameObject("Child", &parent->transform());
  GameObject* other = w.CreateGameObject("Other");
  EXPECT_TRUE(child->activeInHierarchy());

  grand->SetActive(false);
  EXPECT_FALSE(parent->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  child->transform().SetParent(&other->transform());  // out from under the switched-off grandparent
  EXPECT_TRUE(child->activeInHierarchy());
  other->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());

  child->transform().SetParent(&parent->transform());
  EXPECT_FALSE(child->activeInHierarchy()) << "back under the switched-off grandparent";
  child->SetActive(false);
  grand->SetActive(true);
  EXPECT_TRUE(parent->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy()) << "its own switch is still off";
  child->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());

  // Moving a switched-off subtree under an active parent keeps it off.
  parent->SetActive(false);
  parent->transform().SetParent(&other->transform());
  other->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
