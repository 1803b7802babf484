#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kW = 320, kH = 240;

struct Pixel {
  int r, g, b;
  int brightness() const { return r + g + b; }
};

// A small scene seen from the front: grey ground, a red box at the origin, sun from the left.
class OffscreenRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    context_ = OffscreenContext::Create(kW, kH, &why).release();
    if (context_)
      renderer_ = Renderer::Create().release();
    else
      skipReason_ = new std::string(why);
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete context_;
    delete skipReason_;
    renderer_ = nullptr;
    context_ = nullptr;
    skipReason_ = nullptr;
  }
  void SetUp() override {
    if (!context_) GTEST_SKIP() << "no OpenGL ES 3 context: " << *skipReason_;
    GameObject* camObj = world.CreateGameObject("Camera");
    camera = camObj->AddComponent<Camera>();
    camObj->transform().SetPosition(Vec3(0, 4, -8));
    camObj->transform().LookAt(Vec3(0, 0.5f, 0));
    GameObject* sun = world.CreateGameObject("Sun");
    light = sun->AddComponent<Light>();
    // Travelling towards +x and down: the box's shadow falls on the ground at x > 0.5.
    sun->transform().SetRotation(LookRotation(glm::normalize(Vec3(1, -1, 0))));
    ground = world.CreateGameObject("Ground")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Plane),
                                                                          Vec4(0.7f, 0.7f, 0.7f, 1));
    box = world.CreateGameObject("Box")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box),
                                                                    Vec4(0.9f, 0.1f, 0.1f, 1));
    box->transform().SetPosition(Vec3(0, 0.5f, 0));
  }
  void Draw() {
    world.Step(0.02f);
    renderer_->Render(world, kW, kH);
    pixels = renderer_->ReadPixels(kW, kH);
  }
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  Pixel AtWorld(Vec3 p) const {
    const Vec3 s = camera->WorldToScreenPoint(p, Vec2(kW, kH));
    return At(std::clamp(static_cast<int>(s.x), 0, kW - 1), std::clamp(static_cast<int>(s.y), 0, kH - 1));
  }

  static inline OffscreenContext* context_ = nullptr;
  static inline Renderer* renderer_ = nullptr;
  static inline std::string* skipReason_ = nullptr;
  World world;
  Camera* camera = nullptr;
  Light* light = nullptr;
  MeshRenderer* ground = nullptr;
  MeshRenderer* box = nullptr;
  std::vector<uint8_t> pixels;
};

TEST_F(OffscreenRenderTest, TheBoxAppearsWhereTheCameraLooksAndTheSkyAboveIt) {
  Draw();
  const Pixel centre = AtWorld(Vec3(0, 0.5f, -0.5f));  // the box's front face
  EXPECT_GT(centre.r, centre.g + 40);
  EXPECT_GT(centre.r, centre.b + 40);
  const Pixel sky = At(kW / 2, 2);
  EXPECT_GT(sky.b, sky.r);  // soft blue
  const Pixel floor = AtWorld(Vec3(-2.5f, 0, -2));
  EXPECT_NEAR(floor.r, floor.b, 40);  // grey, not sky
  EXPECT_GT(std::abs(floor.brightness() - sky.brightness()) + std::abs(floor.b - sky.b), 30);
  EXPECT_GT(renderer_->stats().drawCalls, 0);
  EXPECT_GT(renderer_->stats().triangles, 12);
}

TEST_F(OffscreenRenderTest, TheBoxCastsAShadowAndFacesAwayFromTheSunAreDarker) {
  Draw();
  const Pixel shadowed = AtWorld(Vec3(1.1f, 0, -0.2f));
  const Pixel open = AtWorld(Vec3(-1.5f, 0, -0.2f));
  EXPECT_LT(shadowed.brightness() + 60, open.brightness());
  // The top face is lit at 45 degrees, the front face (facing -z) only by ambient light.
  const Pixel top = AtWorld(Vec3(0, 1.0f, 0));
  const Pixel front = AtWorld(Vec3(0, 0.4f, -0.5f));
  EXPECT_GT(top.r, front.r + 20);

  // Without shadows the same ground point is as bright as the open ground.
  light->shadows = false;
  Draw();
  EXPECT_NEAR(AtWorld(Vec3(1.1f, 0, -0.2f)).brightness(), AtWorld(Vec3(-1.5f, 0, -0.2f)).brightness(), 12);
}

