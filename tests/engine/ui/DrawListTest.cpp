// What the UI hands the renderer: quads in screen pixels, fills, text from the atlas, batches.
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Sprites.h"

namespace uitest {
namespace {

class DrawListTest : public UiFixture {
 protected:
  // Bounding box of all vertices of the draw list.
  static ui::UiRect Extent(const ui::DrawList& d) {
    // Starts inverted, so the first vertex sets both corners. An empty list keeps the inverted
    // rectangle.
    ui::UiRect r{Vec2(1e9f), Vec2(-1e9f)};
    for (const auto& v : d.vertices) {
      r.min = glm::min(r.min, v.position);
      r.max = glm::max(r.max, v.position);
    }
    return r;
  }
  // Area covered by the triangles of the draw list.
  static float Area(const ui::DrawList& d) {
    float a = 0;
    // Walks whole triangles, three indices at a time.
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
      const Vec2 p0 = d.vertices[d.indices[i]].position, p1 = d.vertices[d.indices[i + 1]].position,
                 p2 = d.vertices[d.indices[i + 2]].position;
      // Half the absolute cross product of two edges, so winding does not matter. Overlapping
      // triangles count twice, which makes a part drawn twice show up as too much area.
      a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return a;
  }
};

TEST_F(DrawListTest, FillAmountsCoverTheirShare) {
  GameObject* c = Canvas("C");
  auto* img = ImageBox(c, "Gauge", {100, 100}, {200, 100})->GetComponent<ui::Image>();
  struct Case {
    ui::FillMethod method;
    float fill;
    bool fromStart;
    ui::UiRect extent;
  };
  // The image covers x 100 to 300 and y 100 to 200, with y growing downwards. None ignores the
  // amount, a vertical fill from the start rises from the bottom edge, and a radial fill from the
  // start turns clockwise from the top. A horizontal quarter is 50 pixels wide and lies at the
  // left or the right end.
  const Case cases[] = {
      {ui::FillMethod::None, 0.3f, true, {{100, 100}, {300, 200}}},
      {ui::FillMethod::Horizontal, 0.25f, true, {{100, 100}, {150, 200}}},
      {ui::FillMethod::Horizontal, 0.25f, false, {{250, 100}, {300, 200}}},
      {ui::FillMethod::Vertical, 0.5f, true, {{100, 150}, {300, 200}}},
      {ui::FillMethod::Radial360, 0.25f, true, {{200, 100}, {300, 150}}},   // top-right quarter
      {ui::FillMethod::Radial360, 0.25f, false, {{100, 100}, {200, 150}}},  // top-left quarter
      {ui::FillMethod::Radial360, 1.0f, true, {{100, 100}, {300, 200}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.method) * 100 + k.fill * 10);
    img->fillMethod = k.method;
    img->fillAmount = k.fill;
    img->fillFromStart = k.fromStart;
    Ui().BuildDrawList();
    const auto& d = Ui().drawList();
    const ui::UiRect e = Extent(d);
    EXPECT_NEAR(e.min.x, k.extent.min.x, 0.01f);
    EXPECT_NEAR(e.min.y, k.extent.min.y, 0.01f);
    EXPECT_NEAR(e.max.x, k.extent.max.x, 0.01f);
    EXPECT_NEAR(e.max.y, k.extent.max.y, 0.01f);
    const float share = k.method == ui::FillMethod::None ? 1.0f : k.fill;
    // Checks the area besides the bounding box, since a radial shape could have the right extent
    // and still cover the wrong share. A quarter of 200 * 100 is 5000.
    EXPECT_NEAR(Area(d), 200 * 100 * share, 1.0f);
  }
  img->fillMethod = ui::FillMethod::Horizontal;
  img->fillAmount = 0;
  Ui().BuildDrawList();
  // An amount of zero must give no triangles at all, not ones of zero width.
  EXPECT_TRUE(Ui().drawList().indices.empty());
}

TEST_F(DrawListTest, BatchesFollowTexturesInDrawOrder) {
  GameObject* c = Canvas("C");
  // Two by two pixels of four bytes each make the 16 bytes.
  const int sprite = ui::Sprites::Register("test/red", 2, 2, std::vector<uint8_t>(16, 255));
  ImageBox(c, "A", {0, 0}, {10, 10});
  ImageBox(c, "B", {20, 0}, {10, 10});  // same white texture: one batch with A
  ImageBox(c, "S", {40, 0}, {10, 10})->GetComponent<ui::Image>()->sprite = sprite;
  ImageBox(c, "D", {60, 0}, {10, 10});
  Ui().BuildDrawList();
  const auto& d = Ui().drawList();
  // D uses the white texture again, but merging it with A and B would draw it before S. Batches
  // therefore join neighbours only: 12 indices for A and B, 6 for S, and D starts at 18.
  ASSERT_EQ(d.batches.size(), 3u);
  EXPECT_EQ(d.batches[0].texture, ui::TextureKind::White);
  EXPECT_EQ(d.batches[0].indexCount, 12u);
  EXPECT_EQ(d.batches[1].texture, ui::TextureKind::Sprite);
  EXPECT_EQ(d.batches[1].textureId, sprite);
  EXPECT_EQ(d.batches[2].firstIndex, 18u);
  EXPECT_EQ(ui::FindSprite(sprite)->width, 2);
  // Registering a known name again replaces the image under the same id and raises its version, so
  // widgets that hold the id stay valid.
  EXPECT_EQ(ui::Sprites::Register("test/red", 1, 1, std::vector<uint8_t>(4, 0)), sprite) << "ids are stable";
  EXPECT_EQ(ui::FindSprite(sprite)->version, 2u);
  // A file that cannot be loaded gives id 0 instead of an exception.
  EXPECT_EQ(ui::Sprites::Load("no/such.png"), 0);
}

TEST_F(DrawListTest, FadeGroupAlphaAndDisabledTintReachTheColours) {
  GameObject* c = Canvas("C");
  GameObject* panel = Box(c, "Panel", {0, 0}, {400, 400});
  panel->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  ui::Button* b = ButtonBox(panel, "Btn", {0, 0}, {100, 100});
  b->SetInteractable(false);
  Ui().BuildDrawList();
  const auto& v = Ui().drawList().vertices;
  // One quad: the panel has no picture of its own, so the vertices are all the button's.
  ASSERT_EQ(v.size(), 4u);
  // The group's alpha multiplies the tint's alpha and leaves its red as it was.
  EXPECT_NEAR(v[0].color.a, 0.5f * b->disabledColor().a, 1e-5f);
  EXPECT_NEAR(v[0].color.r, b->disabledColor().r, 1e-5f);
  panel->GetComponent<ui::CanvasGroup>()->SetAlpha(0);
  Ui().BuildDrawList();
  // Fully faded widgets are left out of the list instead of being drawn invisibly.
  EXPECT_TRUE(Ui().drawList().vertices.empty());
}

TEST_F(DrawListTest, TextDrawsGlyphQuadsFromTheAtlasInsideItsRectangle) {
  if (!ui::Fonts::Instance().available()) GTEST_SKIP() << "no Japanese font installed";
  GameObject* c = Canvas("C");
  GameObject* o = Box(c, "Label", {100, 100}, {600, 60});
  auto* t = o->AddComponent<ui::Text>();
  t->text = "敵の出現まで:120";
  t->fontSize = 32;
  t->hAlign = engine::ui::HAlign::Center;
  Ui().BuildDrawList();
  const auto& d = Ui().drawList();
  ASSERT_FALSE(d.batches.empty());
  EXPECT_EQ(d.batches[0].texture, ui::TextureKind::FontAtlas);
  // The string has ten characters, and each gives one quad of four vertices.
  EXPECT_EQ(d.vertices.size(), 4u * 10);
  const ui::UiRect e = Extent(d);
  EXPECT_GE(e.min.x, 100);
  EXPECT_LE(e.max.x, 700);
  // The box runs from 100 to 700, so its middle is 400; the tolerance allows for the space around
  // the glyphs' ink.
  EXPECT_NEAR((e.min.x + e.max.x) / 2, 400, 8) << "centred";
  EXPECT_EQ(t->lastLayout().lineCount, 1);
  // A transform's scale stretches the glyphs already in the atlas instead of adding a size.
  const float width = e.size().x;
  auto& fonts = ui::Fonts::Instance();
  const int pages = fonts.pageCount();
  // The page count and the last page's version together reveal whether new glyphs were drawn into
  // the atlas.
  const uint64_t version = fonts.page(pages - 1).version;
  o->transform().SetLocalScale({1.5f, 1.5f, 1});
  Ui().BuildDrawList();
  EXPECT_NEAR(Extent(Ui().drawList()).size().x, 1.5f * width, 1);
  // The box's middle is 300 from the pivot at x = 100, so scaling by 1.5 moves it to 550.
  EXPECT_NEAR(Extent(Ui().drawList()).center().x, 100 + 1.5f * 300, 8) << "scaled about the pivot (top left)";
  EXPECT_EQ(fonts.pageCount(), pages);
  EXPECT_EQ(fonts.page(pages - 1).version, version);
  // Undone first, so that the next measurement shows the effect of the screen size alone.
  o->transform().SetLocalScale({1, 1, 1});
  // On a screen twice as large, glyphs are laid out at twice the pixel size.
  engine::platform::Screen::Get().Resize(2560, 1440);
  Ui().BuildDrawList();
  EXPECT_NEAR(Extent(Ui().drawList()).size().x, 2 * width, 6);
}

TEST_F(DrawListTest, HeldStickDrawsRingAndKnobOnlyWhileHeld) {
  GameObject* c = Canvas("C");
  Stick(c, "move", {0, 0}, {640, 720});
  Frame();
  EXPECT_TRUE(ui::CurrentDrawList(world)->vertices.empty());
  Down(1, {300, 300});
  Frame();
  const ui::UiRect e = Extent(*ui::CurrentDrawList(world));
  // The ring is centred where the finger went down, not on the middle of the stick's 640 by 720
  // area.
  EXPECT_NEAR(e.center().x, 300, 1);
  EXPECT_NEAR(e.size().x, 180, 1);  // the ring of radius 90
  Up(1, {300, 300});
  Frame();
  EXPECT_TRUE(ui::CurrentDrawList(world)->vertices.empty());
  // The free function must hand out the very list the UI system holds, not a copy.
  EXPECT_EQ(ui::CurrentDrawList(world), &Ui().drawList());
}

}  // namespace
}  // namespace uitest
