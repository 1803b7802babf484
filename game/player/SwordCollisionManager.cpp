/*
 * Forwards trigger overlaps to TriggerBegin; SwordAttack clears hitFlg before each swing.
 */
#include "game/player/SwordCollisionManager.h"

#include "engine/physics/Collider.h"

void SwordCollisionManager::OnTriggerEnter(engine::Collider& other) { TriggerBegin(other.gameObject()); }
