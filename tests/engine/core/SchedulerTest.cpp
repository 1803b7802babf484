/*
 * Drives delayed calls, repeating calls and coroutines with hand-made frames, so that each event
 * falls in a known step, and then checks the random ranges. Caller notes what ran and when, and
 * the fixture's Run moves the World on by whole frames. The length given to Step is real time;
 * game time is that length multiplied by timeScale, so at 0 only real-time waits go on.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Caller : Behaviour {
  int fired = 0;
  std::vector<double> times;
  std::vector<std::string> steps;
  void DeathEndEvent() {
    ++fired;
    times.push_back(world().time().time());
  }
  void Greet(int n, float f, bool b, std::string s) { steps.push_back(fmt::format("{} {} {} {}", n, f, b, s)); }

  Routine Inner() {
    steps.push_back("inner-start");
    co_await WaitForSeconds{0.5f};
    steps.push_back("inner-end");
  }
  // Passes through each kind of wait in turn, with a note after each, so the last entry in steps
  // tells where the routine stands.
  Routine Outer() {
    steps.push_back("start");
    co_await NextFrame{};
    steps.push_back("next-frame");
    co_await WaitForSeconds{1.0f};
    steps.push_back("after-1s");
    co_await Inner();
    steps.push_back("after-inner");
    co_await WaitForSecondsRealtime{0.1f};
    steps.push_back("done");
  }
};
// Invoke and Methods::Call find methods by these names. The routines are not listed because they
// are handed to StartCoroutine directly.
ENGINE_METHODS(Caller, ENGINE_METHOD(Caller, DeathEndEvent), ENGINE_METHOD(Caller, Greet));

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { caller = world.CreateGameObject("c")->AddComponent<Caller>(); }
  void Run(float seconds, float dt = 0.02f) {
    // The small margin keeps rounding in the summed t from adding a frame: Run(0.5f) takes 25
    // steps of 0.02, even if the sum ends slightly under 0.5.
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
  }
  World world;
  Caller* caller = nullptr;
};

TEST_F(SchedulerTest, DelayedCallByNameRunsOnScaledTime) {
  caller->Invoke("DeathEndEvent", 2.0f);
  // 99 frames reach 1.98 s, one short of the delay; the single step after it reaches 2.0 s and
  // fires the call.
  Run(1.98f);
  EXPECT_EQ(caller->fired, 0);
  world.Step(0.02f);
  EXPECT_EQ(caller->fired, 1);
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsDelayedCalls) {
  caller->Invoke("DeathEndEvent", 0.5f);
  world.time().timeScale = 0.0f;
  // Five seconds of frames add no game time, so the full 0.5 s is still to wait when the scale
  // returns to 1.
  Run(5.0f);
  EXPECT_EQ(caller->fired, 0);
  world.time().timeScale = 1.0f;
  Run(0.5f);
  EXPECT_EQ(caller->fired, 1);
}

TEST_F(SchedulerTest, DelayedCallsAreCancelledWithTheirObjectOrByName) {
  caller->Invoke("DeathEndEvent", 0.1f);
  EXPECT_TRUE(caller->IsInvoking("DeathEndEvent"));
  caller->CancelInvoke("DeathEndEvent");
  EXPECT_FALSE(caller->IsInvoking("DeathEndEvent"));
  Run(0.2f);
  EXPECT_EQ(caller->fired, 0);

  caller->Invoke("DeathEndEvent", 0.1f);
  int before = caller->fired;
  world.Destroy(&caller->gameObject());
  Run(0.2f);  // must not touch the freed behaviour
  EXPECT_EQ(before, 0);
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirRhythm) {
  caller->InvokeRepeating("DeathEndEvent", 1.0f, 0.5f);
  // Calls fall at 1.0, 1.5 and 2.0 s; the last is due in the final frame and counts, which makes
  // three.
  Run(2.0f);
  ASSERT_EQ(caller->fired, 3);
  EXPECT_NEAR(caller->times[0], 1.0, 1e-6);
  EXPECT_NEAR(caller->times[2], 2.0, 1e-6);
}

TEST_F(SchedulerTest, UnknownMethodNamesFailLoudly) {
  try {
    // The name is misspelt on purpose. The error must come now, not a second later when the call
    // would be due.
    caller->Invoke("DeathEndEvnet", 1.0f);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("DeathEndEvnet"), std::string::npos);
  }
  EXPECT_THROW(Methods::Call(*caller, "Nope"), std::runtime_error);
}

TEST_F(SchedulerTest, NamedMethodsTakeParsedArguments) {
  const MethodInfo* info = Methods::Find(*caller, "Greet");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> words{"3", "0.5", "true", "卵"};
  // The words are converted by Greet's own parameter types; a word that does not convert, or too
  // few words, throws before anything is called.
  Methods::Call(*caller, "Greet", Methods::ParseArgs(*info, words));
  EXPECT_EQ(caller->steps.back(), "3 0.5 true 卵");
  std::vector<std::string> bad{"x", "0.5", "true", "s"};
  EXPECT_THROW(Methods::ParseArgs(*info, bad), std::runtime_error);
  std::vector<std::string> few{"1"};
  EXPECT_THROW(Methods::ParseArgs(*info, few), std::runtime_error);
}

TEST_F(SchedulerTest, RoutinesWaitForFramesGameTimeInnerRoutinesAndRealTime) {
  // StartCoroutine runs the routine up to its first wait, so "start" is noted before any Step.
  caller->StartCoroutine(caller->Outer());
  EXPECT_EQ(caller->steps, std::vector<std::string>{"start"});
  world.Step(0.02f);
  EXPECT_EQ(caller->steps.back(), "next-frame");
  // The 1 s wait began at 0.02 s and ends at 1.02 s. These 49 frames reach 1.00 s, and the next
  // step ends the wait and enters Inner in the same frame.
  Run(0.98f);
  EXPECT_EQ(caller->steps.back(), "next-frame");
  world.Step(0.02f);
  EXPECT_EQ(caller->steps, (std::vector<std::string>{"start", "next-frame", "after-1s", "inner-start"}));
  world.time().timeScale = 0.0f;
  Run(1.0f);
  EXPECT_EQ(caller->steps.back(), "inner-start") << "game-time waits stand still at time scale 0";
  world.time().timeScale = 1.0f;
  Run(0.5f);
  EXPECT_EQ(caller->steps.back(), "after-inner");
  world.time().timeScale = 0.0f;
  // Six frames give 0.12 s of real time, enough for the 0.1 s wait although game time stands
  // still.
  Run(0.12f);
  EXPECT_EQ(caller->steps.back(), "done") << "real-time waits run while paused";
}

TEST_F(SchedulerTest, RoutinesStopWhenTheirObjectIsSwitchedOffOrDestroyed) {
  caller->StartCoroutine(caller->Outer());
  caller->gameObject().SetActive(false);
  Run(0.1f);
  caller->gameObject().SetActive(true);
  // Two seconds would carry a living routine past its 1 s wait; switching the object on again does
  // not resume it, so "start" stays alone.
  Run(2.0f);
  EXPECT_EQ(caller->steps, std::vector<std::string>{"start"});
  caller->StartCoroutine(caller->Outer());
  // After this the caller may be freed, so nothing is read from it; the frames only have to pass
  // without resuming the routine.
  world.Destroy(&caller->gameObject());
  Run(0.1f);
}

TEST(RandomTest, RangeEndsFollowTheGameRules) {
  Random r(42);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7) << "integer ranges exclude the upper bound";
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    const float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives the first argument instead of failing.
  EXPECT_EQ(r.Range(5, 2), 5);
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "a seed gives one sequence";
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random r(1);
  // Both start outside 0 to 1, so the first draw replaces them.
  float hi = -1, lo = 2;
  // Each end zone is 0.0001 wide, so 200000 even draws should land in it about 20 times. The seed
  // is fixed, so the outcome does not vary between runs.
  for (int i = 0; i < 200000; ++i) {
    const float v = r.value();
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  }
  EXPECT_GT(hi, 0.9999f);
  EXPECT_LT(lo, 0.0001f);
  EXPECT_LE(hi, 1.0f);
}

}  // namespace
