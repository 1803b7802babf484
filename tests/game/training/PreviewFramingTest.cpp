// The training grounds' hero stands at the same place on a wide and on a 4:3 screen: a fifth of
// the width from the left edge, its whole width inside the screen.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/training/PreviewFraming.h"

namespace {

TEST(PreviewFramingTest, TheHeroKeepsItsPlaceOnEveryShapeOfScreen) {
  auto& screen = engine::platform::Screen::Get();
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080}, std::pair{800, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    screen.Resize(w, h);
    engine::World world;
    engine::GameObject* cam = world.CreateGameObject("MainCamera");
    auto* camera = cam->AddComponent<engine::render::Camera>();
    auto* framing = cam->AddComponent<PreviewFraming>();
    world.Step(0.02f);
    const engine::Vec2 size(static_cast<float>(w), static_cast<float>(h));
    const engine::Vec3 middle = camera->WorldToScreenPoint(framing->Target, size);
    EXPECT_NEAR(middle.x / size.x, 0.5f * (1.0f - framing->ScreenFraction), 0.01f);
    // The hero with its shield and sword held out, 0.9 either side of its middle.
    for (float side : {-0.9f, 0.9f}) {
      const engine::Vec3 edge = camera->WorldToScreenPoint(framing->Target + engine::Vec3(side, 0, 0), size);
      EXPECT_GT(edge.x, 0.0f);
      EXPECT_LT(edge.x, size.x * 0.4f) << "clear of the panels";
    }
  }
  screen.Resize(1280, 720);
}

}  // namespace
