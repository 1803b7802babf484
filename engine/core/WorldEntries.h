// What the world's scheduler keeps of a delayed call and of a running routine, and the slack of its
// clock; shared by the world's source files, not part of its interface.
#pragma once

#include "engine/core/World.h"

namespace engine {

// Frame times are floats: a call due at 2 s must not slip a frame because 100 steps of 0.02f add
// up to 1.99999996 s.
inline constexpr double kTimeEpsilon = 1e-5;

struct World::InvokeEntry {
  Ref<Behaviour> owner;
  const MethodInfo* method;
  double due;
  float repeat;
  long long order;
  bool cancelled = false;
};

struct World::RoutineEntry {
  Ref<Behaviour> owner;
  Routine::Handle handle;
  bool dead = false;
  bool running = false;
};

}  // namespace engine