// A roof above the picture's top edge is not drawn but its shadow still falls into view.
TEST_F(OffscreenRenderTest, ObjectsOutsideTheViewStillCastShadowsIntoIt) {
  light->transform().SetRotation(LookRotation(glm::normalize(Vec3(0.2f, -1, 0))));
  auto* roof = world.CreateGameObject("Roof")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box), Vec4(1.0f));
  roof->transform().SetPosition(Vec3(0, 9, -3));
  roof->transform().SetLocalScale(Vec3(3, 0.2f, 3));
  Draw();
  ASSERT_LT(camera->WorldToScreenPoint(Vec3(0, 8.9f, -3), Vec2(kW, kH)).y, 0.0f);  // above the top edge
  const int shaded = AtWorld(Vec3(2.5f, 0, -3)).brightness();
  roof->SetEnabled(false);
  Draw();
  EXPECT_LT(shaded + 60, AtWorld(Vec3(2.5f, 0, -3)).brightness());
}

// Unlit materials ignore the sun (the box's front is in its own shade) and vertex colours
// multiply the material colour.
TEST_F(OffscreenRenderTest, UnlitMaterialsAndVertexColours) {
  box->material.shading = Shading::Unlit;
  Draw();
  const Pixel front = AtWorld(Vec3(0, 0.4f, -0.5f));
  EXPECT_NEAR(front.r, 230, 12);
  EXPECT_NEAR(front.g, 25, 12);

  Mesh tinted;
  tinted.Append(MakeBox(), Mat4(1.0f), Vec4(0, 0, 1, 1));
  box->mesh = Share(std::move(tinted));
  box->material.color = Vec4(1, 1, 0.5f, 1);
  Draw();
  const Pixel blue = AtWorld(Vec3(0, 0.4f, -0.5f));
  EXPECT_LT(blue.r + blue.g, 10);
  EXPECT_NEAR(blue.b, 128, 12);
}

TEST_F(OffscreenRenderTest, ManyRenderersOfOneMeshShareDrawCalls) {
  Draw();
  const int baseline = renderer_->stats().drawCalls;
  for (int i = 0; i < 60; ++i) {
    auto* r = world.CreateGameObject("Crate")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box),
                                                                          Vec4(0.2f, 0.6f, 0.2f + i * 0.01f, 1));
    r->transform().SetPosition(Vec3((i % 10) - 4.5f, 0.5f, 2.0f + static_cast<float>(i / 10)));
  }
  Draw();
  EXPECT_LE(renderer_->stats().drawCalls, baseline + 2);
  EXPECT_GE(renderer_->stats().meshesDrawn, 60);
}

TEST_F(OffscreenRenderTest, TransparentMeshesBlendAndDisabledOnesVanish) {
  auto* glass = world.CreateGameObject("Glass")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box),
                                                                            Vec4(0.1f, 0.1f, 0.9f, 0.5f));
  glass->transform().SetPosition(Vec3(0, 0.5f, -1.5f));
  Draw();
  const Pixel mixed = AtWorld(Vec3(0, 0.5f, -2.0f));
  EXPECT_GT(mixed.r, 60);  // the red box shows through
  EXPECT_GT(mixed.b, 60);  // tinted blue
  glass->SetEnabled(false);
  box->gameObject().SetActive(false);
  Draw();
  const Pixel empty = AtWorld(Vec3(0, 0.5f, -0.5f));
  EXPECT_LT(std::abs(empty.r - empty.b), 40);  // ground or sky, no red
}

// The sky is drawn behind what is opaque, yet before what is transparent: a half-clear pane in
// front of the sky mixes its colour with the sky's gradient there (not with the clear colour),
// and the opaque box keeps its own colour where the sky would be.
TEST_F(OffscreenRenderTest, TheSkyFillsOnlyWhatNothingOpaqueCoversAndShowsThroughPanes) {
  camera->backgroundColor = Vec4(0.8f, 0.4f, 0.2f, 1);  // also the colour the frame is cleared to
  Draw();
  const Pixel boxAlone = AtWorld(Vec3(0, 0.5f, -0.5f));

  auto* pane = world.CreateGameObject("Pane")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box),
                                                                          Vec4(0.0f, 1.0f, 0.0f, 0.5f));
  pane->material.shading = Shading::Unlit;
  pane->transform().SetPosition(Vec3(0, 3.8f, -4.0f));  // above the line of sight to the box
  pane->transform().SetLocalScale(Vec3(6.0f, 2.0f, 0.1f));
  const Vec3 throughPane(-1.5f, 3.7f, -4.0f);  // the sky above the ground's far edge behind it
  const Pixel skyThere = AtWorld(throughPane);
  ASSERT_GT(std::abs(skyThere.b - 51), 15) << "the sky's gradient differs from the clear colour there";
  Draw();
  const Pixel mixed = AtWorld(throughPane);
  EXPECT_NEAR(mixed.r, skyThere.r / 2, 6);
  EXPECT_NEAR(mixed.g, 128 + skyThere.g / 2, 6);
  EXPECT_NEAR(mixed.b, skyThere.b / 2, 6);
  const Pixel box = AtWorld(Vec3(0, 0.5f, -0.5f));
  EXPECT_NEAR(box.r, boxAlone.r, 3);
  EXPECT_NEAR(box.b, boxAlone.b, 3);
}

