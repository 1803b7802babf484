#include "game/ui/battle/ValuePunch.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

void ValuePunch::Start() {
  if (!Target) Target = gameObject().GetComponent<engine::ui::Text>();
  if (auto* t = Target.get()) last_ = t->text;
}

float ValuePunch::ScaleAt(float t) {
  if (t <= 0.0f || t >= kPunchSeconds) return 1.0f;
  // Up at once, then back down along the rest of the time.
  return kPunchScale - (kPunchScale - 1.0f) * (t / kPunchSeconds);
}

void ValuePunch::Update() {
  engine::ui::Text* t = Target.get();
  if (!t) return;
  if (t->text != last_) {
    // The first text a screen fills in is no change the player made.
    const bool first = last_.empty();
    last_ = t->text;
    if (!first) left_ = kPunchSeconds;
  }
  if (left_ <= 0.0f) return;
  left_ = std::max(0.0f, left_ - world().time().unscaledDeltaTime());
  const float s = left_ > 0.0f ? ScaleAt(kPunchSeconds - left_) : 1.0f;
  t->transform().SetLocalScale(engine::Vec3(s, s, 1.0f));
}
