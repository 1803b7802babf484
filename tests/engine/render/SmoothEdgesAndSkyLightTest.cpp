// The frame's smooth edges (several samples per pixel where the driver has them) and the
// hemisphere of ambient light: faces turned up take the sky's colour, faces turned down the
// ground's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kW = 200, kH = 200;

class SmoothEdgesAndSkyLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    context_ = OffscreenContext::Create(kW, kH, &why);
    if (!context_) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
    renderer_ = Renderer::Create();
    GameObject* camObj = world_.CreateGameObject("Camera");
    camera_ = camObj->AddComponent<Camera>();
    camera_->backgroundColor = Vec4(1, 1, 1, 1);
    camera_->fogEnd = 0;
    camObj->transform().SetPosition(Vec3(0, 0, -5));
    camObj->transform().LookAt(Vec3(0));
  }
  std::vector<uint8_t> Draw() {
    world_.Step(0.02f);
    renderer_->Render(world_, kW, kH);
    return renderer_->ReadPixels(kW, kH);
  }

  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<Renderer> renderer_;
  World world_;
  Camera* camera_ = nullptr;
};

TEST_F(SmoothEdgesAndSkyLightTest, EdgesOfATurnedBoxBlendWithTheBackground) {
  if (context_->samples() < 2) GTEST_SKIP() << "this driver offers no multisampled frame";
  auto* box = world_.CreateGameObject("Box")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box),
                                                                         Material{Vec4(0, 0, 0, 1), Shading::Unlit});
  box->transform().SetEulerAngles(Vec3(0, 0, 27));
  const auto px = Draw();
  int blended = 0, dark = 0;
  for (size_t i = 0; i < size_t(kW) * kH; ++i) {
    const int v = px[i * 4];
    blended += v > 30 && v < 225;
    dark += v <= 30;
  }
  ASSERT_GT(dark, 1000) << "the box is drawn";
  // Without several samples a pixel is either the box or the background.
  EXPECT_GT(blended, 100) << "the slanted edges are smoothed";
}

TEST_F(SmoothEdgesAndSkyLightTest, FacesUpTakeTheSkyAndFacesDownTheGround) {
  GameObject* sun = world_.CreateGameObject("Sun");
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0;
  light->shadows = false;
  light->ambientColor = Vec3(1, 0, 0);
  light->groundColor = Vec3(0, 0, 1);
  world_.CreateGameObject("Box")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box), Vec4(1, 1, 1, 1));
  const struct {
    Vec3 eye;
    bool sky;
  } views[] = {{{0, 5, -0.01f}, true}, {{0, -5, -0.01f}, false}};
  for (const auto& v : views) {
    camera_->transform().SetPosition(v.eye);
    camera_->transform().LookAt(Vec3(0));
    const auto px = Draw();
    const size_t c = (size_t(kH / 2) * kW + kW / 2) * 4;
    const int r = px[c], b = px[c + 2];
    if (v.sky) {
      EXPECT_GT(r, 200) << "the top face in the sky's red";
      EXPECT_LT(b, 40);
    } else {
      EXPECT_GT(b, 200) << "the bottom face in the ground's blue";
      EXPECT_LT(r, 40);
    }
  }
  // Unset, the ground light is a darker sky light, as before there was a ground colour.
  light->groundColor = Vec3(-1);
  EXPECT_EQ(light->groundAmbient(), Vec3(0.7f, 0, 0));
}

}  // namespace