// A mesh whose triangles are flat is lit per vertex, any other per pixel: both give the same
// picture of the same surfaces, lit or unlit, in the shadow or out of it, near or in the fog.
TEST_F(OffscreenRenderTest, FlatAndSmoothMeshesOfTheSameShapeLookTheSame) {
  // The same mesh with one corner's normal turned by a hair: no longer flat.
  auto bent = [](const std::shared_ptr<const Mesh>& flat) {
    Mesh m = *flat;
    m.normals[0] = glm::normalize(m.normals[0] + Vec3(1e-4f, 0, 0));
    return Share(std::move(m));
  };
  camera->fogStart = 6.0f;
  camera->fogEnd = 16.0f;
  auto* lamp = world.CreateGameObject("Lamp")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Sphere),
                                                                          Vec4(0.9f, 0.8f, 0.2f, 1));
  lamp->transform().SetPosition(Vec3(-2.5f, 0.5f, 1.5f));
  lamp->material.shading = Shading::Unlit;
  auto* post = world.CreateGameObject("Post")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Cylinder),
                                                                          Vec4(0.2f, 0.5f, 0.9f, 1));
  post->transform().SetPosition(Vec3(1.1f, 0.15f, 0.6f));  // in the box's shadow, which it ignores
  post->transform().SetLocalScale(Vec3(0.3f));
  post->receiveShadows = false;
  const std::vector<MeshRenderer*> all = {ground, box, lamp, post};
  for (const bool shadows : {true, false}) {
    light->shadows = shadows;
    for (MeshRenderer* r : all)
      r->mesh = Primitive(r == ground ? PrimitiveShape::Plane
                          : r == box  ? PrimitiveShape::Box
                          : r == lamp ? PrimitiveShape::Sphere
                                      : PrimitiveShape::Cylinder);
    Draw();
    const std::vector<uint8_t> flat = pixels;
    if (shadows) {  // the scene has what it claims: the box's shadow, the far ground in the fog
      EXPECT_LT(AtWorld(Vec3(1.1f, 0, -0.2f)).brightness() + 60, AtWorld(Vec3(-1.5f, 0, -0.2f)).brightness());
      EXPECT_GT(AtWorld(Vec3(-2, 0, 4)).b, AtWorld(Vec3(-2, 0, -3)).b + 20);
    }
    for (MeshRenderer* r : all) r->mesh = bent(r->mesh);
    Draw();
    int apart = 0, worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      const int d = std::abs(static_cast<int>(pixels[i]) - static_cast<int>(flat[i]));
      worst = std::max(worst, d);
      apart += d > 2;
    }
    EXPECT_EQ(apart, 0) << "shadows " << shadows << ", largest difference " << worst;
  }
}

// Opaque renderers of one mesh are drawn near to far: each keeps its own colour and place, and
// where one hides another the nearer shows, whatever order they came in.
TEST_F(OffscreenRenderTest, RenderersDrawnNearToFarKeepTheirColoursAndTheNearestShows) {
  box->gameObject().SetActive(false);
  struct Case {
    Vec3 at;
    float size;
    Vec4 color;
  };
  const Vec3 farAt(-2.0f, 0.5f, 3.0f), eye(0, 4, -8);
  const Case cases[] = {
      {farAt, 1.0f, {0.9f, 0.1f, 0.1f, 1}},                        // far, left
      {{1.5f, 0.5f, -1.0f}, 1.0f, {0.1f, 0.1f, 0.9f, 1}},          // in the middle, right
      {eye + (farAt - eye) * 0.45f, 0.3f, {0.1f, 0.9f, 0.1f, 1}},  // near, small, before the far one
  };
  for (const Case& c : cases) {
    auto* r = world.CreateGameObject("Crate")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box), c.color);
    r->transform().SetPosition(c.at);
    r->transform().SetLocalScale(Vec3(c.size));
    r->material.shading = Shading::Unlit;
  }
  Draw();
  const Pixel far = AtWorld(Vec3(-2.45f, 0.5f, 2.5f));  // the far box's front, beside the near one
  const Pixel middle = AtWorld(Vec3(1.5f, 0.5f, -1.5f));
  const Pixel near = AtWorld(farAt);  // the near box, in front of the far one's centre
  EXPECT_GT(far.r, far.g + 100);
  EXPECT_GT(middle.b, middle.r + 100);
  EXPECT_GT(near.g, near.r + 100);
}

