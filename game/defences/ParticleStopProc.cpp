/*
 * Destroys the parent object once the particles have stopped; without a parent nothing happens.
 */
#include "game/defences/ParticleStopProc.h"

#include "engine/core/Methods.h"
#include "engine/core/World.h"

ENGINE_METHODS(ParticleStopProc, ENGINE_METHOD(ParticleStopProc, OnParticleSystemStopped));

void ParticleStopProc::OnParticleSystemStopped() {
  if (auto* parent = transform().parent()) world().Destroy(&parent->gameObject());
}
