// Objects changed in the middle of a frame: what a behaviour does to the object graph from its own
// Update (or OnDestroy, or a message) must leave a graph that is whole after the frame. The
// sanitizer build turns any freed object still reachable into a failure.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Methods.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Runs `action` once, in its first Update.
struct Hook : Behaviour {
  std::function<void()> action;
  void Update() override {
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

// Counts its calls; the counts live outside, so they can be read after the object is gone.
struct Counter : Behaviour {
  std::shared_ptr<int> updates = std::make_shared<int>(0);
  std::shared_ptr<int> hits = std::make_shared<int>(0);
  std::function<void()> onHit;
  std::function<void()> onDestroy;
  void Update() override { ++*updates; }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
  void Hit() {
    ++*hits;
    if (onHit) onHit();
  }
};
ENGINE_METHODS(Counter, ENGINE_METHOD(Counter, Hit));

std::vector<std::string> Names(const World& w) {
  std::vector<std::string> out;
  for (GameObject* o : w.AllObjects()) out.push_back(o->Path());
  return out;
}

struct MidFrameCase {
  std::string name;
  // Builds the scene; returns what runs in the middle of the first frame.
  std::function<std::function<void()>(World&)> arrange;
  // The object paths alive after the frame (and after a few more, for delayed work).
  std::vector<std::string> after;
  // Further checks on the graph after the frames.
  std::function<void(World&)> check = [](World&) {};
};

void PrintTo(const MidFrameCase& c, std::ostream* os) { *os << c.name; }

class MidFrameChangesTest : public ::testing::TestWithParam<MidFrameCase> {};

TEST_P(MidFrameChangesTest, LeavesAWholeGraphAfterTheFrame) {
  const MidFrameCase& c = GetParam();
  World world;
  std::function<void()> during = c.arrange(world);
  world.CreateGameObject("Driver")->AddComponent<Hook>()->action = during;
  for (int i = 0; i < 4; ++i) world.Step(0.5f);
  auto names = Names(world);
  names.erase(std::remove(names.begin(), names.end(), "Driver"), names.end());
  EXPECT_EQ(names, c.after);
  c.check(world);
  // Every object left is whole: its hierarchy and components can be walked.
  for (GameObject* o : world.AllObjects()) {
    EXPECT_TRUE(o->activeInHierarchy()) << o->Path();
    for (Transform* child : o->transform().children()) EXPECT_EQ(child->parent(), &o->transform());
    for (const auto& comp : o->components()) EXPECT_TRUE(comp->IsAlive()) << o->Path();
  }
}

// A count read after the frame, when the component that kept it may be gone.
std::shared_ptr<int> g_watched;

// "Soldier" with two receivers of "Hit"; the second one's calls are watched. Returns the first.
Counter* TwoReceivers(World& w) {
  GameObject* o = w.CreateGameObject("Soldier");
  auto* first = o->AddComponent<Counter>();
  g_watched = o->AddComponent<Counter>()->hits;
  return first;
}

const MidFrameCase kCases[] = {
    {"AddAfterDestroy",
     [](World& w) {
       GameObject* o = w.CreateGameObject("Enemy");
       return std::function<void()>([&w, o] {
         w.Destroy(o);
         auto* late = o->AddComponent<Counter>();
         ASSERT_NE(late, nullptr);
         g_watched = late->updates;
       });
     },
     {},
     [](World&) { EXPECT_EQ(*g_watched, 0) << "a component added to a destroyed object never runs"; }},
    {"DelayedDestroyAfterDestroy",
     [](World& w) {
       GameObject* o = w.CreateGameObject("Block");
       w.CreateGameObject("Keep");
       return std::function<void()>([&w, o] {
         w.Destroy(o);
         w.Destroy(o, 1.0f);
       });
     },
     {"Keep"}},
    {"CreateUnderADestroyedParent",
     [](World& w) {
       GameObject* enemy = w.CreateGameObject("Enemy");
       return std::function<void()>([&w, enemy] {
         w.Destroy(enemy);
         GameObject* fx = w.CreateGameObject("HitEffect", &enemy->transform());
         EXPECT_EQ(fx->transform().parent(), nullptr) << "refused: it stays at the root";
       });
     },
     {"HitEffect"}},
    {"ReparentUnderADestroyedParent",
     [](World& w) {
       GameObject* enemy = w.CreateGameObject("Enemy");
       GameObject* holder = w.CreateGameObject("Holder");
       GameObject* fx = w.CreateGameObject("Effect", &holder->transform());
       return std::function<void()>([&w, enemy, fx] {
         w.Destroy(enemy);
         fx->transform().SetParent(&enemy->transform());
       });
     },
     {"Holder", "Holder/Effect"}},
    {"InstantiateInOnDestroy",
     [](World& w) {
       w.RegisterTemplate("Fragment", [](World& tw) { return tw.CreateGameObject("Fragment"); });
       GameObject* egg = w.CreateGameObject("Egg");
       // Far more new objects than the World held: its storage moves while the removal walks it;
       // and a component on the dying egg, which moves the egg's own list.
       egg->AddComponent<Counter>()->onDestroy = [&w, egg] {
         for (int i = 0; i < 64; ++i) w.Instantiate("Fragment");
         egg->AddComponent<Counter>();
       };
       return std::function<void()>([&w, egg] { w.Destroy(egg); });
     },
     std::vector<std::string>(64, "Fragment")},
    {"DestroyTheNextReceiverInsideSendMessage",
     [](World& w) {
       Counter* first = TwoReceivers(w);
       GameObject* o = &first->gameObject();
       first->onHit = [&w, o] { w.Destroy(o->GetComponents<Counter>()[1]); };
       return std::function<void()>([o] { EXPECT_TRUE(o->SendMessage("Hit")); });
     },
     {"Soldier"},
     [](World& w) {
       EXPECT_EQ(*g_watched, 0) << "the destroyed receiver is not called";
       EXPECT_EQ(w.Find("Soldier")->GetComponents<Counter>().size(), 1u);
     }},
    {"DestroyTheObjectInsideSendMessage",
     [](World& w) {
       Counter* first = TwoReceivers(w);
       GameObject* o = &first->gameObject();
       first->onHit = [&w, o] { w.Destroy(o); };
       w.CreateGameObject("Keep");
       return std::function<void()>([o] { o->SendMessage("Hit"); });
     },
     {"Keep"},
     [](World&) { EXPECT_EQ(*g_watched, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, MidFrameChangesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(MidFrameRemoval, ALongDestroyChainIsToldAndFinishedNextFrame) {
  World world;
  std::vector<GameObject*> chain;
  for (int i = 0; i < 20; ++i) chain.push_back(world.CreateGameObject("Link" + std::to_string(i)));
  for (int i = 0; i + 1 < 20; ++i)
    chain[i]->AddComponent<Counter>()->onDestroy = [&world, next = chain[i + 1]] { world.Destroy(next); };
  world.Destroy(chain[0]);
  testing::internal::CaptureStderr();
  world.Step(0.02f);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("16 rounds"), std::string::npos) << err;
  EXPECT_FALSE(world.AllObjects().empty()) << "the tail of the chain waits for the next frame";
  world.Step(0.02f);
  EXPECT_TRUE(world.AllObjects().empty());
}

// --- Two Worlds ---------------------------------------------------------------------------------

struct Timer : Behaviour {
  std::shared_ptr<double> firedAt = std::make_shared<double>(-1.0);
  void Start() override { StartCoroutine(Run()); }
  Routine Run() {
    co_await WaitForSeconds{1.0f};
    co_await NextFrame{};
    *firedAt = world().time().scaledTime;
  }
};

class TwoWorldsTest : public ::testing::TestWithParam<bool> {};

// Each World's routine is timed by its own clock, and either World may go first.
TEST_P(TwoWorldsTest, RoutinesRunOnTheirOwnClockAndEitherWorldMayGoFirst) {
  const bool firstGoesFirst = GetParam();
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  auto fa = a->CreateGameObject("A")->AddComponent<Timer>()->firedAt;
  auto fb = b->CreateGameObject("B")->AddComponent<Timer>()->firedAt;
  // A runs at 0.1 s a frame, B at 0.25 s. Each routine starts in its World's first frame and
  // ends one frame after its 1 s wait, on its own clock.
  for (int i = 0; i < 7; ++i) {
    a->Step(0.1f);
    b->Step(0.25f);
  }
  EXPECT_LT(*fa, 0.0) << "A has run only 0.7 s";
  EXPECT_NEAR(*fb, 1.5, 1e-5);
  (firstGoesFirst ? a : b).reset();
  World& left = firstGoesFirst ? *b : *a;
  for (int i = 0; i < 12; ++i) left.Step(0.1f);
  if (firstGoesFirst) {
    EXPECT_EQ(left.AllObjects().size(), 1u);
  } else {
    EXPECT_NEAR(*fa, 1.2, 1e-5);
    EXPECT_EQ(left.AllObjects().front()->name, "A");
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoWorldsTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "FirstCreatedGoesFirst" : "LastCreatedGoesFirst";
});

}  // namespace
