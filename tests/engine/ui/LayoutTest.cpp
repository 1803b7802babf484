// Anchors, pivots and the canvas scale under different screens, the safe area, scrolling grids.
#include "UiFixture.h"

#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// Checks where rectangles end up on screen, in pixels with y running downwards, against values
// worked out by hand. The tests place objects on a canvas, change the screen, a scale or the
// scroll position, and lay out again before they read, either with Layout() alone or with a whole
// frame where input or the safe area takes part. ScrollTest does the same for a clipped list whose
// content is a grid of buttons, moved by a finger or by setting its scroll position.
class LayoutTest : public UiFixture {};

// Compares the four edges to a hundredth of a pixel. A failure is reported at a line in here, so
// callers that loop add a SCOPED_TRACE.
void ExpectRect(const ui::UiRect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f);
  EXPECT_NEAR(r.min.y, min.y, 0.01f);
  EXPECT_NEAR(r.max.x, max.x, 0.01f);
  EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

TEST_F(LayoutTest, AnchorsUnderTwoScreenSizes) {
  GameObject* c = Canvas("C");
  // Bottom-right corner, 200x100, 20 units in from both edges.
  GameObject* corner = ui::CreateUiObject(world, "Corner", &c->transform());
  // The arguments are anchor, position, size and pivot. With both anchor and pivot at the far
  // corner, the right edge is 1280 - 20 = 1260 and the left one 1260 - 200 = 1060.
  corner->GetComponent<ui::RectTransform>()->Place({1, 1}, {-20, -20}, {200, 100}, {1, 1});
  // A bar stretched across the top, 10 units from each side, 50 high.
  GameObject* bar = ui::CreateUiObject(world, "Bar", &c->transform());
  auto* barRt = bar->GetComponent<ui::RectTransform>();
  // The anchors span the width but lie on one line at the top, so the offsets mean insets in x (10
  // to 1280 - 10) and plain distances from the top in y (0 to 50).
  barRt->SetAnchorMin({0, 0});
  barRt->SetAnchorMax({1, 0});
  barRt->SetPivot({0.5f, 0});
  barRt->SetOffsets({10, 0}, {-10, 50});
  // Centred child of the bar.
  GameObject* dot = ui::CreateUiObject(world, "Dot", &bar->transform());
  dot->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {20, 20});

  struct Case {
    int w, h;
    float scale;  // the canvas matches the 720 reference height
    Vec2 cornerMin, cornerMax, barMin, barMax, dotCenter;
  };
  // The expected values are canvas units times the scale. On the phone the corner's right edge is
  // (1600 - 20) * 1.5 = 2370 and its bottom edge (720 - 20) * 1.5 = 1050.
  const Case cases[] = {
      {1280, 720, 1.0f, {1060, 600}, {1260, 700}, {10, 0}, {1270, 50}, {640, 25}},
      // A 2400x1080 phone: 1.5 pixels per unit, the canvas is 1600 units wide.
      {2400, 1080, 1.5f, {2070, 900}, {2370, 1050}, {15, 0}, {2385, 75}, {1200, 37.5f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.w);
    engine::platform::Screen::Get().Resize(k.w, k.h);
    Ui().Layout();
    EXPECT_FLOAT_EQ(c->GetComponent<ui::Canvas>()->scaleFactor(), k.scale);
    ExpectRect(corner->GetComponent<ui::RectTransform>()->screenRect(), k.cornerMin, k.cornerMax);
    ExpectRect(barRt->screenRect(), k.barMin, k.barMax);
    const Vec2 dc = dot->GetComponent<ui::RectTransform>()->screenRect().center();
    EXPECT_NEAR(dc.x, k.dotCenter.x, 0.01f);
    EXPECT_NEAR(dc.y, k.dotCenter.y, 0.01f);
    // The canvas itself fills the screen in pixels, whatever its scale.
    ExpectRect(c->GetComponent<ui::RectTransform>()->screenRect(), {0, 0}, {float(k.w), float(k.h)});
  }
}

