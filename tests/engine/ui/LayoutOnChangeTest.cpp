// The UI redoes only the layout whose inputs changed: a still screen costs no layout, a changed
// label lays out that label alone, a moved panel its own subtree, and a switched item in a grid the
// grid's items that move; a world nobody draws gets no draw list. Counted by the UI system, not timed.
#include "UiFixture.h"

#include <functional>

#include "engine/ui/Font.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// Measures what a layout costs on one small screen. SetUp builds the panel and the grid and
// settles them; a test then changes something, draws a frame and reads the counters the UI system
// has kept since their last reset: rectangles and texts laid out, objects walked, objects
// compared, passes run. The counters add up over frames, so a test that measures several changes
// resets them in between. Where the result matters more than its cost, the tests read screen
// rectangles, fade values or the draw list.
class LayoutOnChangeTest : public UiFixture {
 protected:
  // A HUD of a panel with three labels, and a grid of four items in two columns that fits its height.
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* c = Canvas("C");
    panel = Box(c, "Panel", {0, 0}, {600, 300});
    // The labels start at y 0, 100 and 200 and are 80 high, so they lie apart within the panel's
    // 300.
    for (int i = 0; i < 3; ++i) {
      GameObject* o = Box(panel, "Label" + std::to_string(i), {0, 100.0f * i}, {600, 80});
      labels.push_back(o->AddComponent<ui::Text>());
      labels.back()->text = "Day:" + std::to_string(i + 1);
    }
    // The height can be 0 because the grid sets its own: four items in two columns make two rows
    // of 100.
    grid = Box(c, "Grid", {700, 0}, {400, 0});
    auto* g = grid->AddComponent<ui::GridLayout>();
    g->SetCellSize({100, 100});
    g->SetColumns(2);
    for (int i = 0; i < 4; ++i) items.push_back(Box(grid, "Item" + std::to_string(i), {0, 0}, {10, 10}));
    Settle();
  }
  // Frames drawn as a renderer draws them, until nothing is left to lay out.
  void Settle() {
    // The counters are reset after these frames, so the cost of building the screen stays out of a
    // test's numbers.
    for (int i = 0; i < 3; ++i) Draw();
    Ui().ResetLayoutCounts();
  }
  void Draw() {
    Frame();
    // Asking for the list is what a renderer does; a world where nobody asks gets none built. A
    // failed ASSERT returns from Draw alone, and the calling test goes on.
    ASSERT_NE(ui::CurrentDrawList(world), nullptr);
  }
  // Returns a copy, so a later reset does not alter what a test has already read. The cast is
  // there because this method is const and Ui() needs a fixture that is not.
  ui::UiSystem::LayoutCounts Counts() const { return const_cast<LayoutOnChangeTest*>(this)->Ui().layoutCounts(); }

  GameObject* panel = nullptr;
  GameObject* grid = nullptr;
  // Text components, not objects: the tests change the text directly and go through gameObject()
  // to reach the rectangle.
  std::vector<ui::Text*> labels;
  std::vector<GameObject*> items;
};

TEST_F(LayoutOnChangeTest, AStillScreenLaysNothingOut) {
  Draw();
  Draw();
  // The last reset was at the end of SetUp, so these zeros cover both frames.
  EXPECT_EQ(Counts().rects, 0);
  EXPECT_EQ(Counts().texts, 0);
  // An empty list fails only where a font is available; without one there are no glyphs to put in
  // it.
  EXPECT_FALSE(ui::CurrentDrawList(world)->vertices.empty() && ui::Fonts::Instance().available())
      << "the labels are still drawn";
}