TEST_F(OffscreenRenderTest, LinesAreDrawnInTheirColour) {
  auto* line = world.CreateGameObject("Line")->AddComponent<LineRenderer>();
  line->positions = {Vec3(-3, 2.5f, 0), Vec3(3, 2.5f, 0)};
  line->SetWidth(0.3f);
  line->SetColor(Vec4(1, 0.9f, 0, 1));
  Draw();
  const Pixel p = AtWorld(Vec3(1.5f, 2.5f, 0));
  EXPECT_GT(p.r, 200);
  EXPECT_GT(p.g, 180);
  EXPECT_LT(p.b, 80);
}

TEST_F(OffscreenRenderTest, ParticlesShowInTheirStartColour) {
  GameObject* o = world.CreateGameObject("Sparks");
  o->transform().SetPosition(Vec3(-2.0f, 2.5f, 0));
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->emissionRate = 200.0f;
  ps->startSpeed = 0.0f;
  ps->startSize = 0.6f;
  ps->endSize = 0.6f;
  ps->startColor = ps->endColor = Vec4(0.1f, 1.0f, 0.2f, 1);
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  Draw();
  const Pixel p = AtWorld(Vec3(-2.0f, 2.5f, 0));
  EXPECT_GT(p.g, 200);
  EXPECT_LT(p.r, 100);
}

TEST_F(OffscreenRenderTest, TextMeshDrawsJapaneseGlyphsInItsColour) {
  if (!ui::Fonts::Instance().available()) GTEST_SKIP() << "no Japanese font installed";
  GameObject* o = world.CreateGameObject("Label");
  auto* text = o->AddComponent<TextMesh>();
  text->text = "敵の出現";
  text->color = Vec4(1, 0, 1, 1);
  text->characterSize = 1.2f;
  text->billboard = true;
  o->transform().SetPosition(Vec3(0, 2.8f, 0));
  Draw();
  int magenta = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Pixel p = At(x, y);
      if (p.r > 180 && p.b > 180 && p.g < 90) ++magenta;
    }
  EXPECT_GT(magenta, 200);
  // A glyph quad per character, centred on the object.
  ASSERT_EQ(text->quads().size(), 4u);
  EXPECT_NEAR(text->quads().front().min.x, -text->size().x * 0.5f, 0.05f);
}

// A second camera with a higher depth draws over the first without clearing its colour: a picture
// in picture of an object far away.
TEST_F(OffscreenRenderTest, CamerasDrawInDepthOrderAndDepthOnlyKeepsThePictureBelow) {
  auto* far = world.CreateGameObject("Far")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Sphere),
                                                                        Vec4(0.1f, 0.9f, 0.1f, 1));
  far->transform().SetPosition(Vec3(0, 100, 100));
  GameObject* o = world.CreateGameObject("Overlay");
  auto* overlay = o->AddComponent<Camera>();
  overlay->depth = 1;
  overlay->clearFlags = ClearFlags::DepthOnly;
  o->transform().SetPosition(Vec3(0, 100, 97));
  Draw();
  const Pixel centre = At(kW / 2, kH / 2);
  // The overlay's green sphere covers the red box; the first camera's sky is still there.
  EXPECT_GT(centre.g, centre.r + 50);
  EXPECT_GT(At(kW / 2, 2).b, At(kW / 2, 2).r);
  // The other way round the main camera's clear wipes out the overlay: the red box is back.
  overlay->depth = -1;
  Draw();
  const Pixel after = At(kW / 2, kH / 2);
  EXPECT_GT(after.r, after.g + 40);
}

