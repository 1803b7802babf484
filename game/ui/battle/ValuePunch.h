// A counter that answers its changes: when its text changes it swells and settles back, so that
// a purchase, an exchange or a reward is seen where the amount is shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class ValuePunch : public engine::Behaviour {
 public:
  static constexpr float kPunchSeconds = 0.3f;
  static constexpr float kPunchScale = 1.35f;

  engine::Ref<engine::ui::Text> Target;  // the counter; its own object's text when empty

  void Start() override;
  void Update() override;
  // The counter's size `t` seconds into a punch.
  static float ScaleAt(float t);
  bool punching() const { return left_ > 0.0f; }

 private:
  std::string last_;
  float left_ = 0.0f;
};