TEST_F(LayoutOnChangeTest, AStillScreenWalksNoObjectUntilSomethingChanges) {
  Draw();
  EXPECT_EQ(Counts().nodes, 0) << "the last layout's inputs all stand";
  // A pass still runs in a still frame; it ends without walking an object.
  EXPECT_GE(Counts().passes, 1);
  // The panel moves but the label is the one measured: at x 0 inside the panel, it must land on
  // screen x 5.
  panel->GetComponent<ui::RectTransform>()->SetAnchoredPosition({5, 0});
  Draw();
  EXPECT_GT(Counts().nodes, 0);
  EXPECT_NEAR(labels[0]->gameObject().GetComponent<ui::RectTransform>()->screenRect().min.x, 5, 0.01f);
  Ui().ResetLayoutCounts();
  Draw();
  EXPECT_EQ(Counts().nodes, 0) << "laid out once, then still again";
}

// Each thing a rectangle depends on, changed in turn between frames of a settled screen: the
// next layout walks what it changed, and finds what a walk of the whole tree finds.
TEST_F(LayoutOnChangeTest, EveryInputOfALayoutMakesItWalk) {
  GameObject* label = &labels[1]->gameObject();
  auto* labelRect = label->GetComponent<ui::RectTransform>();
  // Switched off from the start, so that a later case can switch it on for the first time.
  GameObject* hidden = Box(panel, "Hidden", {0, 0}, {50, 50});
  hidden->SetActive(false);
  auto* stick = Box(panel, "Stick", {0, 200}, {50, 50})->AddComponent<ui::Joystick>();
  ui::Button* button = ButtonBox(panel, "Button", {100, 200}, {50, 50});
  GameObject* canvas = &panel->transform().parent()->gameObject();
  // Gives the notch case a rectangle that follows the safe area.
  Box(canvas, "Safe", {0, 0}, {10, 10})->AddComponent<ui::SafeAreaFitter>();
  auto* group = panel->AddComponent<ui::CanvasGroup>();
  auto* inner = Box(canvas, "Inner", {0, 0}, {10, 10})->AddComponent<ui::Canvas>();
  auto* gridLayout = grid->GetComponent<ui::GridLayout>();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in this order on one screen and each change stays, so they lean on each other:
  // "switched on" undoes "switched off", and the component destroyed is the one added just before.
  // Moving a case can leave a later one with nothing to change.
  const std::vector<Case> cases = {
      {"anchors",
       [&] {
         labelRect->SetAnchorMin({0.1f, labelRect->anchorMin().y});
       }},
      {"other anchors",
       [&] {
         labelRect->SetAnchorMax({labelRect->anchorMax().x, 0.7f});
       }},
      {"both anchors",
       [&] {
         labelRect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.9f});
       }},
      {"pivot",
       [&] {
         labelRect->SetPivot({1, 1});
       }},
      {"position", [&] { labelRect->SetAnchoredPosition(labelRect->anchoredPosition() + Vec2(0, 3)); }},
      {"size", [&] { labelRect->SetSizeDelta(labelRect->sizeDelta() - Vec2(7, 0)); }},
      {"placed",
       [&] {
         labelRect->Place({1, 0}, {-20, 10}, {120, 40});
       }},
      {"stretched", [&] { labelRect->Stretch(); }},
      {"offsets",
       [&] {
         labelRect->SetOffsets({1, 2}, {-3, -4});
       }},
      {"a transform's scale",
       [&] {
         label->transform().SetLocalScale({1.5f, 1, 1});
       }},
      {"a parent's scale",
       [&] {
         panel->transform().SetLocalScale({0.5f, 0.5f, 1});
       }},
      {"switched off", [&] { label->SetActive(false); }},
      {"switched on", [&] { label->SetActive(true); }},
      {"a hidden child switched on", [&] { hidden->SetActive(true); }},
      {"a child added",
       [&] {
         Box(label, "New", {0, 0}, {10, 10});
       }},
      {"a child moved to another parent", [&] { label->transform().SetParent(&grid->transform(), false); }},
      {"the order of siblings", [&] { label->transform().SetAsFirstSibling(); }},
      {"a child destroyed", [&] { world.Destroy(&labels[2]->gameObject()); }},
      {"a component added", [&] { label->AddComponent<ui::CanvasGroup>()->SetAlpha(0.3f); }},
      {"a component destroyed", [&] { world.Destroy(label->GetComponent<ui::CanvasGroup>()); }},
      {"a fade group's alpha", [&] { group->SetAlpha(0.25f); }},
      {"a fade group greying its buttons", [&] { group->SetInteractable(false); }},
      {"a fade group letting touches through", [&] { group->SetBlocksRaycasts(false); }},
      {"a fade group switched off", [&] { group->SetEnabled(false); }},
      {"a button switched off", [&] { button->SetInteractable(false); }},
      {"a switched-off button's tint",
       [&] {
         // This tint shows because the case before switched the button off. The fade group was
         // disabled earlier still, so the button's own state decides its colour here.
         button->SetDisabledColor({1, 0, 0, 1});
       }},
      {"a button switched on", [&] { button->SetInteractable(true); }},
      {"a button's tint",
       [&] {
         button->SetNormalColor({0, 1, 0, 1});
       }},
      {"a button pressed", [&] { Down(1, Ui().StateOf(button->gameObject()).screenRect.center()); }},
      {"a held button's tint",
       [&] {
         // Needs the finger put down by the case before; the next case lifts it.
         button->SetPressedColor({0, 0, 1, 1});
       }},
      {"and let go", [&] { Up(1, Ui().StateOf(button->gameObject()).screenRect.center()); }},
      {"a stick's radius", [&] { stick->SetRadius(30); }},
      {"a grid's cells",
       [&] {
         // By now the middle label is a child of the grid as well, moved there by an earlier case.
         gridLayout->SetCellSize({50, 60});
       }},
      {"a grid's columns", [&] { gridLayout->SetColumns(1); }},
      {"a grid's spacing",
       [&] {
         gridLayout->SetSpacing({5, 7});
       }},
      {"a grid's padding",
       [&] {
         gridLayout->SetPaddingTopLeft({3, 9});
       }},
      {"a grid's other padding",
       [&] {
         gridLayout->SetPaddingBottomRight({4, 11});
       }},
      {"a grid keeping its height", [&] { gridLayout->SetFitHeight(false); }},
      {"a grid switched off", [&] { gridLayout->SetEnabled(false); }},
      {"a notch", [&] { engine::platform::Screen::Get().SimulateNotch(40); }},
      {"the screen's size", [&] { engine::platform::Screen::Get().Resize(1024, 768); }},
      {"a canvas scaler",
       [&] {
         canvas->GetComponent<ui::CanvasScaler>()->SetReferenceResolution({1000, 600});
       }},
      {"a canvas scaler's match",
       [&] {
         auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
         // The match value counts once fitting is off. The screen is 1024x768 by now and the
         // reference 1000x600, so matching the height gives 768 / 600 = 1.28, where fitting the
         // whole reference would give 1.024.
         scaler->SetFitInside(false);
         scaler->SetMatchWidthOrHeight(1.0f);
       }},
      {"a canvas scaler switched off", [&] { canvas->GetComponent<ui::CanvasScaler>()->SetEnabled(false); }},
      {"a canvas's order", [&] { canvas->GetComponent<ui::Canvas>()->SetSortOrder(4); }},
      {"a canvas inside switched off", [&] { inner->SetEnabled(false); }},
      {"and on again", [&] { inner->SetEnabled(true); }},
      {"a canvas inside drawn on its own", [&] { inner->SetOverrideSorting(true); }},
      {"in its own order", [&] { inner->SetSortOrder(9); }},
      {"a canvas inside moved out of the tree", [&] { inner->transform().SetParent(nullptr); }},
      {"a root canvas switched off", [&] { inner->gameObject().SetActive(false); }},
  };
  // Flattens the state of the canvas's rectangles, inactive ones included, and then the drawn
  // vertices into one list of floats, so that two layouts can be compared with a single ==.
  auto everything = [&] {
    std::vector<float> out;
    for (auto* t : canvas->GetComponentsInChildren<ui::RectTransform>(true)) {
      // The spare exists in the first snapshot and is gone in the second; counting it would make
      // the two differ in length.
      if (t->gameObject().name == "Spare") continue;
      const auto s = Ui().StateOf(t->gameObject());
      out.insert(out.end(),
                 {float(s.laidOut), s.screenRect.min.x, s.screenRect.min.y, s.screenRect.max.x, s.screenRect.max.y,
                  s.clip.min.x, s.clip.max.y, s.alpha, float(s.interactable), float(s.blocksRaycasts)});
    }
    for (const auto& v : ui::CurrentDrawList(world)->vertices)
      out.insert(out.end(), {v.position.x, v.position.y, v.color.r, v.color.a});
    return out;
  };
  for (const auto& c : cases) {
    // Being inactive, the spare adds nothing to the picture, yet removing it later changes the
    // tree and forces the full walk to compare with.
    GameObject* spare = Box(canvas, "Spare", {0, 0}, {1, 1});
    spare->SetActive(false);
    Settle();
    // Settle has just reset the counters, so this extra frame is the one the zero below is
    // measured on.
    Draw();
    // An ASSERT here ends the whole test, which suits cases that build on the ones before.
    ASSERT_EQ(Counts().nodes, 0) << "settled before " << c.what;
    c.change();
    Draw();
    // No reset is needed first: the count was just shown to be 0, so what it holds now comes from
    // the change.
    EXPECT_GT(Counts().nodes, 0) << c.what;
    const auto changed = everything();
    // Another shape of the tree once the spare is gone at the frame's end: the next layout walks
    // all of it.
    world.Destroy(spare);
    // The first of the two frames still starts with the spare in the tree; the second is laid out
    // without it.
    Ui().ResetLayoutCounts();
    Draw();
    Draw();
    EXPECT_GT(Counts().nodes, 3) << c.what;
    // The first snapshot came from a layout that walked what had changed, this one from a walk of
    // the tree. An input the layout failed to notice would show up as a difference.
    EXPECT_EQ(everything(), changed) << c.what;
  }
}

