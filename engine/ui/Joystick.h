// A floating on-screen stick: a touch that begins inside its zone (the object's rectangle) and
// that no widget took places the stick there; dragging gives a direction within the unit circle
// (x right, y up), 0 once released. Desktop keys and the right mouse button can drive it too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Joystick : public Behaviour {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(Joystick); }
  std::string stickName;  // "move", "camera": found by Input::GetJoystick
  // knob travel, canvas units
  float radius() const { return radius_; }
  void SetRadius(float v) { SetField(radius_, v); }
  float knobRadius = 40.0f;
  Vec4 ringColor{1.0f, 1.0f, 1.0f, 0.5f};
  Vec4 knobColor{1.0f, 1.0f, 1.0f, 0.8f};
  // Keys feeding it when no finger holds it (lower-case SDL key names).
  std::vector<std::string> upKeys, downKeys, leftKeys, rightKeys;
  // The right mouse button drags it from wherever it goes down (desktop camera).
  bool rightMouseDrag = false;

  // WASD; arrows and right-mouse drag.
  void UseMoveKeys();
  void UseCameraKeys();

  Vec2 Direction() const;
  bool held() const { return pointer_.has_value(); }
  // Centre and knob on screen while held.
  Vec2 centerOnScreen() const { return center_; }
  Vec2 knobOnScreen() const { return knob_; }

  // A game controller's stick (GamepadInput sets it every frame), added to the keys' direction.
  Vec2 padDirection{0.0f};

  // Scripts hold a direction for a while.
  void SetOverride(Vec2 direction);
  void ClearOverride() { override_.reset(); }

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  friend class UiSystem;
  float radius_{90.0f};
  std::optional<long long> pointer_;
  Vec2 center_{0.0f}, knob_{0.0f};
  float screenRadius_ = 90.0f;
  Vec2 keyDirection_{0.0f};
  std::optional<Vec2> override_;
};

}  // namespace engine::ui
