// The battle scene as built: the named and tagged objects the game looks up, gates with towers,
// the egg with its jewels, and a battle screen that stays inside the safe area and readable.
#include <gtest/gtest.h>

#include "content/frontend/FrontSprites.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/defences/EggColorController.h"
#include "game/enemies/EnemyGateController.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/rules/SaveData.h"
#include "support/SampleSceneFixture.h"

namespace {

using SampleSceneTest = testsupport::SampleSceneFixture;

// Load comes from the fixture, which also supplies world and gm. No run is started here, so
// everything found belongs to the scene as it stands right after loading.
TEST_F(SampleSceneTest, ObjectsTheGameLooksUpAreThere) {
  Load();
  for (const char* tag : {"GameManager", "Field", "Life", "MainCameraRig", "MainCamera", "Player", "BuildNavimesh",
                          "SoundManager", "AlertUI"})
    EXPECT_NE(world->FindWithTag(tag), nullptr) << tag;
  EXPECT_EQ(world->FindWithTag("MainCameraRig")->name, "MultipurposeCameraRig");
  EXPECT_NE(world->FindWithTag("Life")->transform().Find("Egg"), nullptr);
  auto* jewels = world->FindWithTag("Life")->transform().Find("Egg")->gameObject().GetComponent<EggColorController>();
  ASSERT_NE(jewels, nullptr);
  EXPECT_EQ(jewels->EggJewels.size(), 6u);
  EXPECT_EQ(jewels->JewelColor.size(), 6u) << "one jewel colour per difficulty level";

  // The count is asserted before the loop, because a loop over too few gates, or none, would pass
  // without checking them.
  ASSERT_GE(gm->enemyGate.size(), 4u);
  for (auto& gate : gm->enemyGate) {
    ASSERT_NE(gate->GetComponent<EnemyGateController>(), nullptr);
    EXPECT_NE(gate->transform().Find("GateTower"), nullptr);
    const engine::Vec3 p = gate->transform().position();
    // The larger of the two axis distances counts, plus a margin of 2, so the limit is a square
    // around the origin. A gate at x = -45, z = 10 gives 47 and passes; one at x = 47 gives 49 and
    // fails.
    EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)) + 2.0f, 48.0f) << "spawn points stay on the field";
  }
  EXPECT_TRUE(gm->StageLb && gm->PassTimeSecLb && gm->mtEnegyTx && gm->MtKyokaTx && gm->MtCrystalTx);
  EXPECT_TRUE(gm->EnemyReStartCntObj && gm->InfomationBox && gm->AlertUI && gm->ConfirmUI && gm->BattleUICanvas);
  // NewGameProc has not been called, so the manager must still be idle and the day label must
  // still show its placeholder instead of a number.
  EXPECT_EQ(gm->crState, GameManager::STATE_IDLE);
  EXPECT_EQ(gm->StageLb->text, "Day:--");
}

TEST_F(SampleSceneTest, SecondLoadKeepsOneMusicPlayerAndOneShareObject) {
  Load();
  // The scene is loaded again into the same world, not into a fresh one, so an object kept from
  // the first load would show up as a second one under the same tag. The two steps let the
  // reloaded scene run before the tags are counted.
  world->LoadScene("SampleScene");
  world->Step(1.0f / 60.0f);
  world->Step(1.0f / 60.0f);
  EXPECT_EQ(world->FindGameObjectsWithTag("SoundManager").size(), 1u);
  EXPECT_EQ(world->FindGameObjectsWithTag("GameManager").size(), 1u);
}

// Phones and tablets held sideways: 4:3, 16:9 and 19.5:9, each with and without a notch.
struct ScreenShape {
  int width, height;
  float notch;
};
// Four of the sizes come twice, once without and once with a notch; 1920x1080 comes only without
// one and 2532x1170 only with one.
const ScreenShape kShapes[] = {{1280, 720, 0}, {1280, 720, 80}, {1024, 768, 0},    {1024, 768, 60}, {800, 600, 0},
                               {800, 600, 48}, {2340, 1080, 0}, {2340, 1080, 120}, {1920, 1080, 0}, {2532, 1170, 132}};

// The screen takes the shape's size and notch.
void UseShape(const ScreenShape& shape) {
  // The screen is shared by the whole process and keeps the last shape set. The tests call this
  // before Load, so the scene is built with the new size already in place.
  auto& screen = engine::platform::Screen::Get();
  screen.Resize(shape.width, shape.height);
  screen.SimulateNotch(shape.notch);
}

