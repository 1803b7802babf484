// Fades an object and everything below it in from transparent over FadeinTime seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class FadeInScript : public engine::Behaviour {
 public:
  float FadeinTime = 1.0f;
  float Alfa = 0.0f;
  float red = 0, green = 0, blue = 0;
  float AddAlfaPerSec = 1.0f;

  void Start() override;
  void Update() override;
  void DumpFields(nlohmann::ordered_json& out) const override;
};