TEST_F(LayoutOnChangeTest, AChangedLabelLaysOutThatLabelOnly) {
  if (!ui::Fonts::Instance().available()) GTEST_SKIP() << "no Japanese font installed";
  labels[1]->text = "Day:9/10";
  Draw();
  EXPECT_EQ(Counts().texts, 1);
  EXPECT_EQ(Counts().rects, 0) << "no rectangle depends on a label's text";
  Draw();
  // The counters were not reset, so laying the text out again would have made this 2.
  EXPECT_EQ(Counts().texts, 1) << "and only once";
}

// A layout looks at the objects that told of a change and at nothing else: not at the rest of a
// still screen, nor at objects the walk does not reach.
TEST_F(LayoutOnChangeTest, ALayoutComparesTheChangedObjectsOnly) {
  Draw();
  EXPECT_EQ(Counts().compared, 0) << "a still screen";
  auto* rect = labels[1]->gameObject().GetComponent<ui::RectTransform>();
  const Vec2 size = rect->sizeDelta();
  // Two calls that cancel out: the object reports a change, is compared once however often it
  // reported, and is then found equal to the last layout, so nothing is walked.
  rect->SetSizeDelta(size + Vec2(10, 0));
  rect->SetSizeDelta(size);
  Draw();
  EXPECT_EQ(Counts().compared, 1) << "the label told of a change";
  EXPECT_EQ(Counts().nodes, 0) << "and is back where it was";
  Ui().ResetLayoutCounts();
  GameObject* off = Box(panel, "Off", {0, 0}, {10, 10});
  Box(off, "Below", {0, 0}, {10, 10});
  // Settled twice, once after adding the objects and once after switching them off, because both
  // are changes with a cost of their own.
  Settle();
  off->SetActive(false);
  Settle();
  // Changes both the switched-off object and the child below it; the walk stops before either.
  off->transform().GetChild(0)->gameObject().GetComponent<ui::RectTransform>()->SetSizeDelta({50, 50});
  off->GetComponent<ui::RectTransform>()->SetSizeDelta({60, 60});
  Draw();
  EXPECT_EQ(Counts().compared, 0) << "what the walk does not reach";
  EXPECT_EQ(Counts().nodes, 0);
  rect->SetAnchoredPosition({3, 4});
  // Scaling an item leaves its cell as it was, so neither the grid nor the other items are walked.
  items[2]->transform().SetLocalScale({2, 2, 1});
  Draw();
  EXPECT_EQ(Counts().compared, 2);
  EXPECT_EQ(Counts().nodes, 2) << "the label and the item, each alone";
}

