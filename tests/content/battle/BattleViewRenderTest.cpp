// The battle seen from its default camera, drawn offscreen: the hero covers little of the view at
// the start, an enemy at sword reach in front of the hero is not hidden by it, and the egg shows
// its own cream colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/ui/battle/FirstBattleHint.h"
#include "support/GameDataFolder.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Screen, context, drawing and reading all use this one size, so a frame holds 640 * 360 = 230400
// pixels, and the shares and pixel counts below refer to that.
constexpr int kW = 640, kH = 360;
using Frame = std::vector<uint8_t>;

// Measures by difference: a test draws the same moment with some meshes on and off, and the pixels
// that change are the ones those meshes account for, shadows included. This holds only while the
// world is not stepped and the camera not moved between the pictures being compared.
class BattleViewRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::Screen::Get().Resize(kW, kH);
    std::string why;
    context_ = engine::render::OffscreenContext::Create(kW, kH, &why);
    // The skip leaves SetUp at once and the test body does not run, but TearDown still does, so it
    // must cope with a world that was never made.
    if (!context_) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
    renderer_ = engine::render::Renderer::Create();
    engine::platform::Preferences::Instance().SetInt(FirstBattleHint::kSeenPreference, 1);
    world_ = std::make_unique<engine::World>();
    world_->LoadScene("SampleScene");
    world_->Step(1.0f / 30.0f);
    world_->FindIncludingInactive("OpningManager")->GetComponent<OpningManager>()->OpningUITouch();
    world_->FindIncludingInactive("MenuUI")->GetComponent<MenuUIController>()->NewGameStart(1);
    // Ten steps, a third of a second, let the run's opening view take shape before the first
    // picture.
    for (int i = 0; i < 10; ++i) world_->Step(1.0f / 30.0f);
    // The 3D view alone: the battle screen's widgets stay out of the pictures.
    world_->FindIncludingInactive("BattleUICanvas")->GetComponent<engine::ui::Canvas>()->SetEnabled(false);
    hero_ = world_->FindWithTag("Player");
    ASSERT_NE(hero_, nullptr);
  }
  // The screen is shared by the whole process, so its size is put back for the tests that follow.
  // The world goes first, while the context and the renderer are still there.
  void TearDown() override {
    world_.reset();
    engine::platform::Screen::Get().Resize(1280, 720);
  }
  Frame Draw() {
    renderer_->Render(*world_, kW, kH);
    return renderer_->ReadPixels(kW, kH);
  }
  // Switches the renderers, not the object, so its transform and behaviour stay as they are and
  // only the picture changes.
  static void Show(GameObject* o, bool show) {
    for (auto* r : o->GetComponentsInChildren<engine::render::MeshRenderer>(true)) r->SetEnabled(show);
  }
  // Adds up the red, green and blue differences of one pixel, leaving out the fourth byte, alpha.
  // Shifts of 8, 8 and 8 make 24 and still count as equal; 9, 8 and 8 make 25 and count as
  // different, so slight noise is passed over.
  static bool Differs(const Frame& a, const Frame& b, size_t px) {
    int d = 0;
    for (size_t k = 0; k < 3; ++k) d += std::abs(int(a[px * 4 + k]) - int(b[px * 4 + k]));
    return d > 24;
  }
  static float Share(const Frame& a, const Frame& b) {
    size_t n = 0;
    for (size_t px = 0; px < size_t(kW) * kH; ++px) n += Differs(a, b, px);
    return float(n) / float(kW * kH);
  }

  // Members are destroyed in reverse order, so the renderer goes before the context it draws with,
  // and the data folder outlasts them all. Keep this order when adding members.
  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::render::OffscreenContext> context_;
  std::unique_ptr<engine::render::Renderer> renderer_;
  std::unique_ptr<engine::World> world_;
  GameObject* hero_ = nullptr;
};

