/*
 * Sets how many frames the engine plays for each one shown. Apply is the one place that changes
 * the speed, so the field, the engine's setting and the caption stay equal. Update asks
 * SpeedAllowed each time and drops to x1 as soon as the answer is no; the earlier speed is not
 * kept, so the player has to choose it again.
 */
#include "game/ui/battle/FastForwardController.h"

#include <fmt/format.h>

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace {
constexpr const char* kTrainingScene = "IkuseiScene";
}

void FastForwardController::Start() {
  if (engine::GameObject* o = world().FindWithTag("GameManager")) gm_ = o->GetComponent<GameManager>();
  Apply(speed);
}

bool FastForwardController::SpeedAllowed() const {
  const GameManager* gm = gm_.get();
  if (!gm) return false;
  const bool running = gm->crState == GameManager::STATE_PRE_WAVE || gm->crState == GameManager::STATE_WAVE ||
                       gm->crState == GameManager::STATE_INTERVAL;
  if (!running) return false;
  // A dialog over the battle wants the player's eyes: the battle behind it runs at x1.
  for (const engine::Ref<engine::GameObject>* dialog : {&gm->ConfirmUI, &gm->KakinUI, &gm->MtChangeUI})
    if (screens::IsShown(dialog->get())) return false;
  return world().GetSceneByName(kTrainingScene) == nullptr;
}

void FastForwardController::Update() {
  const bool allowed = SpeedAllowed();
  if (!allowed && speed != 1) Apply(1);
  if (engine::GameObject* b = SpeedBtn.get())
    if (b->activeSelf() != allowed) b->SetActive(allowed);
}

// The frame count belongs to the world's clock, not to this component, and would otherwise stay
// raised once Update no longer runs.
void FastForwardController::OnDisable() { Apply(1); }

void FastForwardController::PushSpeedBtn() {
  // Checked again here because a press can come before Update has hidden the button.
  if (!SpeedAllowed()) return;
  Apply(speed >= kMaxSpeed ? 1 : speed + 1);
}

void FastForwardController::Apply(int newSpeed) {
  speed = newSpeed;
  world().time().framesPerShownFrame = speed;
  if (engine::ui::Text* t = SpeedLb.get()) t->text = SpeedText(speed);
}

std::string FastForwardController::SpeedText(int s) { return fmt::format("▶▶ ×{}", s); }

void FastForwardController::DumpFields(nlohmann::ordered_json& out) const {
  out["speed"] = speed;
  out["framesPerShownFrame"] = world().time().framesPerShownFrame;
}

ENGINE_METHODS(FastForwardController, ENGINE_METHOD(FastForwardController, PushSpeedBtn));
