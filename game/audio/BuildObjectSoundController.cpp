/*
 * Awake fills the source and both clips once; each Play method then sounds its clip at the
 * object's position with the source's volume. An empty clip is skipped, and without a source the
 * volume is 1.
 */
#include "game/audio/BuildObjectSoundController.h"

#include "game/audio/SoundClips.h"

void BuildObjectSoundController::Awake() {
  sound::FindSource(*this, E_AudioSouce);
  sound::LoadIfEmpty(BreakSound, "BreakSound");
  sound::LoadIfEmpty(Hihou9Sound, "Hihou9Sound");
}

void BuildObjectSoundController::PlayBreakSound() { sound::AtPoint(*this, E_AudioSouce, BreakSound); }
void BuildObjectSoundController::PlayHihou9Sound() { sound::AtPoint(*this, E_AudioSouce, Hihou9Sound); }

ENGINE_METHODS(BuildObjectSoundController, ENGINE_METHOD(BuildObjectSoundController, PlayBreakSound),
               ENGINE_METHOD(BuildObjectSoundController, PlayHihou9Sound));
