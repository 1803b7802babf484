#include "game/defences/FadeInScript.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

using engine::render::MeshRenderer;

void FadeInScript::Start() {
  Alfa = 0.0f;
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) {
    red = r->material.color.r;
    green = r->material.color.g;
    blue = r->material.color.b;
  }
  ApplyAlpha(gameObject());
  AddAlfaPerSec = FadeinTime > 0 ? 1.0f / FadeinTime : 1e9f;
}

void FadeInScript::Update() {
  ApplyAlpha(gameObject());
  if (Alfa > 1.0f) {
    SetEnabled(false);
    return;
  }
  Alfa += world().time().deltaTime() * AddAlfaPerSec;
}

// Each part keeps its own red, green and blue; only the alpha follows the fade.
void FadeInScript::ApplyAlpha(engine::GameObject& obj) {
  if (auto* r = obj.GetComponent<MeshRenderer>()) r->material.color.a = Alfa;
  for (engine::Transform* child : obj.transform().children()) ApplyAlpha(child->gameObject());
}

void FadeInScript::DumpFields(nlohmann::ordered_json& out) const {
  out["FadeinTime"] = FadeinTime;
  out["Alfa"] = Alfa;
}
