// The battle screen's action buttons in the built scene: shown only during a run, inside the safe
// area at the bottom right, taking the touches on them before the camera stick under them, and
// pressed from the keyboard (J/Enter attack, Space jump, K guard while held).
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace {

using engine::platform::InputQueue;
using engine::platform::KeyEvent;
using engine::platform::PointerEvent;

// The frame counts below are in sixtieths of a second, so 30 steps are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Loads the real battle scene on a 1280 x 720 screen with a simulated notch and leaves it before
// any run. Tests that need the buttons call StartRun first, then push input events and step the
// world so that they are handled.
class ActionButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& screen = engine::platform::Screen::Get();
    screen.Resize(1280, 720);
    // The notch makes the safe area differ from the full screen, without which the checks against
    // its edges would prove little.
    screen.SimulateNotch(80);
    world = std::make_unique<engine::World>();
    world->LoadScene("SampleScene");
    Step(2);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    ui = &world->GetOrAddSubsystem<engine::ui::UiSystem>();
  }
  void TearDown() override {
    // The world goes first, while the screen still has the size it was built for. The screen is
    // shared by the whole test process, so its notch and size are put back for the tests that
    // follow.
    world.reset();
    auto& screen = engine::platform::Screen::Get();
    screen.SimulateNotch(0);
    screen.Resize(1280, 720);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  // Starts level 1 the way a player does and skips the first countdown.
  void StartRun() {
    auto runner = engine::automation::ScriptRunner::FromText(
        "tap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nframes 5\ntap SkipBtn\nframes 2\n");
    // The bound of 2000 turns keeps a script that never finishes from hanging the test. No frame
    // is stepped once the script is done.
    for (int i = 0; i < 2000 && !runner.finished(); ++i) {
      runner.Tick(*world);
      if (!runner.finished()) Step();
    }
    ASSERT_EQ(runner.error(), "");
    ASSERT_EQ(gm->crStage, 1);
  }
  engine::ui::UiRect RectOf(const char* name) {
    // Laid out afresh, so that the rectangle matches the scene as the last step left it.
    ui->Layout();
    return ui->StateOf(*world->Find(name)).screenRect;
  }
  std::string HeroState() {
    return gm->playerObj->GetComponentInChildren<engine::Animator>(true)->GetCurrentAnimatorStateInfo(0).name;
  }
  PlayerMoveController& Mover() { return *gm->playerObj->GetComponent<PlayerMoveController>(); }

  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  engine::ui::UiSystem* ui = nullptr;
};

constexpr const char* kButtons[] = {"AtkBtn", "JumpBtn", "ShieldBtn"};

TEST_F(ActionButtonsTest, ShownDuringARunInsideTheSafeAreaAtTheBottomRight) {
  ui->Layout();
  for (const char* name : kButtons) EXPECT_FALSE(ui->StateOf(*world->Find(name)).laidOut) << name << " before a run";
  StartRun();
  const auto& safe = engine::platform::Screen::Get().safeArea;
  float area = 0;
  for (const char* name : kButtons) {
    SCOPED_TRACE(name);
    const engine::ui::UiRect r = RectOf(name);
    ASSERT_FALSE(r.Empty());
    EXPECT_GE(r.min.x, safe.x);
    EXPECT_LE(r.max.x, safe.x + safe.width);
    EXPECT_LE(r.max.y, safe.y + safe.height);
    // 640 is the middle of the 1280 wide screen set in SetUp.
    EXPECT_GT(r.min.x, 640) << "on the camera stick's half, away from the move stick";
    EXPECT_GT(r.min.y, 300) << "below the materials";
    area += r.size().x * r.size().y;
    // The hit test must return the button itself, since the camera stick lies under the same
    // point.
    EXPECT_EQ(ui->HitTest(r.center()).selectable, world->Find(name)->GetComponent<engine::ui::Button>())
        << "nothing covers it";
  }
  EXPECT_GT(RectOf("AtkBtn").size().x, RectOf("JumpBtn").size().x) << "attack is the big one";
  // The limit is a quarter of the right half: 0.25 * 640 * 720 = 115200 square pixels for the
  // three buttons together.
  EXPECT_LT(area, 0.25f * 640 * 720) << "most of the camera stick's half stays free";
}

TEST_F(ActionButtonsTest, TouchesOnAButtonDoNotTurnTheCamera) {
  StartRun();
  engine::ui::Joystick* camera = ui->FindJoystick("camera");
  ASSERT_NE(camera, nullptr);
  const engine::Vec2 attack = RectOf("AtkBtn").center();
  // The Down and Up of one touch carry the same pointer id, and each touch in this test has its
  // own.
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, 7, attack});
  Step();
  EXPECT_FALSE(camera->held());
  EXPECT_EQ(HeroState(), "Attack1") << "the press swings at once";
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, 7, attack});
  Step();

  // A touch beside the buttons is the camera stick's.
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, 8, {900, 300}});
  // The point (900, 300) is on the right half but above the buttons, whose top edges the layout
  // test requires to be below y 300.
  Step();
  EXPECT_TRUE(camera->held());
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, 8, {900, 300}});
  Step();

  // The guard is held as long as the finger stays.
  const engine::Vec2 guard = RectOf("ShieldBtn").center();
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, 9, guard});
  // Ten frames without a new event show that the guard lasts by holding and not just on the frame
  // of the press.
  Step(10);
  EXPECT_TRUE(Mover().BlockingFlg);
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, 9, guard});
  Step();
  EXPECT_FALSE(Mover().BlockingFlg);
  // Letting go must also give the hero his movement back.
  EXPECT_TRUE(Mover().MoveFlg);
}

TEST_F(ActionButtonsTest, KeysPressTheButtons) {
  StartRun();
  // The key counts as held until the event with false arrives, so the guard has to last through
  // the five steps between.
  InputQueue::Get().Push(KeyEvent{true, "k"});
  Step(5);
  EXPECT_TRUE(Mover().BlockingFlg) << "K held";
  InputQueue::Get().Push(KeyEvent{false, "k"});
  Step();
  EXPECT_FALSE(Mover().BlockingFlg) << "K let go";

  // Half a second for the guard to end, so that the attack starts from a hero who is free to act.
  Step(30);
  InputQueue::Get().Push(KeyEvent{true, "return"});
  Step();
  // Only queued here: the state read next is still that of the frame that handled the press.
  InputQueue::Get().Push(KeyEvent{false, "return"});
  EXPECT_EQ(HeroState(), "Attack1");
  // One second lets the swing run out before the jump is pressed.
  Step(60);

  InputQueue::Get().Push(KeyEvent{true, "space"});
  Step();
  InputQueue::Get().Push(KeyEvent{false, "space"});
  // The release is handled before the flag is read, so the jump must go on without the key.
  Step();
  EXPECT_TRUE(Mover().JumpingFlg);
}

}  // namespace
