#include "game/defences/BonusChestController.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/defences/PickupTouch.h"

void BonusChestController::OnTriggerEnter(engine::Collider& other) {
  // Destroyed at the end of the frame: a second touch in the same frame opens nothing more.
  if (opened || !pickups::IsHero(other)) return;
  opened = true;
  if (GameManager* gm = pickups::RunController(world())) gm->OpenBonusChest();
  world().Destroy(&gameObject());
}