TEST_F(LayoutOnChangeTest, AMovedOrResizedRectangleLaysOutItsOwnSubtree) {
  // A label has no children, so its subtree is one rectangle.
  labels[2]->gameObject().GetComponent<ui::RectTransform>()->SetSizeDelta({500, 80});
  Draw();
  EXPECT_EQ(Counts().rects, 1);
  EXPECT_EQ(Counts().nodes, 1) << "the label alone is walked";
  Ui().ResetLayoutCounts();
  panel->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 20});
  Draw();
  EXPECT_EQ(Counts().rects, 4) << "the panel and its three labels";
  EXPECT_EQ(Counts().nodes, 4);
  EXPECT_NEAR(labels[0]->gameObject().GetComponent<ui::RectTransform>()->screenRect().min.y, 20, 0.01f);
  Ui().ResetLayoutCounts();
  // The labels keep their own values, but their screen rectangles follow from the panel's scale,
  // so they are laid out with it.
  panel->transform().SetLocalScale({2, 2, 1});
  Draw();
  EXPECT_EQ(Counts().rects, 4);
}

TEST_F(LayoutOnChangeTest, SwitchingAGridItemLaysOutTheGridAndTheItemsAfterIt) {
  // Item 2 moves to the second cell of the first row and item 3 to the first cell of the second.
  // Item 0 stays, and so does the grid's height of 200.
  items[1]->SetActive(false);
  Draw();
  EXPECT_EQ(Counts().rects, 2) << "items 2 and 3 move back a cell; three items still take two rows";
  Ui().ResetLayoutCounts();
  items[3]->SetActive(false);
  Draw();
  // Items 0 and 2 keep their cells, but the grid above them goes from 200 to 100 high, so the
  // count is the grid and both items.
  EXPECT_EQ(Counts().rects, 3) << "two items left: the grid shrinks to one row, and so do its items' parent";
  EXPECT_NEAR(grid->GetComponent<ui::RectTransform>()->screenRect().size().y, 100, 0.01f);
}

