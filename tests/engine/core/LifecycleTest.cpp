#include <gtest/gtest.h>

#include <functional>
#include <random>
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

// The end of the frame removes what was destroyed in creation order, whatever the order of the
// Destroy calls: objects first (a component destroyed before its object goes with the object),
// then components destroyed on objects that stay; the others keep running and stay found.
TEST_F(LifecycleTest, RemovalGoesInCreationOrderWhateverTheOrderOfDestroy) {
  world.time().timeScale = 0.0f;  // Updates only
  Make("a");
  GameObject* b = world.CreateGameObject("b");
  Make("b", b);
  Recorder* b2 = Make("b2", b);
  GameObject* c = &Make("c")->gameObject();
  GameObject* d = world.CreateGameObject("d");
  Recorder* dOwn = Make("d", d);
  Make("dChild", world.CreateGameObject("dChild", &d->transform()));
  GameObject* e = &Make("e")->gameObject();
  Make("f");
  world.Step(0.01f);
  world.Destroy(e);
  world.Destroy(b2);
  world.Destroy(dOwn);
  world.Destroy(d);
  world.Destroy(c);
  log.clear();
  world.Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "f.Update", "a.Late", "b.Late", "f.Late",
                                           "c.OnDisable", "c.OnDestroy", "d.OnDestroy", "dChild.OnDisable",
                                           "dChild.OnDestroy", "e.OnDisable", "e.OnDestroy", "b2.OnDestroy"}));
  log.clear();
  world.Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "f.Update", "a.Late", "b.Late", "f.Late"}));
  std::vector<std::string> names;
  for (GameObject* o : world.AllObjects()) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "f"}));
  ASSERT_EQ(b->GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(b->GetComponent<Recorder>()->id, "b");
}

// What an OnDestroy destroys goes in a round of its own in the same frame: an object, a component
// of an object that stays, the component and then the object of another; what it creates stays.
TEST_F(LifecycleTest, WhatOnDestroyDestroysGoesInTheSameFrame) {
  struct Dying : Recorder {
    std::function<void()> then;
    void OnDestroy() override {
      Recorder::OnDestroy();
      if (then) then();
    }
  };
  world.time().timeScale = 0.0f;
  auto* first = world.CreateGameObject("first")->AddComponent<Dying>();
  first->id = "first";
  GameObject* stays = world.CreateGameObject("stays");
  Make("stays", stays);
  Recorder* staysExtra = Make("staysExtra", stays);
  GameObject* next = world.CreateGameObject("next");
  Make("next", next);
  GameObject* last = world.CreateGameObject("last");
  Recorder* lastOwn = Make("last", last);
  world.Step(0.01f);
  first->then = [&] {
    world.Destroy(lastOwn);
    world.Destroy(last);
    world.Destroy(staysExtra);
    world.Destroy(next);
    World::BuildBatch batch(world);
    Make("born");
  };
  log.clear();
  world.Destroy(&first->gameObject());
  world.Step(0.01f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"stays.Update", "staysExtra.Update", "next.Update", "last.Update", "stays.Late",
                                      "staysExtra.Late", "next.Late", "last.Late", "first.OnDisable", "first.OnDestroy",
                                      "last.OnDisable", "staysExtra.OnDisable", "born.Awake", "born.OnEnable",
                                      "next.OnDisable", "next.OnDestroy", "last.OnDestroy", "staysExtra.OnDestroy"}));
  log.clear();
  world.Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"born.Start", "stays.Update", "born.Update", "stays.Late", "born.Late"}));
  std::vector<std::string> names;
  for (GameObject* o : world.AllObjects()) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"stays", "born"}));
  EXPECT_EQ(stays->GetComponents<Recorder>().size(), 1u);
}

// Runs `action` in its Update (after logging it), to switch others mid-frame.
struct Switcher : Recorder {
  std::function<void()> action;
  void Update() override {
    Recorder::Update();
    if (action) action();
  }
};

