/*
 * Start sets off a hop and a fade that run side by side, and the end of the fade destroys the
 * object.
 */
#include "game/defences/BuildObjHahenController.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

void BuildObjHahenController::Start() {
  StartCoroutine(Fadeout(0.0f, 0.9f));
  engine::DOJump(transform(), transform().position() + AfterJumpPos, 0.3f, 1, 0.9f);
}

engine::Routine BuildObjHahenController::Fadeout(float waitTime, float outTime) {
  co_await engine::WaitForSeconds{waitTime};
  for (int i = 0; i <= kFadeSteps; ++i) {
    // Both ends are included: alpha is 1 at step 0, 0.5 at step 30 and 0 at step 60.
    const float a = 1.0f - static_cast<float>(i) / kFadeSteps;
    for (auto* r : gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true))
      r->material.color = {0.0f, 0.0f, 0.0f, a};
    fadeStep = i + 1;
    // Each wait is 0.9 / 60 = 0.015 s; 61 of them make about 0.915 s, just longer than the 0.9 s
    // hop.
    co_await engine::WaitForSeconds{outTime / kFadeSteps};
  }
  world().Destroy(&gameObject());
}

void BuildObjHahenController::DumpFields(nlohmann::ordered_json& out) const {
  out["AfterJumpPos"] = {AfterJumpPos.x, AfterJumpPos.y, AfterJumpPos.z};
  out["fadeStep"] = fadeStep;
}