TEST_F(LayoutOnChangeTest, AWorldNobodyDrawsBuildsNoDrawList) {
  // A world of its own, because the fixture's has been drawn since SetUp.
  engine::World headless;
  GameObject* c = ui::CreateCanvas(headless, "C");
  GameObject* o = ui::CreateUiObject(headless, "Box", &c->transform());
  o->AddComponent<ui::Image>();
  headless.Step(1.0f / 60.0f);
  // The variable does not hide the namespace further down: before a :: the compiler looks for
  // namespaces and types, not variables.
  auto& ui = headless.GetOrAddSubsystem<ui::UiSystem>();
  // Reads the stored list directly. Going through CurrentDrawList would build it, so this check
  // has to come first.
  EXPECT_TRUE(ui.drawList().vertices.empty()) << "nothing asked for it";
  // No size was set on the box, so 100 is the width a new UI object starts with.
  EXPECT_NEAR(o->GetComponent<ui::RectTransform>()->screenRect().size().x, 100, 0.01f) << "laid out all the same";
  EXPECT_FALSE(ui::CurrentDrawList(headless)->vertices.empty()) << "built at once when a renderer asks";
}

// Pictures skip the per-frame calls; a game's class built on one keeps its own.
struct BlinkingImage : ui::Image {
  // Counts calls, so a skipped Update shows as a number too low.
  int updates = 0;
  void Update() override { ++updates; }
};

