/*
 * Spawns a number from a template, colours it, then lets it hop, shrink and fade until it destroys
 * its own object. The static creators set position and text first, because Start reads that
 * position as the base of the hop. The colour is kept in Red, Green and Blue, and the fade rereads
 * them each frame with a falling alpha, so a colour set after creation lasts through the fade.
 */
#include "game/enemies/DamageTextController.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"

using engine::Vec3;
using engine::Vec4;

DamageTextController* DamageTextController::Create(engine::World& world, const std::string& templateName, Vec3 position,
                                                   const std::string& text) {
  engine::GameObject* obj = world.Instantiate(templateName);
  obj->transform().SetPosition(position);
  if (auto* mesh = obj->GetComponentInChildren<engine::render::TextMesh>(true)) mesh->text = text;
  return obj->GetComponent<DamageTextController>();
}

DamageTextController* DamageTextController::CreateZobun(engine::World& world, const std::string& templateName,
                                                        Vec3 position, int zobun) {
  // The sign is dropped here, so -12 and 12 both read "12" and only the colour tells them apart.
  DamageTextController* dt = Create(world, templateName, position, std::to_string(std::abs(zobun)));
  // Null when the template carries no DamageTextController; the object has been created all the
  // same.
  if (dt) dt->SetZobun(zobun);
  return dt;
}

void DamageTextController::Start() {
  started_ = true;
  if (engine::GameObject* cam = world().FindWithTag("MainCamera")) CameraTransform = cam;
  // Mirrored, because the number is turned to face the camera.
  transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  // One hop up and towards +z while shrinking a little, both over 0.6 s.
  engine::DOJump(transform(), transform().position() + Vec3(0.0f, 0.1f, 1.0f), 0.5f, 1, kHopTime);
  engine::DOScale(transform(), Vec3(-0.9f, 0.9f, 1.0f), kHopTime);
  StartCoroutine(FadeRoutine(kFadeWait, kFadeTime));
}

void DamageTextController::OnEnable() {
  // Restarts the full fade when a number is switched off and on again. The first enabling is
  // skipped, since Start launches that fade itself.
  if (started_ && wasDisabled_) StartCoroutine(FadeRoutine(kFadeWait, kFadeTime));
  wasDisabled_ = false;
}

void DamageTextController::OnDisable() { wasDisabled_ = true; }

void DamageTextController::Update() {
  if (engine::GameObject* cam = CameraTransform.get()) {
    const Vec3 toCam = cam->transform().position() - transform().position();
    // With the camera almost at the number there is no direction to look in, so the old rotation
    // stays.
    if (glm::length(toCam) > 1e-4f) transform().SetRotation(engine::LookRotation(toCam));
  }
}

void DamageTextController::SetColor(float r, float g, float b) {
  Red = r;
  Green = g;
  Blue = b;
  SetTextColor({r, g, b, 1.0f});
}

// A change of 0 counts as a loss and comes out black.
void DamageTextController::SetZobun(int zobun) {
  if (zobun > 0)
    SetColor(0, 255, 0);
  else
    SetColor(0, 0, 0);
}

void DamageTextController::SetType(int kbn) {
  switch (kbn) {
    case 0:
      SetColor(0, 0, 0);
      break;
    case 1:
      SetColor(0, 255, 0);
      break;
    case 2:
      SetColor(255, 255, 0);
      break;
    default:
      break;
  }
}

void DamageTextController::SetTextColor(Vec4 c) {
  // The renderer shows anything of 1 or more at full intensity.
  const Vec4 shown = glm::clamp(c, Vec4(0.0f), Vec4(1.0f));
  if (auto* text = gameObject().GetComponentInChildren<engine::render::TextMesh>(true)) text->color = shown;
}

// The fade steps by game time rather than by frames, so the number lives 0.2 + 61 × 0.4 / 60 s
// whatever the frame rate.
engine::Routine DamageTextController::FadeRoutine(float wait, float fade) {
  co_await engine::WaitForSeconds{wait};
  const float stepTime = fade / 60.0f;
  float elapsed = 0;
  for (;;) {
    // Turns elapsed time into a step from 0 to 60: after 0.21 s of a 0.4 s fade, i is 31 and alpha
    // about 0.48. Step 60 is still drawn, with alpha 0, and step 61 ends the loop.
    const int i = static_cast<int>(elapsed / stepTime);
    if (i > 60) break;
    SetTextColor({Red, Green, Blue, 1.0f - static_cast<float>(i) / 60.0f});
    co_await engine::NextFrame{};
    elapsed += world().time().deltaTime();
  }
  world().Destroy(&gameObject());
}

void DamageTextController::DumpFields(nlohmann::ordered_json& out) const {
  out["Red"] = Red;
  out["Green"] = Green;
  out["Blue"] = Blue;
}
