/*
 * Turns one call into a finished model piece: an object placed and scaled under its parent, with a
 * renderer for one primitive shape in one colour.
 */
#include "content/combat/Parts.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace combatcontent {

engine::GameObject* Part(engine::World& w, const char* name, engine::Transform* parent,
                         engine::render::PrimitiveShape shape, engine::Vec3 pos, engine::Vec3 scale,
                         engine::Vec4 color) {
  engine::GameObject* o = w.CreateGameObject(name, parent);
  // Both values are local, measured in the parent's space.
  o->transform().SetLocalPosition(pos);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<engine::render::MeshRenderer>();
  r->mesh = engine::render::Primitive(shape);
  r->material.color = color;
  return o;
}

}  // namespace combatcontent
