/*
 * Follows objects through templates and scenes: builders are registered by name, and Instantiate
 * or a scene load runs them. Instantiate gives its object at once, while scene loads and unloads
 * are only requested by the call and carried out in the next Step. So the tests ask, step, and
 * then look at the graph. Wrong names are the exception, since they throw at the call itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// The number tells copies of a template apart. The destroy count is kept outside through a
// pointer, so it can be read when the component is gone; a null pointer means nobody is counting.
struct Counter : Behaviour {
  int value = 0;
  int* destroyedLog = nullptr;
  void OnDestroy() override {
    if (destroyedLog) ++*destroyedLog;
  }
};

class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registering only stores the builder. Battle asks for "Crate" by name when it is built, so
    // the template must be known by then.
    world.RegisterTemplate("Crate", [](World& w) {
      GameObject* root = w.CreateGameObject("Crate");
      root->tag = "Crate";
      root->AddComponent<Counter>();
      w.CreateGameObject("Lid", &root->transform());
      return root;
    });
    world.RegisterScene("Battle", [](World& w) {
      w.CreateGameObject("Field")->tag = "Field";
      w.Instantiate("Crate");
    });
    world.RegisterScene("Training", [](World& w) { w.CreateGameObject("Hub"); });
  }
  World world;
};

TEST_F(ScenesTest, InstantiateGivesIndependentCopies) {
  GameObject* a = world.Instantiate("Crate");
  GameObject* b = world.Instantiate("Crate", Vec3(1, 2, 3), IdentityQuat());
  ASSERT_NE(a, b);
  a->GetComponent<Counter>()->value = 7;
  // Renames the lid of one copy only; the other must still find its own under the old name.
  a->transform().Find("Lid")->gameObject().name = "OpenLid";
  EXPECT_EQ(b->GetComponent<Counter>()->value, 0);
  EXPECT_NE(b->transform().Find("Lid"), nullptr);
  EXPECT_EQ(b->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(world.FindGameObjectsWithTag("Crate").size(), 2u);
}

TEST_F(ScenesTest, UnknownNamesFailLoudlyWithTheName) {
  try {
    world.Instantiate("Prefab/Sword9");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Prefab/Sword9"), std::string::npos);
  }
  try {
    world.LoadScene("NoSuchScene");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("NoSuchScene"), std::string::npos);
  }
}

TEST_F(ScenesTest, ReplaceKeepsDontDestroyOnLoadAndRaisesUnloadAfterObjectsAreGone) {
  world.LoadScene("Battle");
  // The scene's objects exist only after this step, and the lookup of the crate below relies on
  // them.
  world.Step(0.02f);
  GameObject* keeper = world.CreateGameObject("Keeper");
  // Only the parent is marked; the child is expected to survive with it.
  world.DontDestroyOnLoad(keeper);
  GameObject* child = world.CreateGameObject("KeeperChild", &keeper->transform());
  int destroyed = 0;
  world.FindWithTag("Crate")->GetComponent<Counter>()->destroyedLog = &destroyed;

  std::vector<std::string> unloaded;
  bool fieldGoneAtUnload = false;
  world.OnSceneUnloaded([&](const std::string& name) {
    unloaded.push_back(name);
    // Two objects are left at this point, Keeper and KeeperChild. The old scene is already gone,
    // and Hub of the new scene is not there yet.
    fieldGoneAtUnload = world.FindWithTag("Field") == nullptr && world.AllObjects().size() == 2;
  });
  world.LoadScene("Training");
  EXPECT_NE(world.FindWithTag("Field"), nullptr) << "loads take effect at the end of the frame";
  world.Step(0.02f);

  EXPECT_EQ(unloaded, std::vector<std::string>{"Battle"});
  EXPECT_TRUE(fieldGoneAtUnload);
  EXPECT_EQ(destroyed, 1);
  // Comparing pointers shows that the same objects were kept, not rebuilt under the same names.
  EXPECT_EQ(world.Find("Keeper"), keeper);
  EXPECT_EQ(world.Find("Keeper/KeeperChild"), child);
  EXPECT_NE(world.Find("Hub"), nullptr);
  EXPECT_EQ(world.GetActiveScene()->name(), "Training");
}

TEST_F(ScenesTest, AdditiveLoadStacksAndUnloadRemovesOnlyThatScene) {
  world.LoadScene("Battle");
  world.Step(0.02f);
  world.LoadScene("Training", LoadSceneMode::Additive);
  world.Step(0.02f);
  EXPECT_NE(world.Find("Field"), nullptr);
  EXPECT_NE(world.Find("Hub"), nullptr);
  // An additive load leaves the active scene as it was; Hub still belongs to its own scene, which
  // is how the unload below can pick it out.
  EXPECT_EQ(world.GetActiveScene()->name(), "Battle");
  EXPECT_EQ(world.Find("Hub")->scene()->name(), "Training");

  std::vector<std::string> unloaded;
  world.OnSceneUnloaded([&](const std::string& n) { unloaded.push_back(n); });
  world.UnloadScene("Training");
  world.Step(0.02f);
  EXPECT_EQ(world.Find("Hub"), nullptr);
  EXPECT_NE(world.Find("Field"), nullptr);
  EXPECT_EQ(unloaded, std::vector<std::string>{"Training"});
}

}  // namespace

namespace {

// Loading and unloading tell a wrong name alike, at the call.
TEST_F(ScenesTest, UnknownScenesAreRefusedAtTheCallAndANotLoadedOneIsLeftAlone) {
  // No Step follows, so the error has to come from the call and not from the end of the frame.
  EXPECT_THROW(world.LoadScene("Nowhere"), std::runtime_error);
  EXPECT_THROW(world.UnloadScene("Nowhere"), std::runtime_error);
  world.LoadScene("Battle");
  world.Step(0.02f);
  world.UnloadScene("Training");  // known but not loaded: a warning, and nothing else
  world.Step(0.02f);
  EXPECT_NE(world.Find("Field"), nullptr);
  EXPECT_EQ(world.LoadedScenes().size(), 1u);
  // A scene asked to load in the same frame may be unloaded in it.
  world.LoadScene("Training", LoadSceneMode::Additive);
  // Training is only requested here, not loaded, so the unload has to count for the pending load
  // too; otherwise Hub would be there after the next step.
  world.UnloadScene("Training");
  world.Step(0.02f);
  EXPECT_EQ(world.Find("Hub"), nullptr);
  EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

}  // namespace
