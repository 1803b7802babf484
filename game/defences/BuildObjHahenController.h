// One fragment of a broken build object: it hops to its landing offset and fades to transparent
// black in 61 colour steps of 0.9/60 s each (about 0.915 s, counted in game time whatever the frame
// rate), then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BuildObjHahenController : public engine::Behaviour {
 public:
  static constexpr int kFadeSteps = 60;
  static constexpr float kFadeOut = 0.9f;
  static constexpr float kStepSeconds = kFadeOut / kFadeSteps;
  // From the first colour to the removal.
  static constexpr float kLifetime = (kFadeSteps + 1) * kStepSeconds;
  engine::Vec3 AfterJumpPos{0.0f};
  // Colour steps shown so far.
  int fadeStep = 0;

  void Start() override;
  void Update() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  float elapsed_ = 0;
  void ShowStep(int i);
};
