#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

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

}  // namespace
