// Fades an object's whole model (its own material and those of the parts below it) out over
// FadeoutTime seconds, then destroys the object.
#pragma once

#include "engine/core/Component.h"

class FadeoutScript : public engine::Behaviour {
 public:
  float FadeoutTime = 1.0f;
  float Alfa = 1.0f;
  float red = 0, green = 0, blue = 0;
  float AddAlfaPerSec = 1.0f;

  void Start() override;
  void Update() override;
  void DumpFields(nlohmann::ordered_json& out) const override;
};
