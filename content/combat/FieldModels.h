// The low-poly models of the battle field: the ground with its border, the egg on its pedestal with
// six jewels, the enemy gates with their towers, rocks and trees.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

namespace combatcontent {

inline constexpr float kFieldSize = 100.0f;

// The ground (tag "Field"): a 100 x 100 plane with a solid box under it and a low border.
engine::GameObject* BuildField(engine::World& w);
// The egg's model under `life`: the pedestal and the child "Egg" holding the shell and its jewels.
// Returns the jewels (in the order of the jewel colours).
std::vector<engine::GameObject*> BuildEggModel(engine::World& w, engine::GameObject* life);
// A gate's arch under `gate` and its tower, the child "GateTower".
void BuildGateModel(engine::World& w, engine::GameObject* gate);
// Rocks and trees outside the play area's middle.
void BuildScenery(engine::World& w);

}  // namespace combatcontent
