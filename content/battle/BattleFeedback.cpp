/*
 * Builds three overlays, each on a canvas of its own, and attaches to each canvas the component
 * that runs it. The pattern is the same throughout: create the canvas, add the component, then
 * fill its fields with the game manager, the widgets and the arrow pictures it works with. After
 * that the components act alone; nothing here is kept. The egg alarm borrows the life bar and the
 * button positions of the battle canvas, so that canvas has to be finished and stored in the game
 * manager first.
 */
#include "content/battle/BattleFeedback.h"

#include <string>

#include "content/frontend/FrontSprites.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/ui/battle/DayClearBanner.h"
#include "game/ui/battle/EggAlarm.h"
#include "game/ui/battle/FirstBattleHint.h"
#include "game/ui/battle/SafeAreaAjaster.h"

namespace battlecontent {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;

// Number of arrow pictures the egg alarm and the hint each get, indexed 0 to 15. The same value
// goes to ArrowIcon as the total, so index and total have to change together.
constexpr int kArrowSteps = 16;
const Vec4 kGold{1.0f, 0.86f, 0.35f, 1};
const Vec4 kInk{0.12f, 0.1f, 0.3f, 1};

// Content put under the returned object follows the safe area; the two arrows are parented to the
// canvas itself instead.
GameObject* SafeArea(engine::World& w, GameObject* canvas) {
  GameObject* safe = ui::CreateUiObject(w, "SafeArea", &canvas->transform());
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaAjaster>();
  return safe;
}

// Alpha 0 and no raycast blocking mean the banner starts invisible and lets touches through,
// although its canvas sorts above the battle screen.
void BuildBanner(engine::World& w, GameManager& gm) {
  GameObject* canvas = ui::CreateCanvas(w, "DayClearBanner", 40);
  auto* group = canvas->AddComponent<ui::CanvasGroup>();
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  GameObject* safe = SafeArea(w, canvas);
  GameObject* plate =
      &uicontent::Plate(w, "BannerPlate", &safe->transform(), {0.5f, 0.5f}, {0, -120}, {760, 150}, {0.5f, 0.5f}, 32,
                        Vec4(0.98f, 0.62f, 0.2f, 0.95f), Vec4(0.85f, 0.32f, 0.1f, 0.95f), Vec4(1.0f, 0.9f, 0.55f, 1))
           ->gameObject();
  auto* banner = canvas->AddComponent<DayClearBanner>();
  banner->E_GM = &gm;
  banner->BannerCG = group;
  // The outline copies are found by name among the plate's children, so this label has to exist
  // before the loop runs. Renaming "BannerText" without changing the string in the loop would
  // leave Outlines empty, and a new message would then reach the face only.
  banner->BannerText = uicontent::OutlinedLabel(w, "BannerText", &plate->transform(), DayClearBanner::BannerMes(1),
                                                {0.5f, 0.5f}, {0, -4}, {740, 130}, 84, Vec4(1, 1, 1, 1), kInk, 5);
  // The outline copies say what the face says.
  for (engine::Transform* c : plate->transform().children())
    if (c->gameObject().name == "BannerTextOutline")
      if (auto* t = c->gameObject().GetComponent<ui::Text>()) banner->Outlines.emplace_back(t);
  auto* source = canvas->AddComponent<engine::audio::AudioSource>();
  source->playOnAwake = false;
  banner->Source = source;
}

void BuildEggAlarm(engine::World& w, GameManager& gm) {
  GameObject* canvas = ui::CreateCanvas(w, "EggAlarmCanvas", 15);
  auto* alarm = canvas->AddComponent<EggAlarm>();
  alarm->E_GM = &gm;
  // Copied once, at build time: BuildStatusPanels must already have set gm.baseLifeGage.
  alarm->LifeBar = gm.baseLifeGage;
  // Filled before the arrow is created, because the arrow takes entry 0 as its first picture.
  for (int i = 0; i < kArrowSteps; ++i) alarm->ArrowSprites.push_back(frontcontent::ArrowIcon(i, kArrowSteps));
  ui::Image* arrow = uicontent::Picture(w, "EggArrow", &canvas->transform(), {0, 0}, {0, 0}, {96, 96}, {0.5f, 0.5f},
                                        alarm->ArrowSprites[0]);
  alarm->Arrow = &arrow->gameObject();
  // Collects the rectangles of the HUD's own buttons for KeepOff. They are looked up by path, such
  // as "SafeArea/AtkBtn", so these names must match the ones the HUD builders use; a name that
  // isn't found is skipped silently.
  if (GameObject* hud = gm.BattleUICanvas.get())
    for (const char* name : {"FunctionBtnList", "AtkBtn", "JumpBtn", "ShieldBtn"})
      if (engine::Transform* button = hud->transform().Find(std::string("SafeArea/") + name))
        alarm->KeepOff.emplace_back(button->gameObject().GetComponent<ui::RectTransform>());
}

void BuildHint(engine::World& w, GameManager& gm) {
  // Only its two buttons take touches: the rest of the screen is the player's to carry out a step.
  GameObject* canvas = ui::CreateCanvas(w, "FirstBattleHint", 25);
  GameObject* safe = SafeArea(w, canvas);
  const Vec2 size = FirstBattleHint::kPanelSize;
  GameObject* plate = &uicontent::Plate(w, "HintPanel", &safe->transform(), {0.5f, 0}, {0, 316}, size, {0.5f, 0}, 24,
                                        Vec4(0.2f, 0.26f, 0.44f, 0.94f), Vec4(0.1f, 0.13f, 0.26f, 0.94f), kGold)
                           ->gameObject();
  auto* hint = canvas->AddComponent<FirstBattleHint>();
  hint->E_GM = &gm;
  hint->Panel = plate;
  hint->SafeArea = safe;
  hint->StepLb = uicontent::Label(w, "StepLb", &plate->transform(), "", {0, 0}, {18, 10}, {120, 32}, 22,
                                  ui::HAlign::Left, kGold, {0, 0});
  // The 184 taken off the width is the 18 margin on the left, the 136 of a button, its 16 margin
  // on the right and a gap of 14. A wider button needs a larger number here.
  hint->HintText = uicontent::Label(w, "HintText", &plate->transform(), "", {0, 0}, {18, 36}, {size.x - 184, 116}, 22,
                                    ui::HAlign::Left, Vec4(1, 1, 1, 1), {0, 0});
  hint->HintText->wrap = true;
  // The listeners outlive this function, so they hold Refs and ask for the object at each press; a
  // press with nothing behind the Ref does nothing.
  engine::Ref<FirstBattleHint> ref = hint;
  engine::Ref<SFXManager> sfx = gm.E_SFXManager;
  ui::Button* next = uicontent::PushButton(w, "NextBtn", &plate->transform(), "次へ", {1, 0}, {-16, 22}, {136, 48},
                                           {0.25f, 0.6f, 0.35f, 1}, nullptr, 24);
  next->onClick.AddListener([ref, sfx] {
    if (SFXManager* s = sfx.get()) s->PlayButtonPush();
    if (auto* h = ref.get()) h->PushNextBtn();
  });
  ui::Button* skip = uicontent::PushButton(w, "SkipTutorialBtn", &plate->transform(), "閉じる", {1, 1}, {-16, -22},
                                           {136, 48}, {0.45f, 0.45f, 0.5f, 1}, nullptr, 24);
  skip->onClick.AddListener([ref, sfx] {
    if (SFXManager* s = sfx.get()) s->PlayButtonPush();
    if (auto* h = ref.get()) h->PushSkipBtn();
  });
  for (int i = 0; i < kArrowSteps; ++i) hint->ArrowSprites.push_back(frontcontent::ArrowIcon(i, kArrowSteps));
  ui::Image* arrow = uicontent::Picture(w, "HintArrow", &canvas->transform(), {0, 0}, {0, 0}, {72, 72}, {0.5f, 0.5f},
                                        hint->ArrowSprites[0], Vec4(1.0f, 0.95f, 0.4f, 1));
  arrow->gameObject().SetActive(false);
  hint->Arrow = &arrow->gameObject();
  // Only the canvas component is switched off, so the hint starts unseen while its object and
  // component remain in the world.
  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
}

}  // namespace

void BuildBattleFeedback(engine::World& w, GameManager& gm) {
  engine::World::BuildBatch batch(w);
  BuildBanner(w, gm);
  BuildEggAlarm(w, gm);
  BuildHint(w, gm);
}

}  // namespace battlecontent
