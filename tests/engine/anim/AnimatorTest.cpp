/*
 * Steps small worlds by hand and checks which state an Animator is in, how far its clip has played
 * and what it reported on the way. Relays on the states and a receiver of clip events write lines
 * into one shared log, reached through a global pointer that the fixture sets for the length of
 * each test; the order of those lines is what many checks compare. Parameters and Play calls are
 * given between steps and take effect in the next step. Tests use either the fighter controller
 * built here or a small one of their own, and those that loop over cases make a new world per case
 * and clear the log where they read it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateRelay.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Relays are created from their type alone, so they cannot be handed a log; they find it here. The
// pointer does not own the vector.
std::vector<std::string>* g_log = nullptr;

// Without a current log the line is dropped, so objects that outlive a test's body can still
// report without harm.
void Log(std::string line) {
  if (g_log) g_log->push_back(std::move(line));
}

// Hears the animator's state changes, as a character's relay would.
struct RecordingRelay : StateRelay {
  void OnStateEnter(Animator&, const AnimatorStateInfo& info) override { Log("enter " + info.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& info) override {
    Log("exit " + info.name);
    // Keeps a copy, because the tests look at the clip's length and time after the animator has
    // moved on to another state.
    lastExit = info;
  }
  AnimatorStateInfo lastExit;
};

// The receiver of clip events.
struct EventReceiver : Behaviour {
  void Hit() { Log("Hit"); }
  void Step(int foot) { Log("Step " + std::to_string(foot)); }
  void FootA() { Log("A"); }
  void FootB() { Log("B"); }
  void IdleStart() { Log("IdleStart"); }
  // Called by a clip event, so it switches the animator off in the middle of that animator's own
  // update.
  void DisableAnimator() { gameObject().GetComponent<Animator>()->SetEnabled(false); }
};
// Clip events name their method as a string and this list pairs the names with the members, so a
// method added for an event needs an entry here.
ENGINE_METHODS(EventReceiver, ENGINE_METHOD(EventReceiver, Hit), ENGINE_METHOD(EventReceiver, Step),
               ENGINE_METHOD(EventReceiver, FootA), ENGINE_METHOD(EventReceiver, FootB),
               ENGINE_METHOD(EventReceiver, IdleStart), ENGINE_METHOD(EventReceiver, DisableAnimator));

// A small fighter: idle, an attack on a trigger at a speed parameter, a walk on a bool, a
// stagger on a float, death from any state.
std::shared_ptr<AnimatorController> FighterController() {
  // Gives a new controller on each call. Idle is added first and is the state an animator starts
  // in. Parameters must be declared with the right kind, since conditions and speeds that refer to
  // them are checked when the controller is assigned.
  auto c = std::make_shared<AnimatorController>("Fighter");
  c->Trigger("AtkTrg").Trigger("DeathTrg").Trigger("HitTrg").Bool("Moving").Float("AtkSpeed", 1.0f).Float("Input Z");
  c->AddState("Idle", 1.0f, true).Relay<RecordingRelay>();
  // The state's own speed is multiplied by AtkSpeed, and the event's time is a fraction of the
  // clip, so Hit moves along with the speed.
  c->AddState("Attack1", 1.0f).Speed(1.0f, "AtkSpeed").Event(0.5f, "Hit").Relay<RecordingRelay>();
  c->AddState("Walk", 0.8f, true).Relay<RecordingRelay>();
  c->AddState("Run", 0.6f, true).Relay<RecordingRelay>();
  c->AddState("Death", 2.0f).Relay<RecordingRelay>();
  c->AddTransition("Idle", "Attack1").When("AtkTrg");
  // Has no condition: reaching the end of the clip is what triggers it.
  c->AddTransition("Attack1", "Idle").ExitTime(1.0f);
  c->AddTransition("Idle", "Walk").When("Moving");
  c->AddTransition("Walk", "Idle").When("Moving", ConditionMode::IfNot);
  // Both comparisons with 3 are strict, so at exactly 3 a walker goes on walking and a runner goes
  // on running.
  c->AddTransition("Walk", "Run").When("Input Z", ConditionMode::Greater, 3.0f);
  c->AddTransition("Run", "Walk").When("Input Z", ConditionMode::Less, 3.0f);
  c->AddAnyStateTransition("Death").When("DeathTrg");
  return c;
}

// Holds one world, one fighter and the log. Tests that need several independent animators build
// local worlds instead and share just the log.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  // The log is destroyed before the world, because members go in reverse order of declaration.
  // Clearing the pointer first keeps a relay from writing into a dead vector while the world is
  // torn down.
  void TearDown() override { g_log = nullptr; }

  // Adds the event receiver to the same object before the animator, since clip events call methods
  // on it. The batch ends on return, before the first step.
  Animator* Make(std::shared_ptr<AnimatorController> c) {
    World::BuildBatch batch(world);
    object = world.CreateGameObject("Fighter");
    object->AddComponent<EventReceiver>();
    return object->AddComponent<Animator>(std::move(c));
  }
  // At the default step a one-second clip at normal speed takes 20 frames.
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // During a blend this is still the state being left; the new one is named here once the blend
  // has ended.
  std::string State(const Animator& a) const { return a.GetCurrentAnimatorStateInfo(0).name; }

  World world;
  GameObject* object = nullptr;
  std::vector<std::string> log;
};

TEST_F(AnimatorTest, RelaysHearEnterAndExitOncePerStateVisit) {
  Animator* a = Make(FighterController());
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"}));
  a->SetTrigger("AtkTrg");
  Frames(1);
  EXPECT_EQ(State(*a), "Attack1");
  // The attack ends on its 20th frame, counting the one that entered it; the rest of the 30 are
  // spent in idle, where no trigger is left to start another.
  Frames(30);  // the one-second attack ends and goes back to idle
  EXPECT_EQ(
      log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Attack1", "Hit", "exit Attack1", "enter Idle"}));
  // Relays come in the order their states were added, so index 1 belongs to Attack1.
  auto* relay = a->GetRelays<RecordingRelay>()[1];
  EXPECT_EQ(relay->lastExit.name, "Attack1");
  EXPECT_TRUE(relay->lastExit.IsName("Base Layer.Attack1"));
  EXPECT_EQ(relay->lastExit.shortNameHash, StringToHash("Attack1"));
  EXPECT_EQ(relay->lastExit.fullPathHash, StringToHash("Base Layer.Attack1"));
  EXPECT_FLOAT_EQ(relay->lastExit.length, 1.0f);
  // The exit is reported with the time at the clip's end, not with time carried beyond it.
  EXPECT_NEAR(relay->lastExit.normalizedTime, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeEndsTheClipOnTheFrameItsLengthIsReached) {
  Animator* a = Make(FighterController());
  Frames(1, 0.02f);
  a->SetTrigger("AtkTrg");
  Frames(1, 0.02f);  // enters the attack; this frame's time already plays in it
  // The entering frame and these 48 make 49 * 0.02 = 0.98 s, one frame short of the end.
  Frames(48, 0.02f);
  EXPECT_EQ(State(*a), "Attack1");
  // The 50th frame reaches one second. Fifty steps of 0.02f need not add up to exactly 1 in
  // floating point, yet the clip has to end here and not a frame later.
  Frames(1, 0.02f);
  EXPECT_EQ(State(*a), "Idle");
}

// One row of the transition table. Three frames pass after before and three more after act, then
// the state's name is compared.
struct TransitionCase {
  const char* name;
  std::function<void(Animator&)> before;  // puts the animator where the case starts
  std::function<void(Animator&)> act;
  const char* expected;
};

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
  const std::vector<TransitionCase> cases = {
      {"trigger", [](Animator&) {}, [](Animator& a) { a.SetTrigger("AtkTrg"); }, "Attack1"},
      {"trigger reset before use", [](Animator&) {},
       [](Animator& a) {
         // Set and reset between two frames, so no update ever sees the trigger.
         a.SetTrigger("AtkTrg");
         a.ResetTrigger("AtkTrg");
       },
       "Idle"},
      {"bool true", [](Animator&) {}, [](Animator& a) { a.SetBool("Moving", true); }, "Walk"},
      {"bool back to false", [](Animator& a) { a.SetBool("Moving", true); },
       [](Animator& a) { a.SetBool("Moving", false); }, "Idle"},
      {"float above", [](Animator& a) { a.SetBool("Moving", true); }, [](Animator& a) { a.SetFloat("Input Z", 3.5f); },
       "Run"},
      {"float not above", [](Animator& a) { a.SetBool("Moving", true); },
       [](Animator& a) { a.SetFloat("Input Z", 3.0f); }, "Walk"},
      {"float below",
       [](Animator& a) {
         // Gets to Run by way of Walk, since no transition leads there from Idle directly; the
         // three frames after this leave time for both steps.
         a.SetBool("Moving", true);
         a.SetFloat("Input Z", 4.0f);
       },
       [](Animator& a) { a.SetFloat("Input Z", 1.0f); }, "Walk"},
      {"any state from idle", [](Animator&) {}, [](Animator& a) { a.SetTrigger("DeathTrg"); }, "Death"},
      {"any state from a run",
       [](Animator& a) {
         a.SetBool("Moving", true);
         a.SetFloat("Input Z", 4.0f);
       },
       [](Animator& a) { a.SetTrigger("DeathTrg"); }, "Death"},
      {"trigger with no transition here stays set", [](Animator& a) { a.SetBool("Moving", true); },
       [](Animator& a) { a.SetTrigger("AtkTrg"); }, "Walk"},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps triggers and states of one case from leaking into the next.
    World w;
    GameObject* o = w.CreateGameObject("Fighter");
    o->AddComponent<EventReceiver>();
    Animator* a = o->AddComponent<Animator>(FighterController());
    // Lets the animator enter Idle before the case touches its parameters.
    w.Step(0.05f);
    c.before(*a);
    for (int i = 0; i < 3; ++i) w.Step(0.05f);
    c.act(*a);
    for (int i = 0; i < 3; ++i) w.Step(0.05f);
    EXPECT_EQ(State(*a), c.expected);
  }
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndKeptUntilOneUsesIt) {
  Animator* a = Make(FighterController());
  Frames(1);
  a->SetTrigger("AtkTrg");
  Frames(1);
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // 25 frames are 1.25 s, enough for the one-second attack to finish. A trigger that was not used
  // up would have started a second attack by now.
  Frames(25);  // back in idle after the attack: the trigger was used up
  EXPECT_EQ(State(*a), "Idle");
  Frames(5);
  EXPECT_EQ(State(*a), "Idle");

  // Set while walking, where nothing uses it: it fires once the character is idle again.
  a->SetBool("Moving", true);
  Frames(1);
  a->SetTrigger("AtkTrg");
  Frames(3);
  EXPECT_EQ(State(*a), "Walk");
  a->SetBool("Moving", false);
  // Two frames leave room for both steps, from walk to idle and from idle to the attack with the
  // trigger that was kept.
  Frames(2);
  EXPECT_EQ(State(*a), "Attack1");
}

TEST_F(AnimatorTest, AnyStateTransitionSkipsItsOwnTargetUnlessAllowed) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "to self allowed" : "to self not allowed");
    auto c = std::make_shared<AnimatorController>("Hits");
    c->Trigger("HitTrg");
    // Idle gets no relay, so the log holds nothing but the visits to Damage.
    c->AddState("Idle", 1.0f, true);
    c->AddState("Damage", 1.0f).Relay<RecordingRelay>();
    c->AddAnyStateTransition("Damage").When("HitTrg").ToSelf(toSelf);
    log.clear();
    World w;
    GameObject* o = w.CreateGameObject("Target");
    auto* a = o->AddComponent<Animator>(c);
    w.Step(0.05f);
    a->SetTrigger("HitTrg");
    w.Step(0.05f);
    for (int i = 0; i < 4; ++i) w.Step(0.05f);
    a->SetTrigger("HitTrg");
    w.Step(0.05f);
    if (toSelf) {
      EXPECT_EQ(log, (std::vector<std::string>{"enter Damage", "exit Damage", "enter Damage"}));
      // The second hit started the clip afresh, so only the latest frame has played: 0.05 of a
      // one-second clip.
      EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4f);
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"enter Damage"}));
      // The second hit changed nothing and the clip ran on: one frame, four more and the last make
      // 6 * 0.05 = 0.3.
      EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
    }
  }
}

TEST_F(AnimatorTest, ClipEventTimeFollowsTheSpeedParameter) {
  for (float atkSpeed : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(atkSpeed);
    log.clear();
    World w;
    GameObject* o = w.CreateGameObject("Hero");
    o->AddComponent<EventReceiver>();
    auto* a = o->AddComponent<Animator>(FighterController());
    a->SetFloat("AtkSpeed", atkSpeed);
    // Asked for before the first step, so the attack is already playing in the first frame and
    // frames can be counted from zero.
    a->Play("Attack1");
    // The event sits half-way through a one-second clip: 0.5 s at speed 1, 0.25 s at speed 2.
    const int frames = static_cast<int>(0.5f / atkSpeed / 0.05f + 0.5f);
    // Stops one frame short of the event. The count is 10 at speed 1, 5 at speed 2 and 20 at speed
    // 0.5; adding 0.5 before the cast rounds to the nearest frame.
    for (int i = 0; i < frames - 1; ++i) w.Step(0.05f);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "Hit") == log.end());
    w.Step(0.05f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hit"), 1);
  }
}

TEST_F(AnimatorTest, AnimatorSpeedAndTimeScaleScaleTheClip) {
  Animator* a = Make(FighterController());
  a->speed = 0.5f;
  Frames(4);
  // Four frames of 0.05 s at half speed: 0.1 of the one-second idle.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
  world.time().timeScale = 0.0f;
  a->SetTrigger("AtkTrg");
  Frames(10);
  EXPECT_EQ(State(*a), "Idle");  // standing still: no time, no transition
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
  world.time().timeScale = 1.0f;
  // The trigger set while time stood still was kept, and the first frame with time in it acts on
  // it.
  Frames(1);
  EXPECT_EQ(State(*a), "Attack1");
}

TEST_F(AnimatorTest, LongFrameFiresEveryPassedEventInOrderAndCarriesIntoTheNextState) {
  auto c = std::make_shared<AnimatorController>("Steps");
  c->Trigger("AtkTrg");
  // The events are added out of order on purpose: they must fire by their time in the clip, A at
  // 0.05 s and B at 0.15 s.
  c->AddState("Run", 0.2f, true).Event(0.75f, "FootB").Event(0.25f, "FootA");
  c->AddState("Strike", 0.1f).Event(0.5f, "Hit").Event(1.0f, "Step", Arg{7});
  c->AddState("Idle", 1.0f, true).Event(0.0f, "IdleStart");
  c->AddTransition("Run", "Strike").When("AtkTrg");
  c->AddTransition("Strike", "Idle").ExitTime(1.0f);
  Animator* a = Make(c);
  // Raises the limit on a frame's length so that the long steps below are not cut short.
  world.time().maximumDeltaTime = 1.0f;
  // Passes the events at 0.25, 0.75 and 1.25 loops; the next B is due at 1.75 and is not reached.
  Frames(1, 0.33f);  // 1.65 loops of the run
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A"}));
  log.clear();
  a->SetTrigger("AtkTrg");
  // The strike takes 0.1 s and its event at the very end still fires before idle starts. No B is
  // heard from the run, which was 0.02 s short of it, because the transition is taken before the
  // frame's time plays.
  Frames(1, 0.3f);  // the whole strike, then 0.2 s of idle
  EXPECT_EQ(log, (std::vector<std::string>{"Hit", "Step 7", "IdleStart"}));
  EXPECT_EQ(State(*a), "Idle");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  log.clear();
  // Idle goes from 0.2 to 1.1, so its event at time 0 fires when the loop wraps at 1.
  Frames(1, 0.9f);  // up to 1.1 loops: the idle's start event comes round again
  EXPECT_EQ(log, (std::vector<std::string>{"IdleStart"}));
}

TEST_F(AnimatorTest, EventsOfAClipThatPlaysOnceFireOnce) {
  auto c = std::make_shared<AnimatorController>("Once");
  c->AddState("Death", 0.5f).Event(0.5f, "Hit");
  Make(c);
  // Three seconds, six times the clip's length. Nothing leads out of the state, so it stays at its
  // end without firing again.
  Frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"Hit"}));
}

TEST_F(AnimatorTest, MissingEventMethodFailsNamingMethodAndState) {
  auto c = std::make_shared<AnimatorController>("Typo");
  c->AddState("Attack1", 0.5f).Event(0.5f, "Atack1Start");
  // Outside the try block: the misspelt name is accepted on assignment, and the error is expected
  // while frames are stepped.
  Make(c);
  try {
    Frames(10);
    FAIL() << "a misspelt event method went unnoticed";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Atack1Start"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Attack1"), std::string::npos) << e.what();
  }
}

TEST_F(AnimatorTest, ControllerFaultsAreCaughtWhenAssigned) {
  auto unknown = std::make_shared<AnimatorController>("Unknown");
  unknown->AddState("Idle", 1.0f);
  unknown->AddState("Attack1", 1.0f);
  // Three faults that the builder lets through: a condition on an undeclared parameter, a
  // transition with neither condition nor exit time, and a speed driven by a bool.
  unknown->AddTransition("Idle", "Attack1").When("AtkTrig");
  auto noCondition = std::make_shared<AnimatorController>("Always");
  noCondition->AddState("Idle", 1.0f);
  noCondition->AddState("Attack1", 1.0f);
  noCondition->AddTransition("Idle", "Attack1");
  auto wrongKind = std::make_shared<AnimatorController>("Kind");
  wrongKind->Bool("AtkSpeed");
  wrongKind->AddState("Attack1", 1.0f).Speed(1.0f, "AtkSpeed");
  for (const auto& c : {unknown, noCondition, wrongKind}) {
    SCOPED_TRACE(c->name());
    GameObject* o = world.CreateGameObject("Bad");
    auto* a = o->AddComponent<Animator>();
    // Assigned to an animator created without a controller, so the exception comes from
    // SetController and not from building the object.
    EXPECT_THROW(a->SetController(c), std::invalid_argument);
  }
  AnimatorController c("Builder");
  c.AddState("Idle", 1.0f);
  // A repeated state name, a clip of zero length and a transition to an unknown state are refused
  // at once by the builder.
  EXPECT_THROW(c.AddState("Idle", 1.0f), std::invalid_argument);
  EXPECT_THROW(c.AddState("Empty", 0.0f), std::invalid_argument);
  EXPECT_THROW(c.AddTransition("Idle", "Nowhere"), std::invalid_argument);
}

TEST_F(AnimatorTest, UnknownParameterIsIgnoredAndPlayOfUnknownStateThrows) {
  Animator* a = Make(FighterController());
  a->SetBool("Jumping", true);
  // A name of the wrong kind is treated like an unknown one: nothing is thrown and the bool stays
  // false.
  a->SetTrigger("Moving");  // a bool, not a trigger
  EXPECT_FALSE(a->GetBool("Jumping"));
  EXPECT_FALSE(a->GetBool("Moving"));
  EXPECT_FALSE(a->HasParameter("Jumping"));
  EXPECT_TRUE(a->HasParameter("Moving"));
  // In contrast to parameters, an unknown state or a layer beyond the single layer 0 is an error.
  EXPECT_THROW(a->Play("Atack1"), std::runtime_error);
  EXPECT_THROW(a->GetCurrentAnimatorStateInfo(1), std::out_of_range);
}

TEST_F(AnimatorTest, PlaySwitchesAtTheNextUpdate) {
  Animator* a = Make(FighterController());
  Frames(1);
  a->Play("Death", 0, 0.25f);
  // Play only records the request; the relays hear the exit and the entry in the next step.
  EXPECT_EQ(State(*a), "Idle");
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Death"}));
  // 0.25 of a two-second clip, plus one frame
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.275f, 1e-4f);
}

// Switching an animator off and on again: by its enabled flag or by its object.
struct SwitchCase {
  const char* name;
  std::function<void(Animator&, bool on)> apply;
};

TEST_F(AnimatorTest, SwitchedOffAndOnKeepsOrResetsTheStateAndMakesNewRelays) {
  const std::vector<SwitchCase> switches = {
      {"enabled flag", [](Animator& a, bool on) { a.SetEnabled(on); }},
      {"object", [](Animator& a, bool on) { a.gameObject().SetActive(on); }},
  };
  for (const SwitchCase& s : switches) {
    for (bool keep : {true, false}) {
      SCOPED_TRACE(std::string(s.name) + (keep ? ", keeping the state" : ", resetting"));
      log.clear();
      World w;
      GameObject* o = w.CreateGameObject("Hero");
      o->AddComponent<EventReceiver>();
      auto* a = o->AddComponent<Animator>(FighterController());
      a->keepAnimatorStateOnDisable = keep;
      a->SetFloat("AtkSpeed", 1.0f);
      w.Step(0.05f);
      a->SetTrigger("AtkTrg");
      for (int i = 0; i < 5; ++i) w.Step(0.05f);  // 0.25 into the attack
      // A Ref and not a plain pointer, because the relay is expected to be destroyed and the check
      // below must be able to ask whether it still exists.
      const Ref<RecordingRelay> oldRelay = a->GetRelays<RecordingRelay>()[1];
      // Differs from the default of 1, so the value read after the switch tells whether parameters
      // were kept or reset.
      a->SetFloat("AtkSpeed", 0.5f);
      s.apply(*a, false);
      for (int i = 0; i < 10; ++i) w.Step(0.05f);
      // Holds in both modes: even an animator that will reset still shows its old state while it
      // is off.
      EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);  // stood still
      s.apply(*a, true);
      EXPECT_FALSE(oldRelay.get()) << "the relays must be new objects after the switch";
      // One relay for each of the fighter's five states.
      ASSERT_EQ(a->GetRelays<RecordingRelay>().size(), 5u);
      log.clear();
      w.Step(0.05f);
      if (keep) {
        EXPECT_EQ(State(*a), "Attack1");
        EXPECT_FLOAT_EQ(a->GetFloat("AtkSpeed"), 0.5f);
        // One frame at the kept half speed adds 0.025 to 0.25.
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.275f, 1e-4f);
        // The visit goes on where it stopped, so the new relays are not told of a second entry.
        EXPECT_TRUE(log.empty());
        // From 0.275 at half speed the attack needs 29 more frames; the rest are spent in idle,
        // less than one of its loops.
        for (int i = 0; i < 40; ++i) w.Step(0.05f);
        // The new relays hear the rest of the visit.
        EXPECT_EQ(log, (std::vector<std::string>{"Hit", "exit Attack1", "enter Idle"}));
      } else {
        EXPECT_EQ(State(*a), "Idle");
        EXPECT_FLOAT_EQ(a->GetFloat("AtkSpeed"), 1.0f);
        EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"}));
      }
    }
  }
}

TEST_F(AnimatorTest, EventThatSwitchesTheAnimatorOffStopsItsUpdate) {
  auto c = std::make_shared<AnimatorController>("Stop");
  // Both events, at 0.05 s and 0.06 s, lie within the single 0.1 s frame below, so the second is
  // already due when the first switches the animator off.
  c->AddState("Idle", 0.1f, true).Event(0.5f, "DisableAnimator").Event(0.6f, "Hit");
  Animator* a = Make(c);
  Frames(1, 0.1f);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(log.empty());
  Frames(3, 0.1f);
  EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorTest, TransitionWithDurationEntersFirstAndExitsAtItsEnd) {
  auto c = std::make_shared<AnimatorController>("Blend");
  c->Trigger("Go");
  c->AddState("Walk", 1.0f, true).Relay<RecordingRelay>().Event(0.5f, "FootA");
  c->AddState("Jump", 1.0f).Relay<RecordingRelay>().Event(0.1f, "FootB");
  c->AddTransition("Walk", "Jump").When("Go").Duration(0.2f);
  Animator* a = Make(c);
  Frames(8);  // 0.4 into the walk
  a->SetTrigger("Go");
  // The blend's first frame: the old state is still the current one and the new one is reported as
  // next, though its relay has already heard the entry.
  Frames(1);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(State(*a), "Walk");
  EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Jump");
  // With the frame before, four frames make up the blend's 0.2 s. Jump has been playing since the
  // first of them, so it stands at 0.2 and does not start from zero now.
  Frames(3);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(State(*a), "Jump");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  // Both clips play during the blend, so both events fire.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Walk", "enter Jump", "A", "B", "exit Walk"}));
}

TEST_F(AnimatorTest, DampedFloatApproachesWithoutOvershoot) {
  Animator* a = Make(FighterController());
  float previous = 0.0f;
  for (int i = 0; i < 50; ++i) {
    // Damping happens in the call, using the time step passed in, so the world is not stepped
    // here. Fifty calls cover one second, ten times the damping time of 0.1 s.
    a->SetFloat("Input Z", 4.0f, 0.1f, 0.02f);
    const float v = a->GetFloat("Input Z");
    EXPECT_GE(v, previous);
    EXPECT_LE(v, 4.0f);
    previous = v;
  }
  EXPECT_NEAR(previous, 4.0f, 0.01f);
  // The target is far away, so an unchanged value shows that a zero time step moves nothing and
  // does not jump to the target.
  a->SetFloat("Input Z", 0.0f, 0.1f, 0.0f);  // no time passed: no change
  EXPECT_FLOAT_EQ(a->GetFloat("Input Z"), previous);
}

TEST_F(AnimatorTest, ReplacingTheControllerStartsItsDefaultState) {
  Animator* a = Make(FighterController());
  Frames(1);
  a->SetTrigger("AtkTrg");
  // Leaves the fighter in the middle of its attack, so the new controller replaces a state that is
  // still playing.
  Frames(2);
  auto preview = std::make_shared<AnimatorController>("Preview");
  preview->AddState("Pose", 2.0f, true).Relay<RecordingRelay>();
  log.clear();
  a->SetController(preview);
  Frames(1);
  EXPECT_EQ(State(*a), "Pose");
  // The log was cleared before the replacement, so this also shows that no exit is reported for
  // the interrupted attack.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Pose"}));
  // The parameters belong to the controller and go with it.
  EXPECT_FALSE(a->HasParameter("AtkTrg"));
}

}  // namespace
