// The headless backend's event pump, fed SDL events as the platform would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace {

using engine::platform::InputQueue;
using engine::platform::PointerEvent;

// Opens a new backend for each test and feeds it through SDL's own event queue. Tests push events,
// call PumpEvents, then read the InputQueue or the returned Pumped. The queue and the screen are
// reached through Get() and outlive a test, hence the clearing before and after.
class HeadlessBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend = engine::backend::Open(engine::backend::Kind::Headless, {}, error);
    // A fatal failure in SetUp keeps the test body from running, so tests may use backend without
    // checking it.
    ASSERT_TRUE(backend) << error;
    InputQueue::Get().Clear();
    // Finger positions are scaled by this size, so the expected pixels below depend on it.
    engine::platform::Screen::Get().Resize(200, 100);
  }
  void TearDown() override { InputQueue::Get().Clear(); }
  // Takes a copy because SDL wants a pointer to a modifiable event. SDL_PushEvent gives 1 when the
  // event was queued, 0 when a filter dropped it and a negative value on error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  std::unique_ptr<engine::backend::Backend> backend;
};

// which names the mouse; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made up from a
// touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.button.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// A nonzero repeat marks a key-down that comes from holding the key, not from a new press.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.key.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

TEST_F(HeadlessBackendTest, IsAFixedStepRunThatDrawsNothing) {
  EXPECT_EQ(backend->kind(), engine::backend::Kind::Headless);
  EXPECT_FALSE(backend->draws());
  EXPECT_TRUE(backend->fixedClock());
  EXPECT_TRUE(backend->Grab().empty());
  EXPECT_FALSE(backend->Screenshot("unused.png").empty());
}

// The left button gets pointer id -1 and the right one -2, while a finger keeps its SDL id, here
// 7.
TEST_F(HeadlessBackendTest, MouseAndFingersBecomePointers) {
  struct Case {
    const char* name;
    SDL_Event event;
    std::vector<PointerEvent> expected;
  };
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 5;
  motion.motion.y = 6;
  // A motion event carries the state of all buttons, so this single event has to give two moves,
  // the left button's first.
  motion.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
  SDL_Event finger{};
  finger.tfinger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.touchId = 1;
  // SDL gives finger positions as fractions of the window: 0.5 of 200 is 100 and 0.25 of 100 is
  // 25.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  const Case cases[] = {
      {"left button is a touch",
       Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
       {{PointerEvent::Type::Down, -1, {10, 20}}}},
      {"right button drags the camera",
       Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4),
       {{PointerEvent::Type::Up, -2, {3, 4}}}},
      {"middle button is ignored", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 4), {}},
      {"a touch's mouse copy is ignored", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4, SDL_TOUCH_MOUSEID), {}},
      {"a drag with both buttons moves both",
       motion,
       {{PointerEvent::Type::Move, -1, {5, 6}}, {PointerEvent::Type::Move, -2, {5, 6}}}},
      {"a finger is placed on the screen in pixels", finger, {{PointerEvent::Type::Down, 7, {100, 25}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Push(c.event);
    backend->PumpEvents(true);
    // Taking the pointers empties the queue, so each case sees only its own event.
    const auto got = InputQueue::Get().TakePointers();
    // Must be fatal: the loop below indexes expected by the size of got.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, c.expected[i].type);
      EXPECT_EQ(got[i].id, c.expected[i].id);
      EXPECT_EQ(got[i].position, c.expected[i].position);
    }
  }
}

TEST_F(HeadlessBackendTest, KeysGoByTheirLowerCaseNameWithoutRepeats) {
  Push(Key(SDL_KEYDOWN, SDLK_F12));
  Push(Key(SDL_KEYDOWN, SDLK_F12, 1));
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  backend->PumpEvents(true);
  const auto keys = InputQueue::Get().TakeKeys();
  // Three events give two keys, since the repeated F12 is dropped.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys[0].down);
  EXPECT_EQ(keys[0].key, "f12");
  EXPECT_FALSE(keys[1].down);
  EXPECT_EQ(keys[1].key, "escape");
}

TEST_F(HeadlessBackendTest, AReplayTakesNoLiveInput) {
  Push(Key(SDL_KEYDOWN, SDLK_j));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  // With false, the window event is held back as well as keys and pointers, so a window minimized
  // during a replay does not disturb it.
  const engine::backend::Pumped pumped = backend->PumpEvents(false);
  EXPECT_TRUE(InputQueue::Get().keys().empty());
  EXPECT_TRUE(InputQueue::Get().pointers().empty());
  EXPECT_TRUE(pumped.lifecycle.empty());
}

TEST_F(HeadlessBackendTest, ComingsAndGoingsAreReportedInOrder) {
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  Push(foreground);
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  const engine::backend::Pumped pumped = backend->PumpEvents(true);
  // true stands for leaving the screen and false for coming back, in the order the events were
  // pushed.
  EXPECT_EQ(pumped.lifecycle, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(pumped.quit);
}

// A phone may freeze the app right after telling it that it leaves the screen: the handler runs
// as the event is sent, not at the next pump, and the pump does not report it twice.
TEST_F(HeadlessBackendTest, GoingToTheBackgroundCallsTheHandlerAsItIsSent) {
  int called = 0;
  backend->SetBackgroundHandler([&] { ++called; });
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  Push(background);
  EXPECT_EQ(called, 1) << "before any pump";
  EXPECT_TRUE(backend->PumpEvents(true).lifecycle.empty());
  // The handler holds a reference to the local called, so it must be gone before this test
  // returns; the backend lives on in the fixture until after that.
  backend->SetBackgroundHandler({});
  Push(background);
  EXPECT_EQ(called, 1);
  // Empties SDL's queue of the second event before the test ends.
  backend->PumpEvents(true);
}

TEST_F(HeadlessBackendTest, AQuitEndsThePumpAndLeavesLaterEventsQueued) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Push(Key(SDL_KEYDOWN, SDLK_j));
  // The pump stops at the quit, so the key behind it stays in SDL's queue and has not reached the
  // InputQueue yet.
  EXPECT_TRUE(backend->PumpEvents(true).quit);
  EXPECT_TRUE(InputQueue::Get().keys().empty());
  // quit belongs to one pump and is not remembered: this one finds only the key and delivers it.
  EXPECT_FALSE(backend->PumpEvents(true).quit);
  EXPECT_EQ(InputQueue::Get().keys().size(), 1u);
}

}  // namespace