// Every laid-out, non-empty text (not faded out, with `skipFaded`) lies inside the safe area;
// returns how many were checked.
int ExpectTextsInsideTheSafeArea(engine::World& world, bool skipFaded) {
  auto& ui = world.GetOrAddSubsystem<engine::ui::UiSystem>();
  // StateOf reports the result of the last layout, so the layout has to be brought up to date
  // before any rectangle is read.
  ui.Layout();
  const auto& safe = engine::platform::Screen::Get().safeArea;
  // The callers demand a minimum from this count; without it a screen that lost all its texts
  // would pass, having nothing to compare.
  int checked = 0;
  for (auto* text : world.FindObjectsOfType<engine::ui::Text>()) {
    const auto state = ui.StateOf(text->gameObject());
    if (!state.laidOut || text->text.empty() || (skipFaded && state.alpha <= 0)) continue;
    ++checked;
    const auto r = state.screenRect;
    // Half a unit of slack on each side absorbs rounding: with the safe area starting at 80, a
    // left edge at 79.6 passes and one at 79.4 fails.
    EXPECT_GE(r.min.x + 0.5f, safe.x) << text->gameObject().Path();
    EXPECT_LE(r.max.x - 0.5f, safe.x + safe.width) << text->gameObject().Path();
    EXPECT_GE(r.min.y + 0.5f, safe.y) << text->gameObject().Path();
    EXPECT_LE(r.max.y - 0.5f, safe.y + safe.height) << text->gameObject().Path();
    EXPECT_GE(text->fontSize, 20.0f) << text->gameObject().Path() << " is too small to read on a phone";
  }
  return checked;
}

TEST_F(SampleSceneTest, BattleScreenStaysInsideTheSafeAreaAndIsReadableOnEveryShape) {
  for (const ScreenShape& shape : kShapes) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " notch " << shape.notch);
    UseShape(shape);
    Load();
    gm->NewGameProc(1);
    // The alert is raised on purpose, so that its text is on the screen when the texts are
    // measured.
    gm->DispAlert("テスト");
    world->Step(1.0f / 60.0f);
    // Passing false keeps fully faded texts in the check, since they must fit as well once they
    // appear.
    EXPECT_GE(ExpectTextsInsideTheSafeArea(*world, false), 8);
    auto& ui = world->GetOrAddSubsystem<engine::ui::UiSystem>();

    // The panels of the battle screen do not cover each other, nor the ones still faded out
    // (the enemy's gauge, the information box) where they will show.
    std::vector<std::pair<std::string, engine::ui::UiRect>> panels;
    for (engine::Transform* child : gm->BattleUICanvas->transform().Find("SafeArea")->children()) {
      const auto state = ui.StateOf(child->gameObject());
      // Only the laid-out state is asked for, not the alpha; that is how panels still faded out
      // get into the comparison.
      if (state.laidOut) panels.emplace_back(child->gameObject().name, state.screenRect);
    }
    ASSERT_GE(panels.size(), 5u);
    // Starting j at i + 1 compares each pair once and never a panel with itself: five panels make
    // ten pairs.
    for (size_t i = 0; i < panels.size(); ++i)
      for (size_t j = i + 1; j < panels.size(); ++j)
        EXPECT_TRUE(panels[i].second.Intersect(panels[j].second).Empty())
            << panels[i].first << " / " << panels[j].first;
  }
}

TEST_F(SampleSceneTest, MenuAndLevelSelectFitEveryShape) {
  for (const ScreenShape& shape : kShapes) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " notch " << shape.notch);
    UseShape(shape);
    Load();
    // The touch leads from the title to the menu, and PushStartBtn below leads on from there to
    // the level select, so the order of the calls matters.
    world->FindIncludingInactive("OpningManager")->GetComponent<OpningManager>()->OpningUITouch();
    auto* menu = world->FindIncludingInactive("MenuUI")->GetComponent<MenuUIController>();
    // The false round comes first and measures the menu as it is; the true round presses start and
    // then measures the level select in the same world.
    for (const bool levelSelect : {false, true}) {
      if (levelSelect) menu->PushStartBtn();
      world->Step(1.0f / 60.0f);
      EXPECT_GE(ExpectTextsInsideTheSafeArea(*world, true), 6) << (levelSelect ? "level select" : "menu");
    }
  }
}

