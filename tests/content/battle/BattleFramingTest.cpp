// The fight in view on every screen shape: with an enemy at sword reach in front of the hero, at
// the egg and out on the field, the hero's and the enemy's outlines on the screen lie in the
// picture and the battle's buttons (the function bar, the action buttons) cover little of them.
// When the hero is down, he and the egg lie in the picture beside or below the death panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/ui/battle/FirstBattleHint.h"
#include "support/SampleSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::UiRect;

// The share of an outline a button may cover: an arm or a sword tip, not the body.
constexpr float kCoverLimit = 0.1f;

// Each test loads the scene afresh for every shape and place, stages the moment, then compares
// plain screen rectangles: Outline projects the meshes' world boxes through the main camera, and
// the buttons or the panel give their own screenRect. Both must be in the same pixel space, so the
// size handed to Outline is the one given to StartRun. An outline is a bounding rectangle, larger
// than the silhouette, and the limits are shares of it.
class BattleFramingTest : public testsupport::SampleSceneFixture {
 protected:
  // The screen outline of every mesh under `o`.
  static UiRect Outline(GameObject* o, const engine::render::Camera& cam, Vec2 size) {
    // Starts inside out, so the first projected corner sets both ends; an object without meshes
    // leaves it inside out.
    UiRect r{Vec2(1e9f), Vec2(-1e9f)};
    for (auto* mesh : o->GetComponentsInChildren<engine::render::MeshRenderer>()) {
      const engine::Bounds b = mesh->worldBounds();
      // The three low bits of i choose the far or near end on x, y and z: i = 5 (binary 101) gives
      // hi.x, lo.y, hi.z. All eight corners are needed, since after projection any of them can be
      // the outermost.
      for (int i = 0; i < 8; ++i) {
        const Vec3 lo = b.min(), hi = b.max();
        const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const Vec3 p = cam.WorldToScreenPoint(corner, size);
        r.min = glm::min(r.min, Vec2(p));
        r.max = glm::max(r.max, Vec2(p));
      }
    }
    return r;
  }
  // The Empty check comes before the product because a rectangle inverted on both axes has two
  // negative sizes, whose product would pass for a large positive area.
  static float Area(const UiRect& r) { return r.Empty() ? 0.0f : r.size().x * r.size().y; }
  // The screen gets its shape and notch before Load, so the scene starts up on that shape. The
  // hint is marked as seen first, before any part of the battle runs. After that the title is
  // touched and level 1 begun, in the order a player would go, and one step lets the new run take
  // effect.
  void StartRun(int width, int height, float notch) {
    engine::platform::Preferences::Instance().SetInt(FirstBattleHint::kSeenPreference, 1);
    auto& screen = engine::platform::Screen::Get();
    screen.Resize(width, height);
    screen.SimulateNotch(notch);
    Load();
    world->FindIncludingInactive("OpningManager")->GetComponent<OpningManager>()->OpningUITouch();
    world->FindIncludingInactive("MenuUI")->GetComponent<MenuUIController>()->NewGameStart(1);
    world->Step(1.0f / 60.0f);
  }
  static UiRect ScreenRectOf(engine::Transform* t) {
    return t->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect();
  }
};

struct Shape {
  int width, height;
  float notch;
};
// A 4:3 screen, a 16:9 one and a long one (2340 / 1080 is about 2.17) with a notch of 120.
constexpr Shape kShapes[] = {{1024, 768, 0}, {1280, 720, 0}, {2340, 1080, 120}};

