// On an effect's particle system: when the system has finished, the effect (the parent of the
// particle system's object) is destroyed.
#pragma once

#include "engine/core/Component.h"

class ParticleStopProc : public engine::Behaviour {
 public:
  // Called by the particle system when it has stopped.
  void OnParticleSystemStopped();
};
