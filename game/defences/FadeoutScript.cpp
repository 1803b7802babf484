#include "game/defences/FadeoutScript.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/defences/ModelAlpha.h"

using engine::render::MeshRenderer;

void FadeoutScript::Start() {
  Alfa = 1.0f;
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) {
    red = r->material.color.r;
    green = r->material.color.g;
    blue = r->material.color.b;
  }
  AddAlfaPerSec = FadeoutTime > 0 ? 1.0f / FadeoutTime : 1e9f;
}

void FadeoutScript::Update() {
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->material.color = {red, green, blue, Alfa};
  // The parts below fade with it; a part with a fade of its own (the egg's jewels) keeps its own
  // timing.
  for (engine::Transform* child : transform().children())
    defences::SetModelAlpha(child->gameObject(), Alfa, [](const engine::GameObject& part) {
      return part.GetComponent<FadeoutScript>() != nullptr;
    });
  if (Alfa < 0) {
    world().Destroy(&gameObject());
    return;
  }
  Alfa -= world().time().deltaTime() * AddAlfaPerSec;
}

void FadeoutScript::DumpFields(nlohmann::ordered_json& out) const {
  out["FadeoutTime"] = FadeoutTime;
  out["Alfa"] = Alfa;
}
