#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

struct Recorder : Behaviour {
  std::string id;
  void Awake() override { g_log->push_back(id + ".Awake"); }
  void OnEnable() override { g_log->push_back(id + ".OnEnable"); }
  void Start() override { g_log->push_back(id + ".Start"); }
  void FixedUpdate() override { g_log->push_back(id + ".Fixed"); }
  void Update() override { g_log->push_back(id + ".Update"); }
  void LateUpdate() override { g_log->push_back(id + ".Late"); }
  void OnDisable() override { g_log->push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log->push_back(id + ".OnDestroy"); }
};

// Finds its sibling in Awake: proves a template's components all exist before any Awake runs.
struct SiblingFinder : Behaviour {
  bool foundSibling = false;
  void Awake() override { foundSibling = gameObject().GetComponent<Recorder>() != nullptr; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  Recorder* Make(const std::string& id, GameObject* o = nullptr) {
    if (!o) o = world.CreateGameObject(id);
    auto* r = o->AddComponent<Recorder>();
    r->id = id;
    return r;
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  std::vector<std::string> log;
  World world;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedAndUpdateInCreationOrder) {
  // Added outside a batch, the component's id is set after Awake: keep ids inside a batch.
  {
    World::BuildBatch batch(world);
    Make("a");
    Make("b");
  }
  ASSERT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();
  world.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Fixed", "b.Fixed", "a.Update", "b.Update", "a.Late",
                                           "b.Late"}));
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowTheFrameTime) {
  Make("a");
  struct Case {
    float dt;
    int fixedSteps;
  };
  // 0.05 s gives two steps and carries 0.01 s; the next 0.05 s makes 0.06 s: three steps.
  const Case cases[] = {{0.05f, 2}, {0.05f, 3}, {0.01f, 0}, {0.01f, 1}, {1.0f, 16}};
  for (const Case& c : cases) {
    log.clear();
    world.Step(c.dt);
    EXPECT_EQ(Count("a.Fixed"), c.fixedSteps) << "dt " << c.dt;
    EXPECT_EQ(Count("a.Update"), 1);
  }
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotUpdates) {
  Make("a");
  world.time().timeScale = 0.0f;
  log.clear();
  world.Step(0.1f);
  EXPECT_EQ(Count("a.Fixed"), 0);
  EXPECT_EQ(Count("a.Update"), 1);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), 0.1f);
}

TEST_F(LifecycleTest, TemplateComponentsSeeEachOtherInAwake) {
  world.RegisterTemplate("Thing", [](World& w) {
    GameObject* o = w.CreateGameObject("Thing");
    auto* f = o->AddComponent<SiblingFinder>();
    o->AddComponent<Recorder>()->id = "t";
    (void)f;
    return o;
  });
  GameObject* t = world.Instantiate("Thing");
  EXPECT_TRUE(t->GetComponent<SiblingFinder>()->foundSibling);
}

TEST_F(LifecycleTest, InactiveObjectsAwakeWhenFirstActivated) {
  GameObject* o = world.CreateGameObject("o");
  o->SetActive(false);
  Make("a", o);
  EXPECT_TRUE(log.empty());
  world.Step(0.02f);
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  o->SetActive(false);
  EXPECT_EQ(log.back(), "a.OnDisable");
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndNoStartUntilEnabled) {
  Recorder* r = Make("a");
  r->SetEnabled(false);
  log.clear();
  world.Step(0.02f);
  EXPECT_TRUE(log.empty());
  r->SetEnabled(true);
  world.Step(0.02f);
  EXPECT_EQ(Count("a.Start"), 1);
  EXPECT_EQ(Count("a.OnEnable"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredButLeavesLookupsAndRefsAtOnce) {
  GameObject* o = world.CreateGameObject("Target");
  o->tag = "Enemy";
  GameObject* child = world.CreateGameObject("Child", &o->transform());
  Recorder* r = Make("a", o);
  Make("c", child);
  world.Step(0.02f);
  Ref<GameObject> ref(o);
  Ref<Recorder> compRef(r);
  Ref<GameObject> childRef(child);
  log.clear();

  world.Destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(world.Find("Target"), nullptr);
  EXPECT_EQ(world.Find("Target/Child"), nullptr);
  EXPECT_TRUE(world.FindGameObjectsWithTag("Enemy").empty());
  EXPECT_TRUE(log.empty()) << "callbacks of removal wait for the end of the frame";

  world.Step(0.02f);
  EXPECT_EQ(Count("a.Update"), 0) << "a destroyed object gets no more callbacks";
  EXPECT_EQ(Count("a.OnDestroy"), 1);
  EXPECT_EQ(Count("c.OnDestroy"), 1);
  EXPECT_TRUE(world.AllObjects().empty());
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
  GameObject* o = world.CreateGameObject("o");
  Ref<GameObject> ref(o);
  world.Destroy(o, 1.0f);
  for (int i = 0; i < 49; ++i) world.Step(0.02f);
  EXPECT_TRUE(ref);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  GameObject* o = world.CreateGameObject("o");
  Recorder* r = Make("a", o);
  world.Step(0.02f);
  world.Destroy(r);
  world.Step(0.02f);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Count("a.OnDestroy"), 1);
  EXPECT_EQ(world.Find("o"), o);
}

}  // namespace
