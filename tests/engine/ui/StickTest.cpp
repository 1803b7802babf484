// Floating sticks: where they appear, their direction, release, capture and multi-touch; keys.
#include "UiFixture.h"

#include "engine/ui/Input.h"

namespace uitest {
namespace {

// The two zones lie side by side, meet at x = 640 and together cover 1280 by 720 units, so the x
// of a touch's start decides which stick it belongs to. With a radius of 100, a drag of 50 units
// reads as 0.5.
class StickTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = Canvas("Hud");
    move = Stick(canvas, "move", {0, 0}, {640, 720});
    camera = Stick(canvas, "camera", {640, 0}, {640, 720});
    move->SetRadius(100);
    camera->SetRadius(100);
    move->UseMoveKeys();
    camera->UseCameraKeys();
  }
  GameObject* canvas = nullptr;
  ui::Joystick* move = nullptr;
  ui::Joystick* camera = nullptr;
};

TEST_F(StickTest, DirectionFollowsTheFingerWithinTheUnitCircle) {
  struct Case {
    Vec2 drag;
    Vec2 expected;
  };
  // Screen y grows downwards and stick y upwards, so the sign of y turns. The last drag is 500
  // long, five times the radius; it keeps its direction and is cut to length 1: (300, 400) / 500
  // gives (0.6, -0.8) after the turn.
  const Case cases[] = {
      {{50, 0}, {0.5f, 0}},
      {{0, -100}, {0, 1}},  // finger up: stick up
      {{0, 300}, {0, -1}},  // beyond the radius: clamped
      {{300, 400}, {0.6f, -0.8f}},
  };
  for (const Case& k : cases) {
    // The start lies in the move zone, but the last drag ends at (500, 800), below both zones:
    // only the start has to be inside.
    const Vec2 start(200, 400);
    Down(1, start);
    Move(1, start + k.drag);
    Frame();
    EXPECT_TRUE(move->held());
    EXPECT_NEAR(move->Direction().x, k.expected.x, 1e-4f);
    EXPECT_NEAR(move->Direction().y, k.expected.y, 1e-4f);
    // The slack is for float rounding when a long drag is cut to length 1.
    EXPECT_LE(glm::length(move->Direction()), 1.0f + 1e-5f);
    EXPECT_EQ(move->centerOnScreen(), start) << "the stick appears where the touch began";
    Up(1, start + k.drag);
    Frame();
    EXPECT_FALSE(move->held());
    EXPECT_EQ(move->Direction(), Vec2(0.0f));
  }
}

TEST_F(StickTest, FingerStaysWithItsStickAndTwoSticksWorkAtOnce) {
  int clicks = 0;
  ButtonBox(canvas, "Attack", {1100, 550}, {120, 120}, &clicks);
  Down(1, {200, 400});   // move stick
  Down(2, {900, 300});   // camera stick
  Down(3, {1150, 600});  // the button, over the camera's zone
  Frame();
  // Finger 1 has gone 700 to the right, cut to (1, 0). Finger 2 has gone up by exactly the radius,
  // which gives (0, 1) without any cutting.
  Move(1, {900, 400});  // wanders into the camera zone: still the move stick
  Move(2, {900, 200});
  Frame();
  EXPECT_EQ(move->Direction(), Vec2(1, 0));
  EXPECT_EQ(camera->Direction(), Vec2(0, 1));
  Up(3, {1150, 600});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(camera->held()) << "the button's touch did not end the camera's";
  Up(1, {900, 400});
  Up(2, {900, 200});
  Frame();
  EXPECT_FALSE(move->held());
  EXPECT_FALSE(camera->held());
}

