/*
 * Adds up frame time and destroys its object past LifeTime.
 */
#include "game/defences/EffectController.h"

#include "engine/core/World.h"

void EffectController::Update() {
  TimeCnt += world().time().deltaTime();
  if (TimeCnt > LifeTime) world().Destroy(&gameObject());
}
