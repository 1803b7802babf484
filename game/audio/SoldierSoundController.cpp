/*
 * Awake readies one source and five clips, and the Play methods send them to that source. Sword,
 * bow, damage and treasure sounds all share its volume and pitch settings. An empty clip or source
 * makes a call do nothing.
 */
#include "game/audio/SoldierSoundController.h"

#include "game/audio/SoundClips.h"

void SoldierSoundController::Awake() {
  sound::FindSource(*this, E_AudioSouce);
  // Only empty fields are loaded by name, so soldier templates may differ in single sounds.
  sound::LoadIfEmpty(SwordSwingSound, "SwordSwingSound");
  sound::LoadIfEmpty(BowPullSound, "BowPullSound");
  sound::LoadIfEmpty(BowArrowSound, "BowArrowSound");
  sound::LoadIfEmpty(DamageSound, "DamageSound");
  sound::LoadIfEmpty(Hihou15Sound, "Hihou15Sound");
}

void SoldierSoundController::PlaySwordSwingSound() { sound::OneShot(E_AudioSouce, SwordSwingSound); }
void SoldierSoundController::PlayBowPullSound() { sound::OneShot(E_AudioSouce, BowPullSound); }
void SoldierSoundController::PlayHihou15Sound() { sound::OneShot(E_AudioSouce, Hihou15Sound); }
void SoldierSoundController::PlayDamageSound() { sound::OneShot(E_AudioSouce, DamageSound); }
void SoldierSoundController::PlayBowArrowSound() { sound::OneShot(E_AudioSouce, BowArrowSound); }

ENGINE_METHODS(SoldierSoundController, ENGINE_METHOD(SoldierSoundController, PlaySwordSwingSound),
               ENGINE_METHOD(SoldierSoundController, PlayBowPullSound),
               ENGINE_METHOD(SoldierSoundController, PlayHihou15Sound),
               ENGINE_METHOD(SoldierSoundController, PlayDamageSound),
               ENGINE_METHOD(SoldierSoundController, PlayBowArrowSound));