TEST_F(StickTest, KeysAndRightMouseDriveTheSticks) {
  Key("w", true);
  Key("d", true);
  // Two keys at once would add up to (1, 1); the stick shortens that to length 1, hence the square
  // root of one half on both axes.
  Frame();
  EXPECT_NEAR(move->Direction().x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(move->Direction().y, std::sqrt(0.5f), 1e-5f);
  EXPECT_TRUE(ui::Input(world).GetKey("w"));
  EXPECT_TRUE(ui::Input(world).GetKeyDown("w"));
  EXPECT_EQ(ui::Input(world).GetStick("move"), move->Direction());
  // No event comes before this frame, so only the held state of the key may remain.
  Frame();
  EXPECT_TRUE(ui::Input(world).GetKey("w"));
  EXPECT_FALSE(ui::Input(world).GetKeyDown("w")) << "down only in the frame of the press";
  Key("w", false);
  Key("d", false);
  Key("left", true);
  Frame();
  EXPECT_TRUE(ui::Input(world).GetKeyUp("w"));
  EXPECT_EQ(move->Direction(), Vec2(0.0f));
  EXPECT_EQ(camera->Direction(), Vec2(-1, 0));
  // The arrow key goes up before the mouse drag, so that the camera's direction below comes from
  // the drag alone: 50 down over a radius of 100 is -0.5.
  Key("left", false);
  // Right mouse drags the camera stick even over the move stick's half.
  Down(-2, {100, 100});
  Move(-2, {100, 150});
  Frame();
  EXPECT_EQ(camera->Direction(), Vec2(0, -0.5f));
  EXPECT_FALSE(move->held());
  Up(-2, {100, 150});
  Frame();
  EXPECT_EQ(camera->Direction(), Vec2(0.0f));
  EXPECT_EQ(ui::Input(world).GetJoystick("camera"), camera);
  EXPECT_EQ(ui::Input(world).GetJoystick("nope"), nullptr);
}

TEST_F(StickTest, EachWorldAnswersForItsOwnSticks) {
  engine::World other;
  EXPECT_EQ(ui::Input(world).GetJoystick("camera"), camera);
  EXPECT_EQ(ui::Input(other).GetJoystick("camera"), nullptr) << "the other World has no sticks";
  // Asked again after the query on the other World, so an answer kept in common between Worlds
  // would show here.
  EXPECT_EQ(ui::Input(world).GetJoystick("camera"), camera) << "and making it changed nothing here";
}

TEST_F(StickTest, TouchTakenByAnyTargetNeverReachesTheStick) {
  GameObject* panel = ImageBox(canvas, "Backdrop", {0, 0}, {300, 300});  // no button, still a target
  Down(1, {100, 100});
  Frame();
  EXPECT_FALSE(move->held());
  Up(1, {100, 100});
  // The same point is pressed again with only this flag changed, so the picture alone decides who
  // gets the touch.
  panel->GetComponent<ui::Image>()->raycastTarget = false;
  Down(2, {100, 100});
  Frame();
  EXPECT_TRUE(move->held());
  Up(2, {100, 100});
  // A zone with a visible picture of its own still works as a stick.
  camera->gameObject().AddComponent<ui::Image>()->color = {1, 1, 1, 0.2f};
  Down(3, {900, 100});
  Frame();
  EXPECT_TRUE(camera->held());
}

TEST_F(StickTest, StickScaledWithTheCanvas) {
  engine::platform::Screen::Get().Resize(2560, 1440);  // twice the reference height
  // At twice the scale this pixel is (200, 400) in canvas units, inside the move zone; the drag of
  // 100 pixels is half of the 200 pixel radius.
  Down(1, {400, 800});
  Move(1, {500, 800});
  Frame();
  EXPECT_NEAR(move->Direction().x, 0.5f, 1e-4f) << "radius 100 units is 200 pixels here";
}

TEST_F(StickTest, LeavingTheAppLetsGoOfEverything) {
  int clicks = 0, ups = 0;
  ui::Button* b = ButtonBox(canvas, "Shield", {1100, 400}, {100, 100}, &clicks);
  b->onPointerUp.AddListener([&] { ++ups; });
  Down(1, {200, 400});
  Move(1, {300, 400});
  Down(2, {1150, 450});
  Key("w", true);
  Frame();
  ASSERT_TRUE(move->held());
  ASSERT_TRUE(b->pressed());
  // The pause ends the button's press with a pointer up but without a click, so a shield held
  // while leaving is released and not triggered.
  world.SetApplicationPaused(true);
  Frame();
  EXPECT_FALSE(move->held());
  EXPECT_EQ(move->Direction(), Vec2(0.0f));
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(ui::Input(world).GetKey("w"));
  // The late releases change nothing.
  Up(1, {300, 400});
  Up(2, {1150, 450});
  Key("w", false);
  Frame();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(StickTest, KeyBindingPressesAVisibleButton) {
  int clicks = 0, downs = 0;
  ui::Button* b = ButtonBox(canvas, "Jump", {1100, 400}, {100, 100}, &clicks);
  b->gameObject().AddComponent<ui::KeyBinding>()->keys = ui::keys::kJump;
  b->onPointerDown.AddListener([&] { ++downs; });
  Key("space", true);
  Frame();
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(clicks, 0);
  Key("space", false);
  Frame();
  EXPECT_EQ(clicks, 1);
  b->SetInteractable(false);
  // Press and release arrive within one frame; the count stays at the one click made while the
  // button was enabled.
  Key("space", true);
  Key("space", false);
  Frame();
  EXPECT_EQ(clicks, 1) << "a disabled button ignores its key";
}

}  // namespace
}  // namespace uitest