// The UI's draw list lands in screen pixels with the origin at the top left, and a sprite whose
// picture changes is uploaded again.
TEST_F(OffscreenRenderTest, UiRectanglesAndSpritesAreDrawnWhereTheUiPlacedThem) {
  platform::Screen::Get().Resize(kW, kH);
  GameObject* canvas = ui::CreateCanvas(world, "Canvas");
  GameObject* panel = ui::CreateUiObject(world, "Panel", &canvas->transform());
  panel->GetComponent<ui::RectTransform>()->Place(Vec2(0.0f, 1.0f), Vec2(120, -90), Vec2(160, 120));
  panel->AddComponent<ui::Image>()->color = Vec4(1, 0, 0, 1);
  GameObject* icon = ui::CreateUiObject(world, "Icon", &canvas->transform());
  icon->GetComponent<ui::RectTransform>()->Place(Vec2(1.0f, 0.0f), Vec2(-120, 90), Vec2(160, 120));
  auto* image = icon->AddComponent<ui::Image>();
  std::vector<uint8_t> green(4 * 4 * 4, 255), blue(4 * 4 * 4, 255);
  for (size_t i = 0; i < green.size(); i += 4) green[i] = green[i + 2] = blue[i] = blue[i + 1] = 0;
  image->sprite = ui::Sprites::Register("test-swatch", 4, 4, green);
  Draw();
  auto centreOf = [&](GameObject* o) {
    const Vec2 c = o->GetComponent<ui::RectTransform>()->screenRect().center();
    return At(static_cast<int>(c.x), static_cast<int>(c.y));
  };
  const Pixel red = centreOf(panel);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g + red.b, 60);
  const Pixel g = centreOf(icon);
  EXPECT_GT(g.g, 200);
  EXPECT_LT(g.r + g.b, 60);
  // Mirrored top to bottom the panel's centre shows no red: the rows are not upside down.
  const Vec2 c = panel->GetComponent<ui::RectTransform>()->screenRect().center();
  ASSERT_GT(std::abs(c.y - kH / 2.0f), 70.0f);
  const Pixel mirrored = At(static_cast<int>(c.x), kH - 1 - static_cast<int>(c.y));
  EXPECT_FALSE(mirrored.r > 200 && mirrored.g + mirrored.b < 60);

  ui::Sprites::Register("test-swatch", 4, 4, blue);
  Draw();
  const Pixel b = centreOf(icon);
  EXPECT_GT(b.b, 200);
  EXPECT_LT(b.r + b.g, 60);
}

// Plain rectangles between two pictures of one sprite go in the same draw; a second sprite
// needs a draw of its own, and every piece still shows in its colour.
TEST_F(OffscreenRenderTest, PlainUiPiecesShareTheDrawOfThePicturesAroundThem) {
  platform::Screen::Get().Resize(kW, kH);
  GameObject* canvas = ui::CreateCanvas(world, "Canvas");
  std::vector<uint8_t> white(4 * 4 * 4, 255);
  const int swatch = ui::Sprites::Register("test-white", 4, 4, white);
  const int other = ui::Sprites::Register("test-white-2", 4, 4, white);
  struct Piece {
    int sprite;
    Vec4 color;
  };
  const Piece pieces[] = {{0, {1, 0, 0, 1}}, {swatch, {0, 1, 0, 1}}, {0, {0, 0, 1, 1}}, {swatch, {1, 1, 0, 1}}};
  std::vector<GameObject*> objects;
  for (size_t i = 0; i < std::size(pieces); ++i) {
    GameObject* o = ui::CreateUiObject(world, "Piece", &canvas->transform());
    o->GetComponent<ui::RectTransform>()->Place(Vec2(0.0f, 1.0f), Vec2(40.0f + 70.0f * static_cast<float>(i), -60),
                                                Vec2(60, 60));
    auto* image = o->AddComponent<ui::Image>();
    image->color = pieces[i].color;
    image->sprite = pieces[i].sprite;
    objects.push_back(o);
  }
  Draw();
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 1);
  for (size_t i = 0; i < objects.size(); ++i) {
    const Vec2 c = objects[i]->GetComponent<ui::RectTransform>()->screenRect().center();
    const Pixel p = At(static_cast<int>(c.x), static_cast<int>(c.y));
    const Vec4 want = pieces[i].color * 255.0f;
    EXPECT_NEAR(p.r, want.r, 3) << i;
    EXPECT_NEAR(p.g, want.g, 3) << i;
    EXPECT_NEAR(p.b, want.b, 3) << i;
  }
  // Another small picture lies in the same arrays. Pictures too large for them keep textures of
  // their own: one joins the draw of the rest, two need a draw each.
  objects[1]->GetComponent<ui::Image>()->sprite = other;
  Draw();
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 1);
  std::vector<uint8_t> wide(1100 * 2 * 4, 255);
  objects[1]->GetComponent<ui::Image>()->sprite = ui::Sprites::Register("test-wide", 1100, 2, wide);
  Draw();
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 1);
  objects[3]->GetComponent<ui::Image>()->sprite = ui::Sprites::Register("test-wide-2", 1100, 2, wide);
  Draw();
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 2);
  for (const size_t i : {1u, 3u}) {
    const Vec2 c = objects[i]->GetComponent<ui::RectTransform>()->screenRect().center();
    const Pixel p = At(static_cast<int>(c.x), static_cast<int>(c.y));
    const Vec4 want = pieces[i].color * 255.0f;
    EXPECT_NEAR(p.r, want.r, 3) << "the large picture " << i << " still shows";
    EXPECT_NEAR(p.g, want.g, 3) << "the large picture " << i << " still shows";
  }
}

