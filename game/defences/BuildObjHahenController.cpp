#include "game/defences/BuildObjHahenController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

void BuildObjHahenController::Start() {
  ShowStep(0);
  engine::DOJump(transform(), transform().position() + AfterJumpPos, 0.3f, 1, kFadeOut);
}

// A step is due each kStepSeconds of game time; a long frame skips the colours it passed over
// rather than stretching the fade.
void BuildObjHahenController::Update() {
  elapsed_ += world().time().deltaTime();
  if (elapsed_ >= kLifetime) {
    world().Destroy(&gameObject());
    return;
  }
  const int due = std::min(kFadeSteps, static_cast<int>(std::floor(elapsed_ / kStepSeconds)));
  if (due + 1 != fadeStep) ShowStep(due);
}

void BuildObjHahenController::ShowStep(int i) {
  const float a = 1.0f - static_cast<float>(i) / kFadeSteps;
  for (auto* r : gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true))
    r->material.color = {0.0f, 0.0f, 0.0f, a};
  fadeStep = i + 1;
}

void BuildObjHahenController::DumpFields(nlohmann::ordered_json& out) const {
  out["AfterJumpPos"] = {AfterJumpPos.x, AfterJumpPos.y, AfterJumpPos.z};
  out["fadeStep"] = fadeStep;
}
