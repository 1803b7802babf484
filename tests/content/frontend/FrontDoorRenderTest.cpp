// The front door drawn offscreen: the title shows its gold name over the set piece with the egg,
// the menu its orange start button, the level select its open first level brighter than the
// locked ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Rgb = glm::ivec3;

constexpr int kW = 640, kH = 360;

class FrontDoorRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::platform::Screen::Get().Resize(kW, kH); }
  void TearDown() override {
    world_.reset();
    engine::platform::Screen::Get().Resize(1280, 720);
  }
  void Draw() {
    world_->Step(1.0f / 30.0f);
    renderer_->Render(*world_, kW, kH);
    px_ = renderer_->ReadPixels(kW, kH);
  }
  Rgb At(Vec2 p) const {
    const size_t i = (static_cast<size_t>(p.y) * kW + static_cast<size_t>(p.x)) * 4;
    return {px_[i], px_[i + 1], px_[i + 2]};
  }
  Rgb CentreOf(const std::string& name) {
    auto& ui = world_->GetOrAddSubsystem<engine::ui::UiSystem>();
    ui.Layout();
    return At(ui.StateOf(*world_->FindIncludingInactive(name)).screenRect.center());
  }
  int GoldPixelsIn(Vec2 min, Vec2 max) const {
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
      for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
        const Rgb c = At(Vec2(x, y));
        if (c.r > 200 && c.g > 160 && c.b < 140) ++n;
      }
    return n;
  }
  static int Brightness(Rgb c) { return c.r + c.g + c.b; }

  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::render::OffscreenContext> context_;
  std::unique_ptr<engine::render::Renderer> renderer_;
  std::unique_ptr<engine::World> world_;
  std::vector<uint8_t> px_;
};

TEST_F(FrontDoorRenderTest, TitleMenuAndLevelSelectShowWhatTheyOffer) {
  std::string why;
  context_ = engine::render::OffscreenContext::Create(kW, kH, &why);
  if (!context_) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
  renderer_ = engine::render::Renderer::Create();
  world_ = std::make_unique<engine::World>();
  world_->LoadScene("SampleScene");
  Draw();
  Draw();

  // The title: the gold name at the top left, the egg of the set piece in view.
  const int titleGold = GoldPixelsIn({30, 20}, {350, 105});
  EXPECT_GT(titleGold, 2000);
  auto* cam = engine::render::Camera::main(*world_);
  ASSERT_NE(cam, nullptr);
  engine::GameObject* egg = world_->FindIncludingInactive("TitleEgg");
  ASSERT_NE(egg, nullptr);
  const Vec3 eggOnScreen = cam->WorldToScreenPoint(egg->transform().position() + Vec3(0, 1.45f, 0));
  ASSERT_GT(eggOnScreen.z, 0.0f) << "the egg is in front of the camera";
  ASSERT_TRUE(eggOnScreen.x > 0 && eggOnScreen.x < kW && eggOnScreen.y > 0 && eggOnScreen.y < kH);
  const Rgb shell = At(Vec2(eggOnScreen));
  // The shell is light and warm: neither the blue sky nor the green meadow behind it.
  EXPECT_GT(Brightness(shell), 350);
  EXPECT_GE(shell.r, shell.b);
  EXPECT_GE(shell.r + 5, shell.g);

  // The menu: its start button is orange.
  world_->FindIncludingInactive("OpningManager")->GetComponent<OpningManager>()->OpningUITouch();
  Draw();
  const Rgb start = CentreOf("StartBtn");
  EXPECT_GT(start.r, start.g + 40);
  EXPECT_GT(start.g, start.b + 20);
  // Only the menu's own gold (the rank, the face's frame) is left where the name was.
  EXPECT_LT(GoldPixelsIn({30, 20}, {350, 105}) * 3, titleGold) << "the title's name is gone";

  // The level select: level 1 open and bright, level 2 locked under its dark band.
  world_->FindIncludingInactive("MenuUI")->GetComponent<MenuUIController>()->PushStartBtn();
  Draw();
  const Rgb open = CentreOf("LevelBtn1");
  const Rgb locked = CentreOf("LevelBtn2");
  EXPECT_GT(Brightness(open), Brightness(locked) + 250);
}

}  // namespace
