// The end-of-frame removal of destroyed objects and components. Destroy keeps a list of what it
// marked, so a frame that destroys a missile looks at the missile, not at every object there is.
#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Takes every entry of `gone` out of `list`. Both are in ascending `key` order and `list` holds no
// null; an entry of `gone` that is not in `list` is passed over.
template <class T, class Key>
void EraseInOrder(std::vector<T*>& list, const std::vector<T*>& gone, Key key) {
  if (gone.empty() || list.empty()) return;
  assert(std::is_sorted(list.begin(), list.end(), [&](const T* a, const T* b) { return key(a) < key(b); }));
  std::vector<size_t> at;
  for (T* g : gone) {
    const auto it =
        std::lower_bound(list.begin(), list.end(), key(g), [&](const T* e, long long k) { return key(e) < k; });
    if (it != list.end() && *it == g) at.push_back(static_cast<size_t>(it - list.begin()));
  }
  if (at.empty()) return;
  for (size_t i : at) list[i] = nullptr;
  const size_t first = *std::min_element(at.begin(), at.end());
  list.erase(std::remove(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(), nullptr), list.end());
}

}  // namespace

void World::RemoveDestroyed() {
  // OnDestroy may destroy more objects: each round removes what the previous one marked.
  constexpr int kMaxRounds = 16;
  int round = 0;
  for (; hasDestroyed_ && round < kMaxRounds; ++round) {
    hasDestroyed_ = false;
    // What this round removes is fixed here; whatever its callbacks destroy goes in the next one.
    // Both lists in the order of a walk over all objects (and over each one's components).
    std::vector<GameObject*> dying = std::exchange(destroyedObjects_, {});
    std::sort(dying.begin(), dying.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    std::vector<std::pair<Component*, size_t>> aloneAt;  // destroyed on an object that stays
    for (Component* c : std::exchange(destroyedComponents_, {})) {
      GameObject& o = *c->owner_;
      if (o.destroyed_) continue;  // it goes with its object
      const auto& list = o.components_;
      const auto at = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.get() == c; });
      aloneAt.emplace_back(c, static_cast<size_t>(at - list.begin()));
    }
    std::sort(aloneAt.begin(), aloneAt.end(), [](const auto& x, const auto& y) {
      const long long a = x.first->owner_->serial_, b = y.first->owner_->serial_;
      return a != b ? a < b : x.second < y.second;
    });
    std::vector<Component*> alone;
    for (auto& [c, at] : aloneAt) alone.push_back(c);
    // Callbacks first, for every dying object, while the hierarchy is intact. Walked by index:
    // a callback may add components, objects or subsystems.
    for (GameObject* o : dying) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
          Deactivate(*b);
          if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
          }
        }
      }
      for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->OnObjectRemoved(*o);
    }
    for (Component* c : alone)
      if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_) {
        b->awoken_ = false;
        b->OnDestroy();
      }
    // Everything on a dying object goes with it, whatever was attached since its Destroy.
    std::vector<Component*> gone = alone;
    for (GameObject* o : dying)
      for (auto& c : o->components_) gone.push_back(c.get());
    std::sort(gone.begin(), gone.end());
    ForgetBehaviours(gone);
    // The objects that keep living lose the components destroyed on their own.
    auto isGone = [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); };
    std::vector<GameObject*> owners;  // in creation order, each once (alone is sorted by owner)
    for (Component* c : alone)
      if (owners.empty() || owners.back() != c->owner_) owners.push_back(c->owner_);
    for (GameObject* o : owners)
      if (std::erase_if(o->components_, [&](auto& x) { return isGone(x.get()); })) o->ComponentsChanged();
    FreeObjects(dying);
  }
  if (hasDestroyed_)
    LogError("objects destroyed in OnDestroy {} rounds in a row; the rest go at the end of the next frame", round);
  ForgetScheduledOfDestroyed();
}

// Takes the behaviours among `goneSorted` (sorted by address) off every list of the World.
void World::ForgetBehaviours(const std::vector<Component*>& goneSorted) {
  std::vector<Behaviour*> gone;
  for (Component* c : goneSorted)
    if (auto* b = dynamic_cast<Behaviour*>(c)) gone.push_back(b);
  if (gone.empty()) return;
  const auto serial = [](const Behaviour* b) { return b->serial_; };
  std::sort(gone.begin(), gone.end(), [](const Behaviour* a, const Behaviour* b) { return a->serial_ < b->serial_; });
  EraseInOrder(behaviours_, gone, serial);
  EraseInOrder(pendingAwake_, gone, serial);
  EraseInOrder(unstarted_, gone, serial);
  // The running list is in tick order; the empty places a walk leaves mean nothing outside it.
  std::erase(running_, nullptr);
  std::vector<Behaviour*> ticking;
  for (Behaviour* b : gone)
    if (b->tickOrder_ >= 0) ticking.push_back(b);
  std::sort(ticking.begin(), ticking.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->tickOrder_ < b->tickOrder_; });
  EraseInOrder(running_, ticking, [](const Behaviour* b) { return b->tickOrder_; });
  auto isGone = [&](Behaviour* b) {
    return std::binary_search(goneSorted.begin(), goneSorted.end(), static_cast<Component*>(b));
  };
  std::erase_if(joining_, isGone);
}

// Detaches the dying objects from surviving parents, then frees them in creation order.
void World::FreeObjects(const std::vector<GameObject*>& dying) {
  if (dying.empty()) return;
  std::vector<GameObject*> byAddress = dying;
  std::sort(byAddress.begin(), byAddress.end());
  std::erase_if(changedObjects_,
                [&](const GameObject* o) { return std::binary_search(byAddress.begin(), byAddress.end(), o); });
  for (GameObject* o : dying) {
    Transform* p = o->transform().parent();
    if (p && !std::binary_search(byAddress.begin(), byAddress.end(), &p->gameObject())) {
      auto& sib = const_cast<std::vector<Transform*>&>(p->children());
      std::erase(sib, &o->transform());
      p->gameObject().NoteChanged();
    }
  }
  // objects_ is in creation order, as `dying` is: one pass from the first of them closes the gaps.
  const auto from = std::lower_bound(objects_.begin(), objects_.end(), dying.front()->serial_,
                                     [](const auto& o, long long s) { return o->serial_ < s; });
  assert(from != objects_.end() && from->get() == dying.front());
  size_t k = 0;
  auto out = from;
  for (auto in = from; in != objects_.end(); ++in) {
    if (k < dying.size() && in->get() == dying[k]) {
      ++k;
      continue;
    }
    *out++ = std::move(*in);  // frees the dying object that held this place, if any
  }
  assert(k == dying.size());
  objects_.erase(out, objects_.end());
}

}  // namespace engine
