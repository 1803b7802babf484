/*
 * Awake prepares one audio source and eight clips, and each Play method then takes one of two
 * routes. OneShot plays on the enemy's own source and does nothing when the source or the clip is
 * empty. AtPoint needs only the clip and reads the enemy's position and volume at the moment of
 * the call.
 */
#include "game/audio/EnemySoundController.h"

#include "game/audio/SoundClips.h"

void EnemySoundController::Awake() {
  sound::FindSource(*this, E_AudioSouce);
  // The string is the asset's name and has no tie to the field, so renaming a field leaves its
  // string as it is.
  sound::LoadIfEmpty(AttackSound, "AttackSound");
  sound::LoadIfEmpty(DamageSound, "DamageSound");
  sound::LoadIfEmpty(DeathSound, "DeathSound");
  sound::LoadIfEmpty(Hihou1Sound, "Hihou1Sound");
  sound::LoadIfEmpty(Hihou2Sound, "Hihou2Sound");
  sound::LoadIfEmpty(Hihou3Sound, "Hihou3Sound");
  sound::LoadIfEmpty(Hihou4Sound, "Hihou4Sound");
  sound::LoadIfEmpty(Hihou16Sound, "Hihou16Sound");
}

void EnemySoundController::PlayAttackSound() { sound::OneShot(E_AudioSouce, AttackSound); }
void EnemySoundController::PlayDamageSound() { sound::OneShot(E_AudioSouce, DamageSound); }
// Must be called while the enemy still exists, because its position and its source's volume are
// read here.
void EnemySoundController::PlayDeathSound() { sound::AtPoint(*this, E_AudioSouce, DeathSound); }
void EnemySoundController::PlayHihou1Sound() { sound::AtPoint(*this, E_AudioSouce, Hihou1Sound); }
void EnemySoundController::PlayHihou2Sound() { sound::OneShot(E_AudioSouce, Hihou2Sound); }
void EnemySoundController::PlayHihou3Sound() { sound::OneShot(E_AudioSouce, Hihou3Sound); }
void EnemySoundController::PlayHihou16Sound() { sound::OneShot(E_AudioSouce, Hihou16Sound); }
void EnemySoundController::PlayHihou4Sound() { sound::OneShot(E_AudioSouce, Hihou4Sound); }

ENGINE_METHODS(EnemySoundController, ENGINE_METHOD(EnemySoundController, PlayAttackSound),
               ENGINE_METHOD(EnemySoundController, PlayDamageSound),
               ENGINE_METHOD(EnemySoundController, PlayDeathSound),
               ENGINE_METHOD(EnemySoundController, PlayHihou1Sound),
               ENGINE_METHOD(EnemySoundController, PlayHihou2Sound),
               ENGINE_METHOD(EnemySoundController, PlayHihou3Sound),
               ENGINE_METHOD(EnemySoundController, PlayHihou16Sound),
               ENGINE_METHOD(EnemySoundController, PlayHihou4Sound));
