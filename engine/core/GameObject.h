// A named, tagged object of a scene with a Transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Tracked {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  World& world() const { return world_; }
  Scene* scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date when this object or one above it is switched or moved to another parent.
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // True once Destroy was called: the object no longer takes part in anything.
  bool IsDestroyed() const { return destroyed_; }

  // Names from the root down, joined by '/'.
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  // The first component of type T (or derived from it). Answers are remembered per type until
  // the object's components change, so repeated lookups cost a short scan of a small table.
  // A component destroyed on its own is gone from lookups at once; the components of a destroyed
  // object stay reachable from its own code until the end of the frame.
  template <class T>
  T* GetComponent() const {
    const LookupEntry& e = Lookup<T>();
    return e.found.empty() ? nullptr : static_cast<T*>(e.found.front());
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    const LookupEntry& e = Lookup<T>();
    std::vector<T*> out;
    out.reserve(e.found.size());
    for (void* p : e.found) out.push_back(static_cast<T*>(p));
    return out;
  }
  // Calls `f` with each component GetComponents<T> would list, without making the list; `f` must
  // not add or destroy components.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (void* p : Lookup<T>().found) f(static_cast<T*>(p));
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever what the lookups above answer may change (components added, destroyed), and
  // differs between any two objects: a system that keeps lookups of its own keys them on it.
  std::uint64_t componentsStamp() const { return componentsStamp_; }

  // A system that keeps results worked out from objects between frames (the UI's layout) watches
  // the objects it read. A watched object that changes in what such a system reads (its scale,
  // active flag, children and their order, components and their enabled flags, and a component's
  // own fields, which call NoteChanged) goes on its World's list of changed objects, once until the
  // list is taken (World::TakeChangedObjects), so that the system looks at what changed only.
  void Watch() { watched_ = true; }
  void NoteChanged() {
    if (watched_ && !changeNoted_) QueueChange();
  }

  // Calls `method` on every behaviour of this object that has it; false if none has it.
  bool SendMessage(std::string_view method, std::span<const Arg> args = {});

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  // Forgets the remembered lookups; called whenever the component list or a component's life changes.
  void ComponentsChanged() const {
    lookups_.clear();
    componentsStamp_ = NextComponentsStamp();
    const_cast<GameObject*>(this)->NoteChanged();
  }
  void QueueChange();
  // A change to whether or where this object stands among its parent's children.
  void NoteChangedWithParent();
  static std::uint64_t NextComponentsStamp();
  bool Findable(const Component& c) const { return destroyed_ || c.IsAlive(); }
  // Recomputes activeInHierarchy here and below.
  void RefreshActiveInHierarchy();
  template <class T>
  struct LookupKey {
    static constexpr char id = 0;
  };
  struct LookupEntry {
    const void* key;
    std::vector<void*> found;  // T*s for the T of the key, in component order
  };
  template <class T>
  const LookupEntry& Lookup() const {
    const void* key = &LookupKey<T>::id;
    for (const LookupEntry& e : lookups_)
      if (e.key == key) return e;
    LookupEntry entry{key, {}};
    for (const auto& c : components_)
      if (Findable(*c))
        if (auto* t = dynamic_cast<T*>(c.get())) entry.found.push_back(t);
    lookups_.push_back(std::move(entry));
    return lookups_.back();
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  World& world_;
  Scene* scene_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<LookupEntry> lookups_;
  mutable std::uint64_t componentsStamp_ = NextComponentsStamp();
  long long serial_ = -1;  // creation order in its World: the order of the World's list of objects
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool watched_ = false;
  bool changeNoted_ = false;  // on the World's list of changed objects
};

}  // namespace engine
