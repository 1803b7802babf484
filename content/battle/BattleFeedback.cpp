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

constexpr int kArrowSteps = 16;
const Vec4 kGold{1.0f, 0.86f, 0.35f, 1};
const Vec4 kInk{0.12f, 0.1f, 0.3f, 1};

GameObject* SafeArea(engine::World& w, GameObject* canvas) {
  GameObject* safe = ui::CreateUiObject(w, "SafeArea", &canvas->transform());
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaAjaster>();
  return safe;
}

void BuildBanner(engine::World& w, GameManager& gm) {
  GameObject* canvas = ui::CreateCanvas(w, "DayClearBanner", 40);
  auto* group = canvas->AddComponent<ui::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  GameObject* safe = SafeArea(w, canvas);
  GameObject* plate =
      &uicontent::Plate(w, "BannerPlate", &safe->transform(), {0.5f, 0.5f}, {0, -120}, {760, 150}, {0.5f, 0.5f}, 32,
                        Vec4(0.98f, 0.62f, 0.2f, 0.95f), Vec4(0.85f, 0.32f, 0.1f, 0.95f), Vec4(1.0f, 0.9f, 0.55f, 1))
           ->gameObject();
  auto* banner = canvas->AddComponent<DayClearBanner>();
  banner->E_GM = &gm;
  banner->BannerCG = group;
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
  alarm->LifeBar = gm.baseLifeGage;
  for (int i = 0; i < kArrowSteps; ++i) alarm->ArrowSprites.push_back(frontcontent::ArrowIcon(i, kArrowSteps));
  ui::Image* arrow = uicontent::Picture(w, "EggArrow", &canvas->transform(), {0, 0}, {0, 0}, {96, 96}, {0.5f, 0.5f},
                                        alarm->ArrowSprites[0]);
  alarm->Arrow = &arrow->gameObject();
  if (GameObject* hud = gm.BattleUICanvas.get())
    for (const char* name : {"FunctionBtnList", "AtkBtn", "JumpBtn", "ShieldBtn"})
      if (engine::Transform* button = hud->transform().Find(std::string("SafeArea/") + name))
        alarm->KeepOff.emplace_back(button->gameObject().GetComponent<ui::RectTransform>());
}

void BuildHint(engine::World& w, GameManager& gm) {
  // It takes no touches: the tap that closes it still reaches the stick or button under it.
  GameObject* canvas = ui::CreateCanvas(w, "FirstBattleHint", 25);
  GameObject* safe = SafeArea(w, canvas);
  GameObject* plate =
      &uicontent::Plate(w, "HintPanel", &safe->transform(), {0.5f, 0.5f}, {0, 0}, {900, 380}, {0.5f, 0.5f}, 28)
           ->gameObject();
  auto* hint = canvas->AddComponent<FirstBattleHint>();
  hint->E_GM = &gm;
  hint->HintText = uicontent::Label(w, "HintText", &plate->transform(), FirstBattleHint::HintMes(false), {0.5f, 0.5f},
                                    {0, 0}, {860, 340}, 30, ui::HAlign::Center);
  hint->HintText->wrap = true;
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
