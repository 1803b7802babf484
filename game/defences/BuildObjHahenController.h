// One fragment of a broken build object: it hops to its landing offset and fades to transparent
// black in 61 colour steps over about 0.9 s, then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BuildObjHahenController : public engine::Behaviour {
 public:
  static constexpr int kFadeSteps = 60;
  engine::Vec3 AfterJumpPos{0.0f};
  // Colour steps shown so far.
  int fadeStep = 0;

  void Start() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  engine::Routine Fadeout(float waitTime, float outTime);
};