TEST_F(BattleViewRenderTest, TheHeroCoversLittleOfTheViewAtTheStart) {
  const Frame with = Draw();
  Show(hero_, false);
  const Frame without = Draw();
  const float share = Share(with, without);
  // The lower bound is about 691 of the 230400 pixels; without it a hero missing from the picture
  // would pass the upper bound of 5760 with ease.
  EXPECT_GT(share, 0.003f) << "the hero is in view";
  int bottomRow = 0;
  // Pixels 229760 to 230399, the last row of the frame. If the hero changed even one of them, it
  // would be reaching past the edge of the picture.
  for (size_t x = 0; x < size_t(kW); ++x) bottomRow += Differs(with, without, size_t(kH - 1) * kW + x);
  EXPECT_EQ(bottomRow, 0) << "the hero's feet are in the picture";
  EXPECT_LT(share, 0.025f) << "the hero (and its shadow) covers " << share * 100 << "% of the view";
}

TEST_F(BattleViewRenderTest, AnEnemyAtSwordReachIsNotHiddenByTheHero) {
  GameObject* enemy = world_->Instantiate("Prefab/Enemy0");
  ASSERT_NE(enemy, nullptr);
  world_->Step(0.0f);
  const Vec3 front = hero_->transform().position() + hero_->transform().forward() * 2.0f;
  enemy->transform().SetPosition(front);
  enemy->transform().LookAt(hero_->transform().position());
  // Three pictures from one camera: the field with neither figure, the enemy alone, then both. The
  // first pair tells which pixels belong to the enemy, the second pair which of those the hero
  // changes.
  Show(enemy, false);
  Show(hero_, false);
  const Frame field = Draw();
  Show(enemy, true);
  const Frame enemyAlone = Draw();
  Show(hero_, true);
  const Frame both = Draw();
  size_t enemyPixels = 0, seen = 0;
  for (size_t px = 0; px < size_t(kW) * kH; ++px) {
    if (!Differs(enemyAlone, field, px)) continue;
    ++enemyPixels;
    // A pixel counts as seen if adding the hero leaves it as it was, so the hero's shadow falling
    // on the enemy can count against it as well as its body. Of 1000 enemy pixels more than 800
    // must stay unchanged.
    seen += !Differs(both, enemyAlone, px);
  }
  // Also keeps the division below from running on zero, or on so few pixels that the share would
  // mean little.
  ASSERT_GT(enemyPixels, 200u) << "the enemy is in view";
  const float visible = float(seen) / float(enemyPixels);
  EXPECT_GT(visible, 0.8f) << "only " << visible * 100 << "% of the enemy is seen past the hero";
}

TEST_F(BattleViewRenderTest, TheEggShowsItsOwnColour) {
  GameObject* shell = world_->FindIncludingInactive("Shell");
  ASSERT_NE(shell, nullptr);
  const engine::Vec4 material = shell->GetComponent<engine::render::MeshRenderer>()->material.color;
  // Seen from the start, and from the far side of the egg (its shadowed side towards the camera).
  for (const float yaw : {0.0f, 180.0f}) {
    SCOPED_TRACE(yaw);
    auto* cam = engine::render::Camera::main(*world_);
    ASSERT_NE(cam, nullptr);
    const Vec3 egg = shell->transform().position();
    const float r = glm::radians(yaw);
    // Yaw 0 puts the camera at (0, 2.5, -9) from the egg and yaw 180 at (0, 2.5, 9), the same
    // distance on the opposite side.
    cam->transform().SetPosition(egg + Vec3(9.0f * std::sin(r), 2.5f, -9.0f * std::cos(r)));
    cam->transform().LookAt(egg);
    Show(shell, true);
    const Frame with = Draw();
    Show(shell, false);
    const Frame without = Draw();
    // Shown again so that the next yaw starts from the same state.
    Show(shell, true);
    Vec3 sum(0.0f);
    size_t n = 0;
    for (size_t px = 0; px < size_t(kW) * kH; ++px) {
      if (!Differs(with, without, px)) continue;
      // Bytes are brought to the range 0 to 1, the one the material's colour is compared in.
      sum += Vec3(with[px * 4], with[px * 4 + 1], with[px * 4 + 2]) / 255.0f;
      ++n;
    }
    ASSERT_GT(n, 500u) << "the egg is in view";
    const Vec3 mean = sum / float(n);
    // Within the light's shading of the cream (the shadowed side a little darker), never the dark
    // grey an unlit side shows.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(mean[k], material[k], 0.28f) << "channel " << k;
    // The tolerance above is wide enough to let a neutral tone through on some channels, so red
    // must also stand clear of blue.
    EXPECT_GT(mean.r, mean.b + 0.05f) << "cream, not grey";
  }
}

}  // namespace
