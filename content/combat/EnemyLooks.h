// The looks of the six enemy kinds (0 walker .. 5 golem): the enemy models and the archive's
// pictures of them are made from the same colours and proportions.
#pragma once

#include <array>

#include "content/combat/CharacterRigs.h"

namespace combatcontent {

inline const std::array<EnemyLook, 6> kEnemyLooks{{
    // Walker: a round green blob on stubby legs.
    {{0.35f, 0.7f, 0.3f, 1},
     {0.7f, 0.9f, 0.55f, 1},
     {1, 1, 0.9f, 1},
     {0.25f, 0.5f, 0.2f, 1},
     0.9f,
     0.9f,
     0.35f,
     0.45f,
     0},
    // Spitter: a purple toad with a wide mouth.
    {{0.55f, 0.3f, 0.7f, 1},
     {0.85f, 0.7f, 0.9f, 1},
     {1, 0.9f, 0.2f, 1},
     {0.4f, 0.2f, 0.5f, 1},
     0.85f,
     0.75f,
     0.4f,
     0.4f,
     1},
    // Brute: a big red body with spikes on the back.
    {{0.75f, 0.2f, 0.15f, 1}, {0.9f, 0.55f, 0.4f, 1}, {1, 1, 1, 1}, {0.45f, 0.12f, 0.1f, 1}, 1.3f, 1.3f, 0.5f, 0.8f, 2},
    // Runner: slim and orange on long legs, long ears.
    {{0.95f, 0.55f, 0.15f, 1},
     {1, 0.85f, 0.6f, 1},
     {0.1f, 0.1f, 0.1f, 1},
     {0.6f, 0.3f, 0.1f, 1},
     0.6f,
     0.8f,
     0.8f,
     0.55f,
     3},
    // Caster: a blue robed cone with a pointed hat and an orb.
    {{0.2f, 0.3f, 0.75f, 1},
     {0.5f, 0.6f, 0.95f, 1},
     {1, 1, 0.5f, 1},
     {0.12f, 0.15f, 0.4f, 1},
     0.8f,
     1.2f,
     0.3f,
     0.6f,
     4},
    // Golem: a wide grey stone body with shoulder plates.
    {{0.55f, 0.55f, 0.52f, 1},
     {0.7f, 0.68f, 0.62f, 1},
     {1, 0.4f, 0.1f, 1},
     {0.4f, 0.4f, 0.38f, 1},
     1.5f,
     1.5f,
     0.6f,
     1.0f,
     5},
}};

}  // namespace combatcontent
