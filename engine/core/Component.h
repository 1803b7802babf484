// Components attach behaviour to a GameObject. A Behaviour has an enabled flag and the lifecycle
// hooks the World calls in its frame order (Awake, OnEnable, Start, FixedUpdate, Update, ...).
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Routine;

// Class name of a component as scripts and dumps see it (no namespace).
std::string ComponentTypeName(const std::type_info& type);

class Component : public Tracked {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  std::string TypeName() const { return ComponentTypeName(typeid(*this)); }

  // Fields this component shows in a state dump, under its class name.
  virtual void DumpFields(nlohmann::ordered_json& out) const {}

 protected:
  // Tells a system watching the object that a field it reads changed (GameObject::Watch).
  void NoteChanged() const;
  // Sets a field such a system reads, telling it when the value changes.
  template <class T>
  void SetField(T& field, const T& value) {
    if (field == value) return;
    field = value;
    NoteChanged();
  }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
};

struct Collision;
class Collider;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Delayed calls of named methods (see engine/core/Methods.h) on game time.
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Starts a routine now; it runs to its first wait before this returns.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // False for a class whose FixedUpdate, Update and LateUpdate do nothing: the World leaves it out
  // of the per-frame calls. A class that says so answers for its exact type only (a derived class
  // with hooks of its own still gets them), e.g. `return typeid(*this) != typeid(Image);`.
  virtual bool HasFrameHooks() const { return true; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnApplicationPause(bool paused) {}

 private:
  friend class World;
  friend class GameObject;
  // The per-frame hooks (a class overrides them, publicly, to take part in the frame). These
  // bodies run only for an object whose class has none of its own (being private, no override
  // can call them): the World takes note and calls that hook of the object no more.
  enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoFrameHooks = 7 };
  virtual void FixedUpdate() { withoutHooks_ |= kNoFixedUpdate; }
  virtual void Update() { withoutHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { withoutHooks_ |= kNoLateUpdate; }
  unsigned char withoutHooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool listed_ = false;          // on the World's list of behaviours the frame calls
  long long tickOrder_ = -1;     // creation order among those with frame hooks; -1 without hooks
  long long serial_ = -1;        // creation order among all behaviours of the World
};

}  // namespace engine