TEST_F(LifecycleTest, BehavioursSwitchedDuringUpdateGetOrLoseTheirCallsAtOnceInCreationOrder) {
  world.time().timeScale = 0.0f;  // Updates only, no fixed steps
  Recorder* a = Make("a");
  auto* s = world.CreateGameObject("s")->AddComponent<Switcher>();
  s->id = "s";
  Recorder* c = Make("c");
  GameObject* dObject = world.CreateGameObject("d");
  Make("d", dObject);
  world.Step(0.01f);
  // a, c and d, all started, sit out a few frames switched off.
  a->SetEnabled(false);
  c->SetEnabled(false);
  dObject->SetActive(false);
  world.Step(0.01f);
  world.Step(0.01f);

  // Switched on ahead of the walk (c, d): called in this walk; behind it (a): from the next walk.
  s->action = [&] {
    a->SetEnabled(true);
    c->SetEnabled(true);
    dObject->SetActive(true);
  };
  log.clear();
  world.Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"s.Update", "a.OnEnable", "c.OnEnable", "d.OnEnable", "c.Update", "d.Update",
                                           "a.Late", "s.Late", "c.Late", "d.Late"}));

  // Switched off ahead of the walk: no call at once, and none in the rest of the frame.
  s->action = [&] {
    c->SetEnabled(false);
    dObject->SetActive(false);
  };
  log.clear();
  world.Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "s.Update", "c.OnDisable", "d.OnDisable", "a.Late", "s.Late"}));

  // Off and on again in one call; moved under a switched-off parent; destroyed; a new one made.
  s->action = nullptr;
  GameObject* off = world.CreateGameObject("off");
  off->SetActive(false);
  c->SetEnabled(true);
  dObject->SetActive(true);
  world.Step(0.01f);
  s->action = [&] {
    c->SetEnabled(false);
    c->SetEnabled(true);
    dObject->transform().SetParent(&off->transform());
    world.Destroy(&a->gameObject());
    {
      World::BuildBatch batch(world);
      Make("e");
    }
    s->action = nullptr;
  };
  log.clear();
  world.Step(0.01f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Update", "s.Update", "c.OnDisable", "c.OnEnable", "d.OnDisable", "e.Awake",
                                      "e.OnEnable", "c.Update", "s.Late", "c.Late", "a.OnDisable", "a.OnDestroy"}));
  // Back under an active parent, between frames.
  log.clear();
  dObject->transform().SetParent(nullptr);
  world.Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"d.OnEnable", "e.Start", "s.Update", "c.Update", "d.Update", "e.Update",
                                           "s.Late", "c.Late", "d.Late", "e.Late"}));
}

// Behaviours switch each other on and off, move, destroy and create each other at random in
// their Updates; every walk must call exactly those that are running when their turn comes, and
// every one ready to start by the next frame must have started.
struct Walker;
struct WalkCheck {
  std::vector<Ref<Walker>> all;  // creation order
  int last = -1;                 // index of the last one called in this walk
  std::mt19937 random{7};
  World* world = nullptr;
  int calls = 0;
  bool Running(size_t i) const;
  void CheckNoneRunningBetween(int from, int to) const;
  void Called(Walker& w);
  void NewWalker();
  void CheckAllReadyStarted() const;
};
// Made first, never switched: its Update opens every walk, right after the frame's starts.
struct WalkHead : Behaviour {
  WalkCheck* check = nullptr;
  void Update() override { check->CheckAllReadyStarted(); }
};
struct Walker : Behaviour {
  WalkCheck* check = nullptr;
  int index = 0;
  bool started = false;
  void Start() override { started = true; }
  void Update() override { check->Called(*this); }
};
bool WalkCheck::Running(size_t i) const {
  const Walker* w = all[i].get();
  return w && w->started && w->isActiveAndEnabled();
}
void WalkCheck::CheckNoneRunningBetween(int from, int to) const {
  for (int k = from + 1; k < to; ++k) EXPECT_FALSE(Running(k)) << "walker " << k << " was passed over while running";
}
void WalkCheck::Called(Walker& w) {
  ++calls;
  EXPECT_GT(w.index, last) << "out of creation order";
  EXPECT_TRUE(Running(w.index));
  CheckNoneRunningBetween(last, w.index);
  last = w.index;
  std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
  std::uniform_int_distribution<int> what(0, 19);
  for (int n = 0; n < 2; ++n) {
    Walker* t = all[pick(random)].get();
    if (!t) continue;
    switch (what(random)) {
      case 0:
      case 1:
      case 2:
      case 3:
        t->SetEnabled(!t->enabled());
        break;
      case 4:
      case 5:
      case 6:
        t->gameObject().SetActive(!t->gameObject().activeSelf());
        break;
      case 7:
      case 8: {
        Walker* p = all[pick(random)].get();
        t->transform().SetParent(p && p != t ? &p->transform() : nullptr);
        break;
      }
      case 9:
        if (all.size() < 200) world->Destroy(&t->gameObject());
        break;
      case 10:
        if (all.size() < 200) NewWalker();
        break;
      default:
        break;
    }
  }
}
void WalkCheck::CheckAllReadyStarted() const {
  for (size_t i = 0; i < all.size(); ++i) {
    if (const Walker* w = all[i].get(); w && w->isActiveAndEnabled()) {
      EXPECT_TRUE(w->started) << "walker " << i << " was ready but not started";
    }
  }
}
void WalkCheck::NewWalker() {
  auto* w = world->CreateGameObject("w")->AddComponent<Walker>();
  w->check = this;
  w->index = static_cast<int>(all.size());
  all.emplace_back(w);
}

TEST(BehaviourWalkTest, EveryWalkCallsExactlyTheRunningOnesInCreationOrder) {
  World world;
  WalkCheck check;
  check.world = &world;
  world.CreateGameObject("head")->AddComponent<WalkHead>()->check = &check;
  for (int i = 0; i < 60; ++i) check.NewWalker();
  for (int frame = 0; frame < 200; ++frame) {
    check.last = -1;
    const int existing = static_cast<int>(check.all.size());
    world.Step(0.01f);  // one Update walk, no fixed step
    check.CheckNoneRunningBetween(check.last, existing);
  }
  EXPECT_GT(check.calls, 1000) << "the walkers mostly sat still: the check checked little";
}

}  // namespace