// Pictures side by side in the UI atlas, drawn large: each shows only its own texels up to its
// rim (no neighbour bleeds in through filtering), and one replaced by a picture of another size
// shows the new one.
TEST_F(OffscreenRenderTest, PicturesInTheUiAtlasKeepTheirOwnEdges) {
  platform::Screen::Get().Resize(kW, kH);
  GameObject* canvas = ui::CreateCanvas(world, "Canvas");
  auto solid = [](int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = r;
      px[i + 1] = g;
      px[i + 2] = b;
    }
    return px;
  };
  const int ids[] = {ui::Sprites::Register("atlas-red", 6, 6, solid(6, 6, 255, 0, 0)),
                     ui::Sprites::Register("atlas-green", 6, 6, solid(6, 6, 0, 255, 0)),
                     ui::Sprites::Register("atlas-blue", 6, 6, solid(6, 6, 0, 0, 255))};
  std::vector<ui::RectTransform*> rects;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = ui::CreateUiObject(world, "Swatch", &canvas->transform());
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->Place(Vec2(0.0f, 1.0f), Vec2(60.0f + 100.0f * static_cast<float>(i), -70), Vec2(90, 90));
    o->AddComponent<ui::Image>()->sprite = ids[i];
    rects.push_back(rt);
  }
  Draw();
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 1);
  const Pixel want[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int i = 0; i < 3; ++i) {
    const ui::UiRect r = rects[static_cast<size_t>(i)]->screenRect();
    const int y = static_cast<int>(r.center().y);
    for (const int x : {static_cast<int>(r.min.x) + 1, static_cast<int>(r.center().x), static_cast<int>(r.max.x) - 2}) {
      const Pixel p = At(x, y);
      EXPECT_EQ(p.r, want[i].r) << "swatch " << i << " at x " << x;
      EXPECT_EQ(p.g, want[i].g) << "swatch " << i << " at x " << x;
      EXPECT_EQ(p.b, want[i].b) << "swatch " << i << " at x " << x;
    }
  }
  ui::Sprites::Register("atlas-green", 10, 4, solid(10, 4, 255, 255, 0));
  Draw();
  const Vec2 c = rects[1]->screenRect().center();
  const Pixel p = At(static_cast<int>(c.x), static_cast<int>(c.y));
  EXPECT_GT(p.r, 250);
  EXPECT_GT(p.g, 250);
  EXPECT_LT(p.b, 5);
}

