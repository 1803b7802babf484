/*
 * Awake sets up one source and six clips, and each Play method sends its own clip to that source.
 * A call whose source or clip is empty passes silently, so callers need no check of their own.
 */
#include "game/audio/PlayerSoundController.h"

#include "game/audio/SoundClips.h"

void PlayerSoundController::Awake() {
  sound::FindSource(*this, audioSource);
  // A clip that is already set stays as it is, so a hero template can bring its own sound for a
  // single field.
  sound::LoadIfEmpty(swordSwap, "swordSwap");
  sound::LoadIfEmpty(LevelUp, "LevelUp");
  sound::LoadIfEmpty(Hihou0, "Hihou0");
  sound::LoadIfEmpty(Damage, "Damage");
  sound::LoadIfEmpty(Hihou5, "Hihou5");
  sound::LoadIfEmpty(Hihou15, "Hihou15");
}

void PlayerSoundController::PlaySwordSwap() { sound::OneShot(audioSource, swordSwap); }
void PlayerSoundController::PlayLevelUp() { sound::OneShot(audioSource, LevelUp); }
void PlayerSoundController::PlayHihou0() { sound::OneShot(audioSource, Hihou0); }
void PlayerSoundController::PlayDamage() { sound::OneShot(audioSource, Damage); }
void PlayerSoundController::PlayHihou5() { sound::OneShot(audioSource, Hihou5); }
void PlayerSoundController::PlayHihou15() { sound::OneShot(audioSource, Hihou15); }

ENGINE_METHODS(PlayerSoundController, ENGINE_METHOD(PlayerSoundController, PlaySwordSwap),
               ENGINE_METHOD(PlayerSoundController, PlayLevelUp), ENGINE_METHOD(PlayerSoundController, PlayHihou0),
               ENGINE_METHOD(PlayerSoundController, PlayDamage), ENGINE_METHOD(PlayerSoundController, PlayHihou5),
               ENGINE_METHOD(PlayerSoundController, PlayHihou15));
