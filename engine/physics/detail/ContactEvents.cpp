/*
 * Delivers one event to one side of a pair: it gathers the listeners on that side's object, then
 * calls the matching handler on each one still active.
 */
#include "engine/physics/detail/ContactEvents.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

// A separate list, because a handler may add or remove components, which would upset a walk over
// the object's own list.
std::vector<Ref<Behaviour>> Listeners(GameObject& o) {
  std::vector<Ref<Behaviour>> out;
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !dynamic_cast<Collider*>(b) && !dynamic_cast<Rigidbody*>(b))
      out.emplace_back(b);
  return out;
}

}  // namespace

void TellContact(EventKind kind, bool trigger, Collider& self, Collider& other,
                 const std::vector<ContactPoint>* contacts, Vec3 relVel) {
  if (!Alive(&self)) return;
  GameObject& obj = self.gameObject();
  Collision collision;
  if (!trigger) {
    collision.gameObject = &other.gameObject();
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    if (contacts) collision.contacts = *contacts;
    collision.relativeVelocity = relVel;
  }
  for (auto& ref : Listeners(obj)) {
    Behaviour* b = ref.get();
    // Checked again for each listener, as an earlier handler may have disabled this one or
    // destroyed the object.
    if (!b || !b->isActiveAndEnabled() || obj.IsDestroyed()) continue;
    if (trigger) {
      if (kind == EventKind::Enter)
        b->OnTriggerEnter(other);
      else if (kind == EventKind::Stay)
        b->OnTriggerStay(other);
      else
        b->OnTriggerExit(other);
    } else {
      // Stay matches neither branch, so solid pairs hear only begins and ends.
      if (kind == EventKind::Enter)
        b->OnCollisionEnter(collision);
      else if (kind == EventKind::Exit)
        b->OnCollisionExit(collision);
    }
  }
}

}  // namespace engine::detail