// A picture in the UI's arrays filters as one with a texture of its own would: a ramp of columns
// stretched over an odd span, once from a small picture (in the arrays) and once from a tall one
// with the same columns (too large for them), gives the same pixels in every column.
TEST_F(OffscreenRenderTest, PicturesInTheUiArraysFilterAsTheirOwnTexturesWould) {
  platform::Screen::Get().Resize(kW, kH);
  GameObject* canvas = ui::CreateCanvas(world, "Canvas");
  auto ramp = [](int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<uint8_t>(x * 53 % 256);
        p[1] = static_cast<uint8_t>((x * 97 + 31) % 256);
        p[2] = static_cast<uint8_t>(255 - x * 6);
      }
    return px;
  };
  const int small = ui::Sprites::Register("ramp-small", 37, 37, ramp(37, 37));
  const int tall = ui::Sprites::Register("ramp-tall", 37, 2100, ramp(37, 2100));  // taller than the arrays' side
  // Spans and places of every kind, in pixels: the picture's own size, near it, stretched; whole
  // and part pixels.
  const Vec2 spans[] = {{37.0f, 0.0f}, {37.0f, 0.5f}, {36.0f, 0.25f}, {74.0f, 0.0f}, {283.7f, 13.3f}, {20.0f, 0.7f}};
  GameObject* probe = ui::CreateUiObject(world, "Probe", &canvas->transform());
  probe->GetComponent<ui::RectTransform>()->Place(Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(100.0f));
  world.GetSubsystem<ui::UiSystem>()->Layout();
  const float perPixel = 100.0f / probe->GetComponent<ui::RectTransform>()->screenRect().size().x;
  probe->SetActive(false);
  std::vector<std::pair<ui::RectTransform*, ui::RectTransform*>> pairs;
  for (size_t k = 0; k < std::size(spans); ++k) {
    ui::RectTransform* made[2];
    for (int t = 0; t < 2; ++t) {
      GameObject* o = ui::CreateUiObject(world, "Ramp", &canvas->transform());
      made[t] = o->GetComponent<ui::RectTransform>();
      const Vec2 at(10.0f + spans[k].y, -12.0f - 38.0f * static_cast<float>(k) - 18.0f * static_cast<float>(t));
      made[t]->Place(Vec2(0.0f, 1.0f), at * perPixel, Vec2(spans[k].x, 14.0f) * perPixel, Vec2(0.0f, 0.5f));
      o->AddComponent<ui::Image>()->sprite = t == 0 ? small : tall;
    }
    pairs.emplace_back(made[0], made[1]);
  }
  Draw();
  int differing = 0;
  for (const auto& [ra, rb] : pairs) {
    const ui::UiRect a = ra->screenRect(), b = rb->screenRect();
    ASSERT_EQ(a.min.x, b.min.x);
    ASSERT_EQ(a.max.x, b.max.x);
    const int ya = static_cast<int>(a.center().y), yb = static_cast<int>(b.center().y);
    ASSERT_TRUE(a.min.x >= 0 && a.max.x <= kW && ya >= 0 && yb < kH);
    for (int x = static_cast<int>(std::ceil(a.min.x)); x < static_cast<int>(a.max.x); ++x) {
      const Pixel p = At(x, ya), q = At(x, yb);
      if (p.r != q.r || p.g != q.g || p.b != q.b) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

// A crowd of one mesh in many colours, sizes and turns (mirrored ones too), some unlit, some
// see-through, some outside the picture casting into it.
class BatchingRenderTest : public OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (IsSkipped()) return;
    const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder};
    for (int i = 0; i < 36; ++i) {
      auto* r = world.CreateGameObject("Crowd")->AddComponent<MeshRenderer>(
          Primitive(shapes[i % 3]), Vec4(0.2f + 0.02f * i, 0.9f - 0.02f * i, 0.3f + 0.01f * i, i % 9 == 4 ? 0.5f : 1));
      r->transform().SetPosition(Vec3(static_cast<float>(i % 6) - 2.5f, 0.3f, static_cast<float>(i / 6) - 2.0f));
      r->transform().SetEulerAngles(Vec3(0, 17.0f * i, i % 4 == 1 ? 30.0f : 0.0f));
      r->transform().SetLocalScale(Vec3(i % 5 == 2 ? -0.4f : 0.4f, 0.3f + 0.05f * (i % 4), 0.4f));
      if (i % 7 == 3) r->material.shading = Shading::Unlit;
      if (i % 8 == 5) r->receiveShadows = false;
    }
  }
};

TEST_F(BatchingRenderTest, InstancedAndOneDrawPerObjectGiveTheSamePicture) {
  Draw();
  const std::vector<uint8_t> instanced = pixels;
  const int instancedCalls = renderer_->stats().drawCalls;
  renderer_->SetInstancing(false);
  renderer_->Render(world, kW, kH);
  pixels = renderer_->ReadPixels(kW, kH);
  renderer_->SetInstancing(true);
  EXPECT_GT(renderer_->stats().drawCalls, instancedCalls + 30);
  int differing = 0, worst = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const int d = std::abs(static_cast<int>(pixels[i]) - static_cast<int>(instanced[i]));
    worst = std::max(worst, d);
    if (d > 2) ++differing;
  }
  EXPECT_LE(differing, static_cast<int>(pixels.size() / 1000)) << "worst difference " << worst;
}

