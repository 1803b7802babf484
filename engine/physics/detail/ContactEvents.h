// Internal: telling the behaviours of an object that a contact or a trigger pair began, went on or
// ended. Only the physics sources include this.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine::detail {

enum class EventKind { Enter, Stay, Exit };

// A collider whose object is still there to be told.
inline bool Alive(const Collider* c) { return c && c->IsAlive() && !c->gameObject().IsDestroyed(); }

// Tells every active behaviour on `self`'s object (colliders and rigid bodies aside) of `other`:
// OnTrigger* for a trigger pair, OnCollision* with the contacts and relative velocity otherwise.
void TellContact(EventKind kind, bool trigger, Collider& self, Collider& other,
                 const std::vector<ContactPoint>* contacts, Vec3 relVel);

}  // namespace engine::detail
