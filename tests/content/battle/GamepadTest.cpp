// A game controller (SDL's virtual joystick, through SDL's game controller events) in the real
// battle scene: its d-pad moves a focus over the menu's buttons and A presses the one in focus;
// in a run its sticks move the hero and turn the camera and its buttons attack, guard and jump;
// pulling it out lets go of everything it held.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Gamepad.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GamepadInput.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/player/PlayerMoveController.h"
#include "support/SampleSceneFixture.h"

namespace {

using engine::platform::VirtualGamepad;

class GamepadTest : public testsupport::SampleSceneFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(VirtualGamepad::Plug(), "");
    Load();
    Frames(3);
    ASSERT_EQ(engine::platform::OpenGamepadCount(), 1);
  }
  void TearDown() override {
    VirtualGamepad::Unplug();
    Frames(1);
    SampleSceneFixture::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::platform::PumpGamepadEvents();
      world->Step(1.0f / 60.0f);
    }
  }
  void Press(const char* button) {
    ASSERT_TRUE(VirtualGamepad::SetButton(button, true)) << button;
    Frames(2);
    VirtualGamepad::SetButton(button, false);
    Frames(2);
  }
  engine::ui::GamepadInput& Pad() { return world->GetOrAddSubsystem<engine::ui::GamepadInput>(); }
  std::string Focused() {
    auto* f = Pad().focused();
    return f ? f->gameObject().name : std::string("(none)");
  }
  bool CanvasOn(const char* name) {
    auto* o = world->FindIncludingInactive(name);
    return o && o->activeInHierarchy() && o->GetComponent<engine::ui::Canvas>()->enabled();
  }
};

TEST_F(GamepadTest, DpadMovesTheMenuFocusAndAPressesIt) {
  Press("a");  // the title: A presses its one touch area
  Frames(5);
  ASSERT_TRUE(CanvasOn("MenuUI")) << "past the title";
  ASSERT_TRUE(Pad().menuMode());
  Press("dpdown");
  const std::string first = Focused();
  ASSERT_NE(first, "(none)");
  // Round the menu until the start button has the focus: right goes to the big buttons.
  for (int i = 0; i < 6 && Focused() != "StartBtn"; ++i) Press(i < 3 ? "dpright" : "dpup");
  ASSERT_EQ(Focused(), "StartBtn");
  Press("dpdown");
  EXPECT_EQ(Focused(), "IkuseiBtn") << "the button under it";
  Press("dpup");
  ASSERT_EQ(Focused(), "StartBtn");

  // The focus frame is drawn over the list: a batch of plain quads at the end.
  world->Step(1.0f / 60.0f);
  const auto& list = world->GetOrAddSubsystem<engine::ui::UiSystem>().drawList();
  ASSERT_FALSE(list.batches.empty());
  EXPECT_EQ(list.batches.back().indexCount, 24u);

  Press("a");
  EXPECT_TRUE(CanvasOn("LevelSelectUICanvas")) << "A pressed the start button";
  EXPECT_NE(Focused(), "StartBtn") << "the level select covers it";
  EXPECT_NE(Focused(), "(none)");
}

TEST_F(GamepadTest, SticksAndButtonsPlayTheHeroAndUnpluggingLetsGo) {
  auto runner = engine::automation::ScriptRunner::FromText(
      "tap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nframes 5\ntap SkipBtn\nframes 2\n");
  for (int i = 0; i < 2000 && !runner.finished(); ++i) {
    runner.Tick(*world);
    if (!runner.finished()) Frames(1);
  }
  ASSERT_EQ(runner.error(), "");
  ASSERT_EQ(gm->crStage, 1);
  ASSERT_FALSE(Pad().menuMode()) << "the battle screen has the sticks";
  auto* move = engine::ui::Input(*world).GetJoystick("move");
  ASSERT_NE(move, nullptr);
  const engine::Vec3 start = gm->playerObj->transform().position();
  VirtualGamepad::SetAxis("lefty", -1.0f);
  VirtualGamepad::SetAxis("rightx", 0.1f);  // inside the dead zone
  Frames(60);
  EXPECT_GT(move->Direction().y, 0.9f) << "stick pushed up";
  EXPECT_EQ(engine::ui::Input(*world).GetStick("camera"), engine::Vec2(0.0f));
  EXPECT_GT(glm::distance(gm->playerObj->transform().position(), start), 1.0f) << "the hero walked";
  VirtualGamepad::SetAxis("lefty", 0.0f);
  Frames(2);
  EXPECT_EQ(move->Direction(), engine::Vec2(0.0f));

  auto* mover = gm->playerObj->GetComponent<PlayerMoveController>();
  ASSERT_TRUE(VirtualGamepad::SetButton("rightshoulder", true));
  Frames(5);
  EXPECT_TRUE(mover->BlockingFlg) << "the right shoulder holds the shield";
  VirtualGamepad::Unplug();
  Frames(3);
  EXPECT_FALSE(mover->BlockingFlg) << "pulling the controller out lets go of the shield";
  EXPECT_EQ(engine::platform::OpenGamepadCount(), 0);

  ASSERT_EQ(VirtualGamepad::Plug(), "");
  Frames(3);
  ASSERT_EQ(engine::platform::OpenGamepadCount(), 1) << "plugged in again while the game runs";
  Frames(30);
  Press("a");
  EXPECT_EQ(gm->playerObj->GetComponentInChildren<engine::Animator>(true)->GetCurrentAnimatorStateInfo(0).name,
            "Attack1");
  Frames(60);
  Press("b");
  EXPECT_TRUE(mover->JumpingFlg);
  Press("leftshoulder");
  EXPECT_EQ(world->time().framesPerShownFrame, 2) << "the left shoulder fast-forwards";
}

}  // namespace