TEST_F(LayoutOnChangeTest, AClassBuiltOnAPictureStillGetsItsUpdate) {
  auto* blink = items[0]->AddComponent<BlinkingImage>();
  Frame();
  Frame();
  EXPECT_EQ(blink->updates, 2);
  // A plain picture reports no frame hooks; a class that overrides Update reports them, and so
  // stays among the objects called in a frame.
  EXPECT_FALSE(items[0]->AddComponent<ui::Image>()->HasFrameHooks());
  EXPECT_TRUE(blink->HasFrameHooks());
}

// The layout remembers which components each object has; whatever changes them counts at once.
TEST_F(LayoutOnChangeTest, ComponentsAddedSwitchedOrDestroyedCountInTheNextLayout) {
  // Reads the fade an object ends up with, its parents' groups included. Most checks below call
  // Layout() without a frame, so a change has to count right after it is made.
  auto alphaOf = [&](GameObject* o) { return Ui().StateOf(*o).alpha; };
  GameObject* label0 = &labels[0]->gameObject();
  GameObject* label1 = &labels[1]->gameObject();
  GameObject* label2 = &labels[2]->gameObject();
  auto* half = panel->AddComponent<ui::CanvasGroup>();
  half->SetAlpha(0.5f);
  Ui().Layout();
  EXPECT_FLOAT_EQ(alphaOf(label0), 0.5f) << "a group added between frames";
  auto* fifth = panel->AddComponent<ui::CanvasGroup>();
  fifth->SetAlpha(0.2f);
  // Two groups now sit on the panel, 0.5 and 0.2. With the first disabled the layout must pass
  // over it and take the second.
  half->SetEnabled(false);
  Ui().Layout();
  EXPECT_FLOAT_EQ(alphaOf(label0), 0.2f) << "the first group switched off: the next one counts";
  // A destroyed component leaves the world at the frame's end, yet the layout must ignore it from
  // now on. The other group is still off, so the alpha is back to 1.
  world.Destroy(fifth);
  Ui().Layout();
  EXPECT_FLOAT_EQ(alphaOf(label0), 1.0f) << "a group destroyed counts before the end of the frame";
  half->SetEnabled(true);
  Ui().Layout();
  EXPECT_FLOAT_EQ(alphaOf(label0), 0.5f);

  // Objects met in other places of the walk than last time keep their own components.
  label1->AddComponent<ui::CanvasGroup>()->SetAlpha(0.4f);
  Draw();
  // With the first label off, the walk meets the other two one place earlier than last time.
  // Components remembered by place would give them each other's fades.
  label0->SetActive(false);
  Draw();
  // The panel's 0.5 times the label's own 0.4. The third label has no group and stays at 0.5.
  EXPECT_FLOAT_EQ(alphaOf(label1), 0.2f);
  EXPECT_FLOAT_EQ(alphaOf(label2), 0.5f);
  label0->SetActive(true);
  // Two changes in one layout: the first label comes back, and the third moves below the second
  // and takes on its 0.5 * 0.4 = 0.2.
  label2->transform().SetParent(&label1->transform());
  Ui().Layout();
  EXPECT_FLOAT_EQ(alphaOf(label0), 0.5f);
  EXPECT_FLOAT_EQ(alphaOf(label2), 0.2f) << "now below the label's group";
}

}  // namespace
}  // namespace uitest
