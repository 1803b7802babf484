// The fingers a frame sees: each goes Began, then Stationary or Moved, then Ended and leaves; one
// that goes down and up within a frame still reads Began once; the right mouse button is no finger.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Input.h"

namespace uitest {
namespace {

using engine::ui::TouchPhase;

// The screen and the input queue are reset by the base SetUp, so it has to run before the canvas
// is made.
class TouchesTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Canvas("Screen");
  }
  // Queues the events in the order given, then steps the world once, so they share a frame. An
  // empty list is a frame in which no finger reports anything.
  void Frame(std::vector<PointerEvent> events) {
    for (const auto& e : events) InputQueue::Get().Push(e);
    world.Step(1.0f / 60.0f);
  }
  // Reads the touches by index, so a comparison with a Seq checks their order as well as their ids
  // and phases.
  std::vector<std::pair<long long, TouchPhase>> Seen() {
    std::vector<std::pair<long long, TouchPhase>> out;
    for (int i = 0; i < ui::Input(world).touchCount(); ++i) {
      const auto t = ui::Input(world).GetTouch(i);
      out.emplace_back(t.id, t.phase);
    }
    return out;
  }
  using Seq = std::vector<std::pair<long long, TouchPhase>>;
};

TEST_F(TouchesTest, AFingerGoesThroughItsPhasesInOrder) {
  using T = PointerEvent::Type;
  Frame({{T::Down, 1, {10, 10}}});
  EXPECT_EQ(Seen(), (Seq{{1, TouchPhase::Began}}));
  Frame({});
  EXPECT_EQ(Seen(), (Seq{{1, TouchPhase::Stationary}}));
  Frame({{T::Move, 1, {30, 10}}, {T::Down, 2, {200, 200}}});
  EXPECT_EQ(Seen(), (Seq{{1, TouchPhase::Moved}, {2, TouchPhase::Began}}));
  EXPECT_EQ(ui::Input(world).GetTouch(0).position, Vec2(30, 10));
  // The lifted finger stays listed for this one frame, still at index 0. In the next frame it is
  // gone and finger 2 takes its place.
  Frame({{T::Up, 1, {30, 12}}});
  EXPECT_EQ(Seen(), (Seq{{1, TouchPhase::Ended}, {2, TouchPhase::Stationary}}));
  Frame({});
  EXPECT_EQ(Seen(), (Seq{{2, TouchPhase::Stationary}}));
}

TEST_F(TouchesTest, AQuickTapReadsBeganForOneFrame) {
  using T = PointerEvent::Type;
  Frame({{T::Down, 5, {10, 10}}, {T::Up, 5, {10, 10}}});
  EXPECT_EQ(Seen(), (Seq{{5, TouchPhase::Began}}));
  // The tap leaves without an Ended frame, so code that waits for Ended does not see it.
  Frame({});
  EXPECT_TRUE(Seen().empty());
}

TEST_F(TouchesTest, EventsOfFingersNeverDownAndTheRightMouseButtonAreNoTouches) {
  using T = PointerEvent::Type;
  Frame({{T::Move, 9, {10, 10}}, {T::Up, 9, {10, 10}}, {T::Down, -2, {50, 50}}});
  EXPECT_TRUE(Seen().empty());
  // A negative id alone does not rule a pointer out: -1 counts as a touch, while -2 above does
  // not.
  Frame({{T::Down, -1, {60, 60}}});
  EXPECT_EQ(Seen(), (Seq{{-1, TouchPhase::Began}}));
  EXPECT_EQ(ui::Input(world).GetTouch(3).phase, TouchPhase::Ended) << "an index out of range is no new finger";
}

}  // namespace
}  // namespace uitest
