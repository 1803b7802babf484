// A signal tells each listener that still exists, in the order they connected, and nobody whose
// object is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/World.h"

namespace {

// Each handler is tied to a game object, and that object's life decides whether it is still
// called.
TEST(SignalTest, ListenersHearInOrderUntilTheirObjectIsGone) {
  engine::World world;
  engine::GameObject* first = world.CreateGameObject("First");
  engine::GameObject* second = world.CreateGameObject("Second");
  engine::Signal<int> day;
  std::vector<std::string> heard;
  day.Connect(*first, [&](int d) { heard.push_back("first " + std::to_string(d)); });
  day.Connect(*second, [&](int d) { heard.push_back("second " + std::to_string(d)); });
  day.Emit(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}));

  // No Step follows, so the listener has to fall silent at the Destroy call itself, not at the end
  // of a frame.
  world.Destroy(first);
  heard.clear();
  day.Emit(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"second 2"})) << "a destroyed listener is told nothing, at once";
  EXPECT_EQ(day.ListenerCount(), 1u);
}

// The first handler changes the listener list while Emit is going through it, both by removing a
// later listener and by adding one.
TEST(SignalTest, AHandlerMayConnectOthersAndDestroyListeners) {
  engine::World world;
  engine::GameObject* a = world.CreateGameObject("A");
  engine::GameObject* b = world.CreateGameObject("B");
  engine::Signal<> signal;
  int aHeard = 0, bHeard = 0, lateHeard = 0;
  signal.Connect(*a, [&] {
    ++aHeard;
    world.Destroy(b);
    signal.Connect(*a, [&] { ++lateHeard; });
  });
  signal.Connect(*b, [&] { ++bHeard; });
  signal.Emit();
  EXPECT_EQ(aHeard, 1);
  EXPECT_EQ(bHeard, 0) << "destroyed by an earlier handler of the same emit";
  EXPECT_EQ(lateHeard, 0) << "connected during the emit: hears the next one";
  // The handler connects one more listener on this emit too, but only the one from the first emit
  // hears it, so lateHeard is 1 and not 2.
  signal.Emit();
  EXPECT_EQ(aHeard, 2);
  EXPECT_EQ(lateHeard, 1);
}

}  // namespace