// Changes made just before a frame show in that frame, even when the renderers share a batch.
TEST_F(OffscreenRenderTest, ARendererSwitchedOffDestroyedOrMovedLeavesOrMovesInItsBatchAtOnce) {
  box->gameObject().SetActive(false);
  std::vector<MeshRenderer*> row;
  for (int i = 0; i < 8; ++i) {
    auto* r = world.CreateGameObject("Crate")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box),
                                                                          Vec4(0.1f, 0.9f, 0.1f, 1));
    r->transform().SetPosition(Vec3(static_cast<float>(i) - 3.5f, 0.3f, 0));
    r->transform().SetLocalScale(Vec3(0.6f));
    row.push_back(r);
  }
  auto greenAt = [&](Vec3 p) {
    const Pixel px = AtWorld(p);
    return px.g > px.r + 60 && px.g > px.b + 60;
  };
  auto front = [&](int i) { return Vec3(static_cast<float>(i) - 3.5f, 0.3f, -0.3f); };
  Draw();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(greenAt(front(i))) << i;

  row[1]->SetEnabled(false);
  row[3]->gameObject().SetActive(false);
  world.Destroy(&row[5]->gameObject());
  row[6]->transform().SetPosition(Vec3(2.5f, 0.3f, -3.0f));
  renderer_->Render(world, kW, kH);  // the same frame: no step in between
  pixels = renderer_->ReadPixels(kW, kH);
  for (int i : {1, 3, 5, 6}) EXPECT_FALSE(greenAt(front(i))) << i;
  for (int i : {0, 2, 4, 7}) EXPECT_TRUE(greenAt(front(i))) << i;
  EXPECT_TRUE(greenAt(Vec3(2.5f, 0.3f, -3.3f))) << "the moved crate in its new place";

  row[1]->SetEnabled(true);
  Draw();
  EXPECT_TRUE(greenAt(front(1))) << "back in its batch";
}

// A box whose bounds reach just inside an edge of the view is drawn; just outside it is not.
TEST_F(OffscreenRenderTest, CullingKeepsEveryObjectWhoseBoundsTouchTheView) {
  box->gameObject().SetActive(false);
  ground->gameObject().SetActive(false);
  Draw();
  const int empty = renderer_->stats().meshesDrawn;
  const Vec3 eye = camera->transform().position();
  auto ray = [&](float x, float y) { return camera->ScreenPointToRay(Vec2(x, y), Vec2(kW, kH)).direction; };
  struct Edge {
    const char* name;
    Vec3 a, b;  // two rays along the edge, in the order that makes a x b point out of the view
  };
  const float w = kW, h = kH;
  const Edge edges[] = {{"left", ray(0, h), ray(0, 0)},
                        {"right", ray(w, 0), ray(w, h)},
                        {"top", ray(0, 0), ray(w, 0)},
                        {"bottom", ray(w, h), ray(0, h)}};
  auto* probe =
      world.CreateGameObject("Probe")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box), Vec4(1, 0, 1, 1));
  for (const Edge& e : edges) {
    Vec3 out = glm::normalize(glm::cross(e.a, e.b));
    const Vec3 mid = glm::normalize(e.a + e.b);
    if (glm::dot(out, camera->transform().forward()) > 0.0f) out = -out;  // whatever the handedness
    for (float distance : {2.0f, 12.0f, 60.0f}) {
      const Vec3 onEdge = eye + mid * distance;
      const float reach = glm::dot(Vec3(0.5f), glm::abs(out));  // the unit box's half depth along `out`
      for (auto [gap, drawn] : {std::pair(-0.02f, true), std::pair(0.05f, false)}) {
        probe->transform().SetPosition(onEdge + out * (reach + gap));
        Draw();
        EXPECT_EQ(renderer_->stats().meshesDrawn - empty, drawn ? 1 : 0)
            << e.name << " edge, " << distance << " m away, gap " << gap;
      }
    }
  }
}

// Off-screen casters are kept where their shadow can fall into the view, and left out where the
// light carries their shadow away from it.
TEST_F(OffscreenRenderTest, OffScreenCastersCountOnlyWhereTheirShadowCanReachTheView) {
  Draw();
  const int casters = renderer_->stats().shadowCasters;
  // The light travels towards +x and down: a box beyond the right edge shades further right.
  auto* right = world.CreateGameObject("Right")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box), Vec4(1.0f));
  right->transform().SetPosition(Vec3(16, 0.5f, 0));
  ASSERT_GT(camera->WorldToScreenPoint(Vec3(15.5f, 1, 0), Vec2(kW, kH)).x, kW);
  Draw();
  EXPECT_EQ(renderer_->stats().shadowCasters, casters);
  // Raised beyond the left edge its shadow falls back across the view.
  right->transform().SetPosition(Vec3(-9, 4, 0));
  ASSERT_LT(camera->WorldToScreenPoint(Vec3(-8.5f, 4, 0), Vec2(kW, kH)).x, 0.0f);
  Draw();
  EXPECT_EQ(renderer_->stats().shadowCasters, casters + 1);
}

}  // namespace
