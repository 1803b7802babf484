// The first enabled component of a kind on an object, for the UI's walks over every node of every
// frame: no allocation, and the object's remembered lookup answers at once in the common cases.
#pragma once

#include "engine/core/GameObject.h"

namespace engine::ui {

template <class T>
T* Enabled(const GameObject& o) {
  T* first = o.GetComponent<T>();
  if (!first || first->enabled()) return first;
  for (T* t : o.GetComponents<T>())
    if (t->enabled()) return t;
  return nullptr;
}

// Enabled<T> given the first component of the kind, as looked up before.
template <class T>
T* EnabledFrom(T* first, const GameObject& o) {
  return !first || first->enabled() ? first : Enabled<T>(o);
}

}  // namespace engine::ui
