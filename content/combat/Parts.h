// The building block of every model made in code: a child object drawing one primitive shape in one
// colour. Heroes, enemies, soldiers, swords, the field, chests and the menu's scenery are made of it.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

namespace combatcontent {

// A child of `parent` (a root when null) named `name`, drawing `shape` at `pos` scaled by `scale`.
engine::GameObject* Part(engine::World& w, const char* name, engine::Transform* parent,
                         engine::render::PrimitiveShape shape, engine::Vec3 pos, engine::Vec3 scale,
                         engine::Vec4 color);

}  // namespace combatcontent
