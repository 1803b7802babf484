// Script taps by a name that several widgets bear (every dialog has its "CloseBtn"): the first one a
// finger can press is meant; when none can be pressed, the first one's reason is given.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/automation/Commands.h"

namespace uitest {
namespace {

class SharedNamesTest : public UiFixture {};

TEST_F(SharedNamesTest, TheFirstPressableWidgetOfANameIsTapped) {
  GameObject* alert = Canvas("Alert", 5);
  ButtonBox(alert, "CloseBtn", {100, 100}, {200, 80});
  GameObject* confirm = Canvas("Confirm", 6);
  ButtonBox(confirm, "CloseBtn", {700, 400}, {200, 80});
  alert->GetComponent<ui::Canvas>()->SetEnabled(false);
  world.Step(0.016f);
  EXPECT_EQ(ui::TouchPointOf(world, "CloseBtn"), Vec2(800, 440));

  alert->GetComponent<ui::Canvas>()->SetEnabled(true);
  EXPECT_EQ(ui::TouchPointOf(world, "CloseBtn"), Vec2(200, 140)) << "both can be pressed: the first is meant";
}

TEST_F(SharedNamesTest, WhenNoneCanBePressedTheFirstOnesReasonIsGiven) {
  GameObject* alert = Canvas("Alert", 5);
  ButtonBox(alert, "CloseBtn", {100, 100}, {200, 80});
  GameObject* confirm = Canvas("Confirm", 6);
  ButtonBox(confirm, "CloseBtn", {700, 400}, {200, 80})->SetInteractable(false);
  alert->GetComponent<ui::Canvas>()->SetEnabled(false);
  world.Step(0.016f);
  try {
    ui::TouchPointOf(world, "CloseBtn");
    FAIL() << "no CloseBtn can be pressed";
  } catch (const engine::automation::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("canvas 'Alert' is switched off"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace uitest
