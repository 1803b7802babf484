#include "engine/physics/detail/ContactPairs.h"

#include <algorithm>

namespace engine::detail {

// Pairs touching after this step: manifold points, plus what fast movers passed through.
void ContactPairs::CollectTouching(btCollisionDispatcher& dispatcher, btDiscreteDynamicsWorld& dynamics,
                                   BodyList& bodies) {
  touches_.clear();
  touchPoints_.clear();
  auto add = [&](PhysicsBody* x, PhysicsBody* y, const btPersistentManifold* m) {
    if (!x || !y || x == y || !Alive(x->collider) || !Alive(y->collider)) return;
    if (x->attached && x->attached == y->attached) return;
    const bool trigger = x->trigger || y->trigger;
    if (trigger ? !(x->attached || y->attached) : !(x->dynamic || y->dynamic)) return;
    const bool swap = x->collider->id() > y->collider->id();
    if (swap) std::swap(x, y);
    Touch t{{x->collider->id(), y->collider->id()},
            x->collider,
            y->collider,
            trigger,
            false,
            Vec3(0.0f),
            touchPoints_.size(),
            touchPoints_.size()};
    if (m && !trigger) {
      const bool xIs0 = BodyOf(m->getBody0()) == x;
      for (int i = 0; i < m->getNumContacts(); ++i) {
        const btManifoldPoint& pt = m->getContactPoint(i);
        ContactPoint cp;
        // normalWorldOnB points from body1 towards body0.
        const Vec3 n = FromBt(pt.m_normalWorldOnB);
        cp.normal = xIs0 ? n : -n;
        cp.point = FromBt(xIs0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
        cp.separation = pt.getDistance();
        touchPoints_.push_back(cp);
      }
      t.to = touchPoints_.size();
      t.hasRelVel = true;
      t.relVel = FromBt(x->body->getLinearVelocity() - y->body->getLinearVelocity());
    }
    touches_.push_back(t);
  };
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    add(BodyOf(m->getBody0()), BodyOf(m->getBody1()), m);
  }
  // A fast body can pass a trigger between two steps: cast a ray along its path.
  for (auto& bp : bodies) {
    Collider* c = bp->collider;
    PhysicsBody& b = *bp;
    if (!b.built || !b.dynamic || !Alive(c)) continue;
    const Vec3 now = FromBt(b.body->getWorldTransform().getOrigin());
    if (glm::length(now - b.previousPosition) <= b.ccdThreshold) continue;
    btCollisionWorld::AllHitsRayResultCallback cb(ToBt(b.previousPosition), ToBt(now));
    dynamics.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
      PhysicsBody* other = BodyOf(cb.m_collisionObjects[i]);
      if (!other || other == &b) continue;
      if (!b.trigger && !other->trigger) continue;  // solids are handled by continuous collision
      add(&b, other, nullptr);
    }
  }
  // By pair, each pair's sightings in the order they were made.
  std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
}

void ContactPairs::Deliver(Event& e) {
  if (e.kind == EventKind::Exit) {
    if (e.toA) TellContact(EventKind::Exit, e.trigger, *e.a, *e.b, nullptr, Vec3(0.0f));
    if (e.toB) TellContact(EventKind::Exit, e.trigger, *e.b, *e.a, nullptr, Vec3(0.0f));
    return;
  }
  // Both sides hear every begin and stay of the step, each with the contact as it was: the
  // first side's handler may destroy its own object (a missile that ends on a hit), and the
  // other side still reads it, whose memory lasts until the end of the frame.
  auto it = pairs_.find(e.key);
  if (it == pairs_.end()) return;
  if (e.kind == EventKind::Stay) {
    if (!it->second.announcedA || !it->second.announcedB) return;
    TellContact(EventKind::Stay, true, *e.a, *e.b, nullptr, Vec3(0.0f));
    if (pairs_.count(e.key)) TellContact(EventKind::Stay, true, *e.b, *e.a, nullptr, Vec3(0.0f));
    return;
  }
  std::vector<ContactPoint> flipped = e.contacts;
  for (auto& cp : flipped) cp.normal = -cp.normal;
  if (Alive(e.a)) {
    it->second.announcedA = true;
    TellContact(EventKind::Enter, e.trigger, *e.a, *e.b, &e.contacts, e.relativeVelocity);
  }
  if (!Alive(e.b)) return;
  it = pairs_.find(e.key);
  if (it != pairs_.end()) it->second.announcedB = true;
  TellContact(EventKind::Enter, e.trigger, *e.b, *e.a, &flipped, -e.relativeVelocity);
  // The first side's handler ended the pair (switched its collider off): the second side
  // heard the begin, so it hears the end too.
  if (it == pairs_.end() && Alive(e.b)) TellContact(EventKind::Exit, e.trigger, *e.b, *e.a, nullptr, Vec3(0.0f));
}