TEST_F(BattleFramingTest, TheHeroAndAnEnemyAtSwordReachAreNotCoveredByTheButtonsOnAnyShape) {
  struct Place {
    const char* where;
    Vec3 hero;
    Vec3 lookAt;
  };
  // The first two places look along +z; the third looks mostly along -x, so the framing is not
  // only checked for one heading.
  const Place places[] = {{"at the egg", {0, 0, -6}, {0, 1, 10}},
                          {"on the field", {20, 0, 14}, {20, 1, 40}},
                          {"turned aside", {-12, 0, 8}, {-40, 1, 2}}};
  for (const Shape& shape : kShapes) {
    for (const Place& place : places) {
      SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " " << place.where);
      StartRun(shape.width, shape.height, shape.notch);
      GameObject* hero = world->FindWithTag("Player");
      auto* follow = world->Find("MultipurposeCameraRig")->GetComponent<ThirdPersonCamera2>();
      hero->transform().SetPosition(place.hero);
      follow->LookAtPoint(place.lookAt);
      // The hero and the camera get their frames before the enemy appears, because the enemy's
      // place is worked out from where the hero then stands and faces.
      for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f);
      GameObject* enemy = world->Instantiate("Prefab/Enemy0");
      ASSERT_NE(enemy, nullptr);
      enemy->transform().SetPosition(hero->transform().position() + hero->transform().forward() * 2.0f);
      enemy->transform().LookAt(hero->transform().position());
      // A step of no length takes in the new enemy without moving the game's clock on, and Layout
      // then brings the widgets' rectangles up to date before they are read.
      world->Step(0.0f);
      world->GetOrAddSubsystem<engine::ui::UiSystem>().Layout();

      const auto* cam = engine::render::Camera::main(*world);
      ASSERT_NE(cam, nullptr);
      const Vec2 size(static_cast<float>(shape.width), static_cast<float>(shape.height));
      std::vector<std::pair<std::string, UiRect>> buttons;
      engine::Transform* hud = gm->BattleUICanvas->transform().Find("SafeArea");
      for (engine::Transform* b : hud->Find("FunctionBtnList")->children())
        buttons.emplace_back(b->gameObject().name,
                             b->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect());
      for (const char* name : {"AtkBtn", "JumpBtn", "ShieldBtn"})
        buttons.emplace_back(name,
                             hud->Find(name)->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect());
      // The three action buttons are named above, so the function list must hold five. A button
      // added or lost stops the test here rather than going unmeasured.
      ASSERT_EQ(buttons.size(), 8u);

      const UiRect picture{Vec2(0.0f), size};
      for (GameObject* o : {hero, enemy}) {
        const UiRect outline = Outline(o, *cam, size);
        // Both checks below are shares of this area, so an object with nothing on the screen has
        // to fail here, where the cause is plain.
        ASSERT_GT(Area(outline), 0.0f);
        // For an outline of 100 by 200 pixels (20000), more than 18000 must lie in the picture and
        // each button must cover less than 2000. The buttons are judged one at a time, not by
        // their sum.
        EXPECT_GT(Area(outline.Intersect(picture)), 0.9f * Area(outline)) << o->name << " is in the picture";
        for (const auto& [name, rect] : buttons)
          EXPECT_LT(Area(outline.Intersect(rect)), kCoverLimit * Area(outline)) << name << " covers " << o->name;
      }
    }
  }
}

TEST_F(BattleFramingTest, TheFallenHeroAndTheEggLieInThePictureBesideTheDeathPanel) {
  // Two places close to the origin and two far out on opposite sides, so the view has to take in
  // both a near and a distant pair of hero and egg.
  const Vec3 places[] = {{0, 0, -4}, {6, 0, 3}, {-30, 0, 25}, {46, 0, -46}};
  for (const Shape& shape : kShapes) {
    for (const Vec3 place : places) {
      SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " hero at " << place.x << ","
                                      << place.z);
      StartRun(shape.width, shape.height, shape.notch);
      GameObject* hero = world->FindWithTag("Player");
      hero->transform().SetPosition(place);
      world->Step(1.0f / 60.0f);
      // The death is called for directly, with no fight before it; the three frames after it let
      // the view and the panel answer before anything is measured.
      gm->PlayerDeath();
      for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f);
      world->GetOrAddSubsystem<engine::ui::UiSystem>().Layout();
      const auto* cam = engine::render::Camera::main(*world);
      ASSERT_NE(cam, nullptr);
      const Vec2 size(static_cast<float>(shape.width), static_cast<float>(shape.height));
      const UiRect picture{Vec2(0.0f), size};
      const UiRect panel = ScreenRectOf(gm->PlayerDeathUI->transform().Find("SafeArea/Panel"));
      ASSERT_FALSE(panel.Empty());
      for (GameObject* o : {hero, gm->LifeObj.get()}) {
        const UiRect outline = Outline(o, *cam, size);
        ASSERT_GT(Area(outline), 0.0f);
        EXPECT_GT(Area(outline.Intersect(picture)), 0.9f * Area(outline)) << o->name << " is in the picture";
        EXPECT_LT(Area(outline.Intersect(panel)), kCoverLimit * Area(outline)) << "the panel covers " << o->name;
        // Guards against meeting the other checks by simply moving the camera far away: on a
        // screen 720 high an outline must be taller than 14.4 pixels, on one 1080 high taller than
        // 21.6.
        EXPECT_GT(outline.size().y, size.y * 0.02f) << o->name << " is too small to make out";
      }
    }
  }
}

}  // namespace