TEST_F(LayoutTest, ScalerBlendsWidthAndHeight) {
  ui::CanvasScaler s;
  s.SetFitInside(false);
  s.SetMatchWidthOrHeight(0);
  EXPECT_FLOAT_EQ(s.ScaleFor({2560, 720}), 2.0f);
  s.SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(s.ScaleFor({2560, 720}), 1.0f);
  s.SetMatchWidthOrHeight(0.5f);
  // The two ratios, 2 and 1, blend as a geometric mean: halfway gives the square root of 2, not
  // 1.5.
  EXPECT_NEAR(s.ScaleFor({2560, 720}), std::sqrt(2.0f), 1e-5f);
}

TEST_F(LayoutTest, ScalerFitsTheReferenceOnTheShorterSide) {
  const struct {
    Vec2 screen;
    float scale;
  } cases[] = {
      {{1280, 720}, 1.0f}, {{1024, 768}, 0.8f}, {{800, 600}, 0.625f}, {{2340, 1080}, 1.5f}, {{720, 1280}, 0.5625f}};
  ui::CanvasScaler s;
  // By default the smaller of the two ratios wins, so the whole 1280x720 reference fits: 1024x768
  // gives 1024 / 1280 = 0.8 rather than 768 / 720.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(s.ScaleFor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
}

TEST_F(LayoutTest, SafeAreaFitterFollowsTheNotch) {
  GameObject* c = Canvas("C");
  GameObject* safe = ui::CreateUiObject(world, "SafeArea", &c->transform());
  safe->AddComponent<ui::SafeAreaFitter>();
  GameObject* leftButton = ui::CreateUiObject(world, "Left", &safe->transform());
  // Anchor and pivot are both on the left edge, so the button's left side shows where the safe
  // area begins.
  leftButton->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {0, 0}, {100, 100}, {0, 0.5f});
  Frame();
  ExpectRect(safe->GetComponent<ui::RectTransform>()->screenRect(), {0, 0}, {1280, 720});

  engine::platform::Screen::Get().SimulateNotch(80);
  Frame();
  ExpectRect(safe->GetComponent<ui::RectTransform>()->screenRect(), {80, 0}, {1280, 720});
  EXPECT_NEAR(leftButton->GetComponent<ui::RectTransform>()->screenRect().min.x, 80, 0.01f);
  auto* rt = safe->GetComponent<ui::RectTransform>();
  // The fitter works through the anchors, as a share of the screen: 80 / 1280 = 0.0625.
  EXPECT_NEAR(rt->anchorMin().x, 80.0f / 1280.0f, 1e-6f);
  EXPECT_EQ(rt->anchorMax(), Vec2(1, 1));

  engine::platform::Screen::Get().Resize(2400, 1080);  // the notch stays, the screen grows
  Frame();
  // The share has to be worked out again for the new width; the old 0.0625 would put the edge at
  // 150 pixels.
  ExpectRect(rt->screenRect(), {80, 0}, {2400, 1080});
}

TEST_F(LayoutTest, TransformScaleGrowsAboutThePivot) {
  GameObject* c = Canvas("C");
  GameObject* o = ui::CreateUiObject(world, "Pop", &c->transform());
  o->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  o->transform().SetLocalScale({2, 2, 1});
  Ui().Layout();
  // The centre stays at (640, 360) and the doubled size of 200 reaches 100 to each side.
  ExpectRect(o->GetComponent<ui::RectTransform>()->screenRect(), {540, 260}, {740, 460});
}

class ScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* c = Canvas("C");
    view = ImageBox(c, "List", {100, 100}, {400, 300});
    scroll = view->AddComponent<ui::ScrollRect>();
    GameObject* content = ui::CreateUiObject(world, "Content", &view->transform());
    auto* crt = content->GetComponent<ui::RectTransform>();
    // The content is as wide as the view and hangs from its top edge. Its height starts at 0 and
    // comes from the grid, growing downwards.
    crt->SetAnchorMin({0, 0});
    crt->SetAnchorMax({1, 0});
    crt->SetPivot({0.5f, 0});
    crt->SetOffsets({0, 0}, {0, 0});
    scroll->content = crt;
    grid = content->AddComponent<ui::GridLayout>();
    grid->SetCellSize({120, 100});
    grid->SetSpacing({10, 10});
    // The 1x1 size gives way to the grid's cells. The buttons share one click counter.
    for (int i = 0; i < 10; ++i)
      items.push_back(ButtonBox(content, "Item" + std::to_string(i), {0, 0}, {1, 1}, &clicks));
    Frame();
  }
  GameObject* view = nullptr;
  ui::ScrollRect* scroll = nullptr;
  ui::GridLayout* grid = nullptr;
  std::vector<ui::Button*> items;
  int clicks = 0;
};

TEST_F(ScrollTest, GridPlacesCellsRowByRowAndFitsTheContent) {
  // 400 wide: three columns of 120 with 10 between; ten items make four rows.
  EXPECT_EQ(grid->ColumnsFor(400), 3);
  // Three columns need 3 * 120 + 2 * 10 = 380 and a fourth would not fit in 400. Item 4 is
  // therefore in the second row and column, at (100 + 130, 100 + 110).
  ExpectRect(items[0]->gameObject().GetComponent<ui::RectTransform>()->screenRect(), {100, 100}, {220, 200});
  ExpectRect(items[4]->gameObject().GetComponent<ui::RectTransform>()->screenRect(), {230, 210}, {350, 310});
  EXPECT_NEAR(scroll->content->screenRect().size().y, 4 * 100 + 3 * 10, 0.01f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, DragScrollsWithinRangeAndCancelsTheItemPress) {
  Down(1, {150, 350});  // on Item6 (third row, first column)
  // The press needs a frame of its own, so that the button is seen pressed before the drag takes
  // it away.
  Frame();
  EXPECT_TRUE(items[6]->pressed());
  Move(1, {150, 250});
  Frame();
  EXPECT_FALSE(items[6]->pressed()) << "a drag turns the press into scrolling";
  Up(1, {150, 250});
  Frame();
  EXPECT_EQ(clicks, 0);
  // Moved up by 100 pixels of its 130-pixel range.
  EXPECT_NEAR(scroll->content->screenRect().min.y, 0, 0.01f);
  // The content is 430 high in a view of 300, which leaves 130 to scroll; 1 is the top and 0 the
  // bottom.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 130.0f, 1e-4f);
  // Far past the end: kept at the bottom.
  Down(2, {150, 390});
  Move(2, {150, -2000});
  Up(2, {150, -2000});
  Frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_NEAR(scroll->content->screenRect().max.y, 400, 0.01f);
}

TEST_F(ScrollTest, ChildrenOutsideTheViewportAreClippedAndUntouchable) {
  // Item9 sits at y 430..530, below the viewport (100..400).
  const ui::UiRect r = items[9]->gameObject().GetComponent<ui::RectTransform>()->screenRect();
  EXPECT_GT(r.min.y, 400);
  EXPECT_EQ(Ui().HitTest(r.center()).target, nullptr);
  // Nothing drawn below the viewport.
  Ui().BuildDrawList();
  // Clipping cuts the geometry itself, so no vertex may lie past the view's lower edge at 400.
  for (const auto& v : Ui().drawList().vertices) EXPECT_LE(v.position.y, 400.0f + 1e-3f);
  // Scrolled to the bottom it can be tapped.
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  // Read again after the frame, because the first rectangle is a copy from before the scroll.
  const ui::UiRect r2 = items[9]->gameObject().GetComponent<ui::RectTransform>()->screenRect();
  Tap(r2.center());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
