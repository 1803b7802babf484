// The rim of a floating number: light around a dark number, dark around a light one, so that
// black losses, green gains and yellow critical hits all read against grass, sky and the egg.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FloatingNumberRim : public engine::Behaviour {
 public:
  static constexpr engine::Vec4 kLightRim{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Vec4 kDarkRim{0.05f, 0.05f, 0.1f, 1.0f};

  // The rim for a number of colour `c` (channels of 1 or more count as full).
  static engine::Vec4 RimFor(engine::Vec4 c);
  void LateUpdate() override;
};
