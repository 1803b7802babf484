/*
 * Climbs from the touched collider through its parents to find the hero's tag, and looks up the
 * run controller, giving null when its object or component is absent.
 */
#include "game/defences/PickupTouch.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/battle/GameManager.h"

namespace pickups {

bool IsHero(engine::Collider& other) {
  for (engine::Transform* t = &other.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag("Player")) return true;
  return false;
}

GameManager* RunController(engine::World& world) {
  engine::GameObject* o = world.FindWithTag("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

}  // namespace pickups
