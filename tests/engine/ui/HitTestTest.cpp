// Touches reach the frontmost widget; fade groups and disabled buttons; sticks get the rest.
#include "UiFixture.h"

#include "engine/ui/Input.h"

namespace uitest {
namespace {

class HitTest : public UiFixture {};

// Sort order decides between canvases, and the order of siblings decides within one. Creation
// order of the canvases must not win: Back is made last and still lies behind.
TEST_F(HitTest, LaterSiblingAndHigherSortOrderAreInFront) {
  GameObject* low = Canvas("Low", 5);
  GameObject* high = Canvas("High", 10);  // created later but also sorted higher
  GameObject* back = Canvas("Back", 0);   // created last, sorted lowest
  int lowA = 0, lowB = 0, highClicks = 0, backClicks = 0;
  ButtonBox(low, "A", {100, 100}, {200, 100}, &lowA);
  ButtonBox(low, "B", {150, 100}, {200, 100}, &lowB);  // later sibling overlaps A
  ButtonBox(high, "H", {300, 300}, {100, 100}, &highClicks);
  ButtonBox(back, "K", {300, 300}, {100, 100}, &backClicks);
  ButtonBox(back, "K2", {100, 100}, {300, 100}, &backClicks);

  Tap({120, 150});  // only A there (B starts at 150)
  Tap({200, 150});  // A and B overlap: B drawn later
  Tap({350, 350});  // H (sort 10) above K (sort 0)
  EXPECT_EQ(lowA, 1);
  EXPECT_EQ(lowB, 1);
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(backClicks, 0);
  EXPECT_EQ(Ui().HitTest({200, 150}).target->name, "B");
  // B ends at x = 350 while K2 reaches 400, so 390 falls through to the lowest canvas.
  EXPECT_EQ(Ui().HitTest({390, 150}).target->name, "K2");  // only the back canvas there
}

TEST_F(HitTest, LabelOnAButtonClicksTheButton) {
  GameObject* c = Canvas("C");
  int clicks = 0;
  ui::Button* b = ButtonBox(c, "Btn", {0, 0}, {200, 80}, &clicks);
  GameObject* label = Box(&b->gameObject(), "Label", {0, 0}, {200, 80});
  // Makes the label itself catch touches, so that the hit has to find its way from the label to
  // the button.
  label->AddComponent<ui::Text>()->raycastTarget = true;
  Tap({50, 40});
  EXPECT_EQ(clicks, 1);
  // A hit reports both the frontmost object and the selectable that will react, here the label's
  // parent.
  EXPECT_EQ(Ui().HitTest({50, 40}).target, label);
  EXPECT_EQ(Ui().HitTest({50, 40}).selectable, b);
}

TEST_F(HitTest, CanvasGroupsBlockOrLetThrough) {
  struct Case {
    const char* name;
    float alpha;
    bool interactable;
    bool blocks;
    int frontClicks;  // the button inside the group
    int backClicks;   // a button behind it
  };
  // Interactable and blocking are separate. A group that blocks without being interactable takes
  // the touch and clicks nothing, while one that does not block passes it on, whether or not it is
  // interactable.
  const Case cases[] = {
      {"normal", 1, true, true, 1, 0},
      {"not interactable swallows", 1, false, true, 0, 0},
      {"lets touches through", 1, true, false, 0, 1},
      {"hidden panel (alpha 0, through)", 0, false, false, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* back = Canvas("Back", 0);
    GameObject* front = Canvas("Front", 1);
    int frontClicks = 0, backClicks = 0;
    ButtonBox(back, "Behind", {0, 0}, {400, 400}, &backClicks);
    GameObject* panel = Box(front, "Panel", {0, 0}, {400, 400});
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    group->SetAlpha(k.alpha);
    group->SetInteractable(k.interactable);
    group->SetBlocksRaycasts(k.blocks);
    ButtonBox(panel, "Inside", {0, 0}, {400, 400}, &frontClicks);
    Tap({100, 100});
    EXPECT_EQ(frontClicks, k.frontClicks);
    EXPECT_EQ(backClicks, k.backClicks);
    // Both canvases go before the next case; otherwise its touches could land on the widgets of
    // this one.
    world.Destroy(back);
    world.Destroy(front);
    Frame();
  }
}

TEST_F(HitTest, DisabledButtonSwallowsTouchAndLooksGrey) {
  GameObject* c = Canvas("C");
  // The stick covers the whole screen but is created before the button, so it lies behind and gets
  // only what the button does not take.
  auto* stick = Stick(c, "move", {0, 0}, {1280, 720});
  int clicks = 0, downs = 0;
  ui::Button* b = ButtonBox(c, "Btn", {100, 100}, {200, 100}, &clicks);
  b->onPointerDown.AddListener([&] { ++downs; });
  b->SetInteractable(false);
  Down(1, {150, 150});
  Frame();
  EXPECT_FALSE(stick->held()) << "a touch on a disabled button must not reach the stick";
  Up(1, {150, 150});
  Frame();
  EXPECT_EQ(clicks, 0);
  // A disabled button raises no pointer events either; the touch just ends there.
  EXPECT_EQ(downs, 0);
  EXPECT_LT(b->CurrentTint().a, 1.0f);
  EXPECT_LT(b->CurrentTint().r, 1.0f);

  // The same button works again once enabled, so the silence above came from the flag and not from
  // the layout.
  b->SetInteractable(true);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
}

TEST_F(HitTest, ClickNeedsTheFingerToLiftOverTheButtonAndShowsPressed) {
  GameObject* c = Canvas("C");
  int clicks = 0, ups = 0;
  ui::Button* b = ButtonBox(c, "Btn", {100, 100}, {200, 100}, &clicks);
  b->onPointerUp.AddListener([&] { ++ups; });
  Down(1, {150, 150});
  Frame();
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->CurrentTint(), b->pressedColor());
  // The button ends at (300, 200), so the finger lifts well outside it.
  Move(1, {600, 600});
  Up(1, {600, 600});
  Frame();
  EXPECT_FALSE(b->pressed());
  // The button that took the touch also gets its release, wherever the finger lifts, so code that
  // acts while held can stop. Only the click depends on the position.
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 0);
}

// Switching off the canvas component and deactivating its object are two separate ways to take a
// dialog out of reach. Both are tried on a canvas nested in another.
TEST_F(HitTest, InactiveObjectsAndSwitchedOffCanvasesTakeNoTouches) {
  GameObject* c = Canvas("C");
  GameObject* nested = ui::CreateCanvas(world, "Dialog", 0, &c->transform());
  int clicks = 0;
  ButtonBox(nested, "Ok", {0, 0}, {100, 100}, &clicks);
  nested->GetComponent<ui::Canvas>()->SetEnabled(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 0);
  nested->GetComponent<ui::Canvas>()->SetEnabled(true);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  nested->SetActive(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, HandlersThatHideOrDestroyWidgetsTakeEffectForLaterTouches) {
  GameObject* c = Canvas("C");
  int behind = 0, front = 0;
  ButtonBox(c, "Behind", {0, 0}, {100, 100}, &behind);
  ui::Button* closer = ButtonBox(c, "Close", {0, 0}, {100, 100}, &front);
  // The handler hides the button in the middle of the frame, while the second tap is still
  // waiting.
  closer->onClick.AddListener([&] { closer->gameObject().SetActive(false); });
  // Two taps within one frame: the second reaches what the first uncovered.
  Down(1, {50, 50});
  Up(1, {50, 50});
  Down(2, {50, 50});
  Up(2, {50, 50});
  // All four events are handled here in order. Each press looks for its target only when its turn
  // comes, so the second one finds the button behind.
  Frame();
  EXPECT_EQ(front, 1);
  EXPECT_EQ(behind, 1);
  ui::Button* self = ButtonBox(c, "SelfDestruct", {200, 0}, {100, 100});
  // The button destroys itself from inside its own click handler, so the dispatch has to cope with
  // the object going away under it.
  self->onClick.AddListener([&] { world.Destroy(&self->gameObject()); });
  Tap({250, 50});
  EXPECT_EQ(Ui().HitTest({250, 50}).target, nullptr) << "a removed object is never hit";
}

TEST_F(HitTest, ToggleFlipsAndReportsOnce) {
  GameObject* c = Canvas("C");
  GameObject* o = ImageBox(c, "T", {0, 0}, {100, 100});
  auto* t = o->AddComponent<ui::Toggle>();
  GameObject* check = Box(o, "Check", {0, 0}, {100, 100});
  // The toggle shows this object while on and hides it while off, which is why it is inactive
  // after the first frame.
  t->graphic = check;
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
  Frame();
  EXPECT_FALSE(check->activeSelf());
  Tap({50, 50});
  Tap({50, 50});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // Two taps have brought the toggle back to off, so this sets the value it already has.
  t->SetIsOn(false);  // no change, no report
  // The second argument turns off the report. The check mark must follow all the same.
  t->SetIsOn(true, false);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(check->activeSelf());
}

}  // namespace
}  // namespace uitest
