// Weak handles to scene objects and components: a Ref turns empty the moment its target is
// destroyed, so "if it still exists" is `if (auto* p = ref.get())`.
#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref can point to. The token is shared with every Ref; it is let go the
// moment the object is destroyed (or disappears with it), so a Ref only asks whether it expired.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<bool>(true)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  bool IsAlive() const { return alive_; }

 protected:
  void MarkDestroyed() {
    alive_ = false;
    token_.reset();
  }

 private:
  template <class T>
  friend class Ref;
  friend class World;
  std::shared_ptr<bool> token_;  // empty once destroyed
  bool alive_ = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Tracked*>(target)->token_;
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<bool> token_;
};

}  // namespace engine
