// The looks of the six swords (weapon kinds 0..5): the sword models and the weapon pictures of the
// screens are made from the same colours and proportions.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace combatcontent {

struct SwordLook {
  engine::Vec4 blade, guard, grip;
  float length, width;  // of the blade, in model units
};

inline const std::array<SwordLook, 6> kSwordLooks{{
    {{0.8f, 0.8f, 0.85f, 1}, {0.55f, 0.4f, 0.2f, 1}, {0.35f, 0.2f, 0.1f, 1}, 0.9f, 0.09f},    // short sword
    {{0.7f, 0.75f, 0.85f, 1}, {0.3f, 0.3f, 0.35f, 1}, {0.2f, 0.2f, 0.25f, 1}, 1.1f, 0.11f},   // long sword
    {{0.9f, 0.35f, 0.2f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.4f, 0.1f, 0.1f, 1}, 1.0f, 0.14f},    // flame blade
    {{0.45f, 0.85f, 1.0f, 1}, {0.85f, 0.9f, 1.0f, 1}, {0.2f, 0.3f, 0.5f, 1}, 1.15f, 0.1f},    // ice blade
    {{0.35f, 0.3f, 0.3f, 1}, {0.6f, 0.1f, 0.1f, 1}, {0.15f, 0.1f, 0.1f, 1}, 1.3f, 0.2f},      // great sword
    {{1.0f, 0.9f, 0.45f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.7f, 0.2f, 1}, 1.2f, 0.12f},  // holy sword
}};

}  // namespace combatcontent