// The ink of a laid-out text on the screen: the box around its glyphs.
engine::ui::UiRect Ink(engine::World& world, const engine::ui::Text& text) {
  const auto box = world.GetOrAddSubsystem<engine::ui::UiSystem>().StateOf(text.gameObject()).screenRect;
  // The box starts inside out, so the first glyph replaces both corners. A text without glyphs
  // leaves it that way, with min above max.
  engine::ui::UiRect ink{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
  for (const auto& g : text.lastLayout().glyphs) {
    // Glyph boxes are relative to the corner of the text's rectangle: with the corner at (100,
    // 50), a glyph starting at (4, 6) starts at (104, 56) on the screen.
    ink.min = glm::min(ink.min, box.min + g.min);
    ink.max = glm::max(ink.max, box.min + g.max);
  }
  return ink;
}

TEST_F(SampleSceneTest, FunctionButtonsKeepTheirKeyClearOfTheirCaptionAndPrice) {
  if (!engine::ui::Fonts::Instance().available()) GTEST_SKIP() << "no font to lay the texts out";
  for (const ScreenShape& shape : kShapes) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " notch " << shape.notch);
    UseShape(shape);
    Load();
    gm->NewGameProc(1);
    world->Step(1.0f / 60.0f);
    auto& ui = world->GetOrAddSubsystem<engine::ui::UiSystem>();
    // Ink needs the rectangles and the glyphs of the last layout, so both passes run before the
    // first text is measured.
    ui.Layout();
    ui.BuildDrawList();
    int checked = 0;
    for (engine::Transform* button : gm->FunctionBtnList->transform().children()) {
      SCOPED_TRACE(button->gameObject().name);
      const auto* key = button->Find("Key")->gameObject().GetComponent<engine::ui::Text>();
      const engine::ui::UiRect keyInk = Ink(*world, *key);
      ASSERT_FALSE(keyInk.Empty());
      for (const char* other : {"Caption", "NeedMoney"}) {
        engine::Transform* label = button->Find(other);
        // A button may lack one of the two labels, as not every function has a price. The total
        // after the loop catches a label that disappears by mistake.
        if (!label) continue;
        const auto* text = label->gameObject().GetComponent<engine::ui::Text>();
        const engine::ui::UiRect ink = Ink(*world, *text);
        ASSERT_FALSE(ink.Empty()) << other;
        EXPECT_TRUE(keyInk.Intersect(ink).Empty()) << "the key " << key->text << " runs into " << text->text;
        ++checked;
      }
    }
    EXPECT_EQ(checked, 9) << "five captions and four prices";
  }
}

}  // namespace

namespace {

// Energy, enhancement material, crystals and egg points have one picture each on every screen:
// the battle's named pictures are the menu's, and the clear screen's egg points are the menu's egg.
TEST_F(SampleSceneTest, EachMaterialHasOnePictureEverywhere) {
  Load();
  const struct {
    const char* name;
    int front;
  } cases[] = {{"materialEnergy", frontcontent::EnergyIcon()},
               {"materialKyoka", frontcontent::KyokaIcon()},
               {"materialCrystal", frontcontent::CrystalIcon()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Find turns the name into a sprite number and Get turns the number into the image; the front
    // icons already come as numbers and need only the second step.
    const engine::ui::SpriteImage* named = engine::ui::Sprites::Get(engine::ui::Sprites::Find(c.name));
    const engine::ui::SpriteImage* front = engine::ui::Sprites::Get(c.front);
    ASSERT_NE(named, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(named->width, front->width);
    // The pixels are compared, not the sprite numbers, so two registered copies of one picture
    // pass. The width is checked too because a 2x8 and a 4x4 picture have buffers of equal length.
    // EXPECT_TRUE keeps a failure from printing both buffers.
    EXPECT_TRUE(named->rgba == front->rgba);
  }
  engine::GameObject* eggPt = world->FindIncludingInactive("EggPtIcon");
  ASSERT_NE(eggPt, nullptr);
  // Here the sprite number itself must match, which is stricter than the pixel comparison above.
  EXPECT_EQ(eggPt->GetComponent<engine::ui::Image>()->sprite, frontcontent::EggIcon());
}

}  // namespace