// The end of a pair, told to each side that heard its begin and still exists.
ContactPairs::Event ContactPairs::ExitOf(const PairKey& key, const PairState& s) {
  return {EventKind::Exit, key, s.a, s.b, s.trigger, s.announcedA && Alive(s.a), s.announcedB && Alive(s.b), {},
          Vec3(0.0f)};
}

void ContactPairs::Update(btCollisionDispatcher& dispatcher, btDiscreteDynamicsWorld& dynamics, BodyList& bodies) {
  CollectTouching(dispatcher, dynamics, bodies);
  std::vector<Run>& runs = runs_;
  runs.clear();
  for (size_t i = 0; i < touches_.size();) {
    size_t j = i + 1;
    while (j < touches_.size() && !(touches_[i].key < touches_[j].key)) ++j;
    runs.push_back({i, j});
    i = j;
  }
  auto touchingNow = [&](const PairKey& key) -> const Run* {
    auto it = std::lower_bound(runs.begin(), runs.end(), key,
                               [&](const Run& r, const PairKey& k) { return touches_[r.begin].key < k; });
    return it != runs.end() && !(key < touches_[it->begin].key) ? &*it : nullptr;
  };
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Run* now = touchingNow(it->first);
    // A collider that turned from trigger to solid (or back) ends the old kind of pair.
    if (!now || touches_[now->end - 1].trigger != it->second.trigger) {
      events.push_back(ExitOf(it->first, it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Run& r : runs) {
    // The pair as its last sighting has it, with every sighting's points, and the relative
    // velocity of the last manifold that had one.
    const Touch& t = touches_[r.end - 1];
    auto it = pairs_.find(t.key);
    if (it == pairs_.end()) {
      PairState state;
      state.a = t.a;
      state.b = t.b;
      state.trigger = t.trigger;
      pairs_.emplace(t.key, state);
      std::vector<ContactPoint> contacts;
      Vec3 rv(0.0f);
      for (size_t i = r.begin; i < r.end; ++i) {
        const Touch& s = touches_[i];
        contacts.insert(contacts.end(), touchPoints_.begin() + static_cast<std::ptrdiff_t>(s.from),
                        touchPoints_.begin() + static_cast<std::ptrdiff_t>(s.to));
        if (s.hasRelVel) rv = s.relVel;
      }
      events.push_back({EventKind::Enter, t.key, t.a, t.b, t.trigger, true, true, std::move(contacts), rv});
    } else if (it->second.trigger) {
      events.push_back({EventKind::Stay, t.key, it->second.a, it->second.b, true, true, true, {}, Vec3(0.0f)});
    }
  }
  // Ends first, so a handler never hears a begin after the end of the same pair.
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    return (x.kind == EventKind::Exit) > (y.kind == EventKind::Exit);
  });
  for (auto& e : events) Deliver(e);
}

// Ends every pair of `c` now and tells both sides that heard its begin.
void ContactPairs::EndPairsOf(Collider& c) {
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == &c || it->second.b == &c) {
      events.push_back(ExitOf(it->first, it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& e : events) Deliver(e);
}

}  // namespace engine::detail
