/*
 * Runs the showcase scene for a second, draws one frame offscreen and judges it by the colours of
 * its pixels. World points are projected through the main camera to find the pixel to read, while
 * the sky is read straight from the first row. Without a graphics context the test is skipped.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kW = 480, kH = 270;

TEST(ShowcaseRenderTest, TheShowcaseShowsALitSceneWithShadedSides) {
  std::string why;
  auto context = OffscreenContext::Create(kW, kH, &why);
  if (!context) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
  auto renderer = Renderer::Create();
  World world;
  world.LoadScene("Showcase");
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 30.0f);
  renderer->Render(world, kW, kH);
  const std::vector<uint8_t> px = renderer->ReadPixels(kW, kH);
  auto at = [&](Vec3 p) {
    Camera* cam = Camera::main(world);
    const Vec3 s = cam->WorldToScreenPoint(p, Vec2(kW, kH));
    const size_t i = (static_cast<size_t>(s.y) * kW + static_cast<size_t>(s.x)) * 4;
    return glm::ivec3(px[i], px[i + 1], px[i + 2]);
  };
  ASSERT_NE(Camera::main(world), nullptr);

  // Not blank: many distinct colours (shapes, shading, sky, ground).
  std::set<uint32_t> colours;
  // Every seventh pixel is sampled, with its three channels packed into one number so that the set
  // counts distinct colours.
  for (size_t i = 0; i < px.size(); i += 4 * 7) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 200u);

  // The crate's front faces the sun, its right side is in shade; both are orange.
  const glm::ivec3 front = at(Vec3(-3.5f, 0.95f, -0.76f));
  // The two points lie just off neighbouring faces of the same crate at equal height, so light
  // accounts for the difference.
  const glm::ivec3 side = at(Vec3(-2.74f, 0.95f, 0.0f));
  EXPECT_GT(front.r, front.b + 60);
  EXPECT_GT(side.r, side.b + 30);
  EXPECT_GT(front.r + front.g + front.b, side.r + side.g + side.b + 60);

  const glm::ivec3 skyTop{px[(kW / 2) * 4], px[(kW / 2) * 4 + 1], px[(kW / 2) * 4 + 2]};
  EXPECT_GT(skyTop.b, skyTop.r + 40);
  EXPECT_LE(renderer->stats().drawCalls, 40);
}

}  // namespace
