/*
 * Readies one audio source and a set of named clips in Awake, then plays a clip on that source for
 * each Play call. The Play methods share that source and change no field, so they may come in any
 * order after Awake. The method table at the end repeats their names.
 */
#include "game/audio/SFXManager.h"

#include "game/audio/SoundClips.h"

void SFXManager::Awake() {
  // Comes to nothing when the template set a source; otherwise the field is filled here, and every
  // Play method below depends on it.
  sound::FindSource(*this, E_AudioSource);
  // A clip set by the template is kept, since a name is loaded only into an empty field.
  sound::LoadIfEmpty(SeButtonPush, "SeButtonPush");
  sound::LoadIfEmpty(OpenAdBox, "OpenAdBox");
  sound::LoadIfEmpty(OpenEquip, "OpenEquip");
  sound::LoadIfEmpty(PlayerDeath, "PlayerDeath");
  sound::LoadIfEmpty(EggBroken, "EggBroken");
  sound::LoadIfEmpty(EggDeath, "EggDeath");
  sound::LoadIfEmpty(GetHihou, "GetHihou");
  sound::LoadIfEmpty(SobiEquip, "SobiEquip");
  sound::LoadIfEmpty(SobiDelete, "SobiDelete");
  sound::LoadIfEmpty(KyokaUp, "KyokaUp");
  sound::LoadIfEmpty(PutSound, "PutSound");
  sound::LoadIfEmpty(Fanfare, "Fanfare");
  sound::LoadIfEmpty(Purchase, "Purchase");
}

// With no source or no clip the call does nothing, so a failed load costs only its own sound.
void SFXManager::PlayButtonPush() { sound::OneShot(E_AudioSource, SeButtonPush); }
void SFXManager::PlayOpenAdBox() { sound::OneShot(E_AudioSource, OpenAdBox); }
void SFXManager::PlayOpenEquipBox() { sound::OneShot(E_AudioSource, OpenEquip); }
void SFXManager::PlayGetHihou() { sound::OneShot(E_AudioSource, GetHihou); }
void SFXManager::PlayPlayerDeath() { sound::OneShot(E_AudioSource, PlayerDeath); }
void SFXManager::PlayEggDeath() { sound::OneShot(E_AudioSource, EggDeath); }
void SFXManager::PlayEggBroken() { sound::OneShot(E_AudioSource, EggBroken); }
void SFXManager::PlaySobiEquip() { sound::OneShot(E_AudioSource, SobiEquip); }
void SFXManager::PlaySobiDelete() { sound::OneShot(E_AudioSource, SobiDelete); }
void SFXManager::PlayKyokaUp() { sound::OneShot(E_AudioSource, KyokaUp); }
void SFXManager::PlayPutObject() { sound::OneShot(E_AudioSource, PutSound); }
void SFXManager::PlayFanfare() { sound::OneShot(E_AudioSource, Fanfare); }
void SFXManager::PlayPurchase() { sound::OneShot(E_AudioSource, Purchase); }

// A method renamed above must be renamed here too.
ENGINE_METHODS(SFXManager, ENGINE_METHOD(SFXManager, PlayButtonPush), ENGINE_METHOD(SFXManager, PlayOpenAdBox),
               ENGINE_METHOD(SFXManager, PlayOpenEquipBox), ENGINE_METHOD(SFXManager, PlayGetHihou),
               ENGINE_METHOD(SFXManager, PlayPlayerDeath), ENGINE_METHOD(SFXManager, PlayEggDeath),
               ENGINE_METHOD(SFXManager, PlayEggBroken), ENGINE_METHOD(SFXManager, PlaySobiEquip),
               ENGINE_METHOD(SFXManager, PlaySobiDelete), ENGINE_METHOD(SFXManager, PlayKyokaUp),
               ENGINE_METHOD(SFXManager, PlayPutObject), ENGINE_METHOD(SFXManager, PlayFanfare),
               ENGINE_METHOD(SFXManager, PlayPurchase));
