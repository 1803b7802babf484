/*
 * Writes one rising alpha to the object and all parts below it, then disables itself once the
 * value has passed 1.
 */
#include "game/defences/FadeInScript.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/defences/ModelAlpha.h"

using engine::render::MeshRenderer;

void FadeInScript::Start() {
  Alfa = 0.0f;
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) {
    red = r->material.color.r;
    green = r->material.color.g;
    blue = r->material.color.b;
  }
  defences::SetModelAlpha(gameObject(), Alfa, [](const engine::GameObject&) { return false; });
  // A FadeinTime of 2 gives 0.5 per second; zero or less gives a rate that ends the fade almost at
  // once.
  AddAlfaPerSec = FadeinTime > 0 ? 1.0f / FadeinTime : 1e9f;
}

void FadeInScript::Update() {
  defences::SetModelAlpha(gameObject(), Alfa, [](const engine::GameObject&) { return false; });
  if (Alfa > 1.0f) {
    SetEnabled(false);
    return;
  }
  Alfa += world().time().deltaTime() * AddAlfaPerSec;
}

void FadeInScript::DumpFields(nlohmann::ordered_json& out) const {
  out["FadeinTime"] = FadeinTime;
  out["Alfa"] = Alfa;
}
