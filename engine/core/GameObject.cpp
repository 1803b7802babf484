/*
 * Keeps an object's active state, component list and change notes in step with its World. State
 * here is updated before the World is told, so code the World runs in response sees the new state.
 */
#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/World.h"

namespace engine {

std::uint64_t GameObject::NextComponentsStamp() {
  static std::atomic<std::uint64_t> next{1};
  // Relaxed order is enough because only uniqueness matters; counting starts at 1, so no object
  // has stamp 0.
  return next.fetch_add(1, std::memory_order_relaxed);
}

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  // An object switched on under an inactive parent stays inactive in the hierarchy.
  const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = active;
  for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  NoteChangedWithParent();
  RefreshActiveInHierarchy();
  world_.OnActiveChanged(*this);
}

void GameObject::QueueChange() {
  // Set first so that further changes are not queued again.
  changeNoted_ = true;
  world_.OnWatchedChanged(*this);
}

void GameObject::NoteChangedWithParent() {
  NoteChanged();
  if (Transform* p = transform_.parent()) p->gameObject().NoteChanged();
}

std::string GameObject::Path() const {
  std::string path = name;
  // Built from the leaf up: "Hand", then "Arm/Hand", then "Body/Arm/Hand".
  for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  // Drops remembered lookups, including remembered misses, so the new component can be found when
  // the World hears of it.
  ComponentsChanged();
  world_.OnComponentAttached(c);
}

bool GameObject::SendMessage(std::string_view method, std::span<const Arg> args) {
  bool found = false;
  // Copy: a called method may add components, or destroy the next receiver or this object.
  std::vector<Ref<Behaviour>> targets;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive()) targets.emplace_back(b);
  for (const Ref<Behaviour>& ref : targets) {
    Behaviour* b = ref.get();
    // An earlier call may have destroyed this receiver, or the whole object, which ends delivery
    // to the rest.
    if (!b || destroyed_) continue;
    if (Methods::Find(*b, method)) {
      Methods::Call(*b, method, args);
      found = true;
    }
  }
  return found;
}

}  // namespace engine
