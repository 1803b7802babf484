/*
 * Checks each frame whether the menu canvas is enabled and the GameManager, if there is one, is
 * idle, and moves the egg and clouds only then. A change of state goes through SetAlive, which
 * toggles the scenery and puts back the egg scale that Start captured.
 */
#include "game/frontend/MenuLife.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"

using engine::GameObject;
using engine::Vec3;

void MenuLife::Start() {
  if (GameObject* egg = Egg.get()) eggScale_ = egg->transform().localScale();
  // alive_ is already false, so Update would see no change to act on; this call is what hides the
  // scenery when the menu is not up at first.
  SetAlive(false);
}

Vec3 MenuLife::BreathScale(Vec3 base, float t) {
  // With a base of 1, the sine's peak gives a height of 1.025 and a width and depth of 0.99.
  const float s = std::sin(t * kBreathRate);
  return {base.x * (1.0f - 0.4f * kBreathDepth * s), base.y * (1.0f + kBreathDepth * s),
          base.z * (1.0f - 0.4f * kBreathDepth * s)};
}

void MenuLife::SetAlive(bool alive) {
  alive_ = alive;
  if (GameObject* s = Scenery.get(); s && s->activeSelf() != alive) s->SetActive(alive);
  if (!alive)
    if (GameObject* egg = Egg.get()) egg->transform().SetLocalScale(eggScale_);
}

void MenuLife::Update() {
  const GameObject* menu = MenuUI.get();
  const auto* canvas = menu ? menu->GetComponent<engine::ui::Canvas>() : nullptr;
  const GameManager* gm = E_GM.get();
  const bool alive = canvas && canvas->isActiveAndEnabled() && (!gm || gm->crState == GameManager::STATE_IDLE);
  if (alive != alive_) SetAlive(alive);
  if (!alive) return;
  // Unscaled time keeps the menu moving even when timeScale is 0.
  const float dt = world().time().unscaledDeltaTime();
  clock_ += dt;
  if (GameObject* egg = Egg.get()) egg->transform().SetLocalScale(BreathScale(eggScale_, clock_));
  for (const auto& ref : Clouds) {
    GameObject* c = ref.get();
    if (!c) continue;
    Vec3 p = c->transform().position() + CloudDirection * (kCloudSpeed * dt);
    // Along the drift, measured from the middle of the sky: past half the span it wraps round.
    const float along = glm::dot(p - CloudCentre, CloudDirection);
    // Stepping back one whole span keeps the overshoot: 35.1 becomes -34.9. This needs
    // CloudDirection to be of unit length.
    if (along > kCloudSpan * 0.5f) p -= CloudDirection * kCloudSpan;
    c->transform().SetPosition(p);
  }
}

void MenuLife::DumpFields(nlohmann::ordered_json& out) const {
  out["alive"] = alive_;
  if (const GameObject* egg = Egg.get()) out["eggScaleY"] = egg->transform().localScale().y;
  if (!Clouds.empty())
    if (const GameObject* c = Clouds[0].get())
      out["cloud0"] = {c->transform().position().x, c->transform().position().z};
}
