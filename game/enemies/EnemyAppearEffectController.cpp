/*
 * Tints an object tree by mixing the recorded colour of each part with a start colour.
 * SetBaseColor has to run first, since it fills the colour map; SetChangeColor then applies the
 * full tint and picks the mode for Update. Mode 1 fades back to the own colours, mode 2 holds the
 * tint for its time, and both end by restoring the colours and disabling the component.
 */
#include "game/enemies/EnemyAppearEffectController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

using engine::Vec4;

void EnemyAppearEffectController::SetBaseColor() { MaterialEdit(0, &gameObject(), Vec4(1.0f), 0.0f); }

void EnemyAppearEffectController::SetChangeColor(int argKbn, Vec4 argColor, float argTime) {
  StartColor = argColor;
  ChangeColorKbn = argKbn;
  Zero2one = 0;
  delta = 0;
  ChangeColorTime = argTime;
  MaterialEdit(1, &gameObject(), StartColor, 1.0f);
  // A time of 2 s gives 0.5 per second. A time of 0 or less avoids the division and makes the fade
  // end almost at once.
  AddZero2OnePerSec = argTime > 0 ? 1.0f / argTime : 1e9f;
}

void EnemyAppearEffectController::MaterialEdit(int kbn, engine::GameObject* obj, Vec4 setColor, float setColorPer) {
  if (!obj) return;
  if (auto* r = obj->GetComponent<engine::render::MeshRenderer>()) {
    const float per = std::clamp(setColorPer, 0.0f, 1.0f);
    auto own = colorMap.find(obj);
    if (kbn == 0) {
      // The first recording wins, so recording again during a tint cannot store the tinted colour
      // as the part's own.
      if (own == colorMap.end()) colorMap.emplace(obj, r->material.color);
    } else if (own != colorMap.end()) {
      // A part that appeared after the colours were recorded has no own colour and is left alone.
      switch (kbn) {
        case 1:
          r->material.color = glm::mix(own->second, setColor, per);
          break;
        case 2:
          r->material.color = glm::mix(setColor, own->second, per);
          break;
        case 99:
          r->material.color = own->second;
          break;
        default:
          break;
      }
    }
  }
  // A child tagged "Effect" is skipped along with everything below it.
  for (engine::Transform* child : obj->transform().children())
    if (!child->gameObject().CompareTag("Effect")) MaterialEdit(kbn, &child->gameObject(), setColor, setColorPer);
}

void EnemyAppearEffectController::Update() {
  const float dt = world().time().deltaTime();
  if (ChangeColorKbn == 1) {
    if (Zero2one <= 1.0f) {
      MaterialEdit(2, &gameObject(), StartColor, Zero2one);
      Zero2one += dt * AddZero2OnePerSec;
    } else {
      MaterialEdit(99, &gameObject(), StartColor, 0);
      SetEnabled(false);
    }
  } else if (ChangeColorKbn == 2) {
    if (delta <= ChangeColorTime) {
      // Only time is counted here, because SetChangeColor has already applied the tint in full.
      delta += dt;
    } else {
      MaterialEdit(99, &gameObject(), StartColor, 0);
      SetEnabled(false);
    }
  }
}

void EnemyAppearEffectController::DumpFields(nlohmann::ordered_json& out) const {
  out["ChangeColorKbn"] = ChangeColorKbn;
  out["Zero2one"] = Zero2one;
  out["delta"] = delta;
}
