// The battle scene's scene-wide sound effects: buttons, chests, the hero's and the egg's end,
// equipment and enhancement sounds, placing, the victory, each a one-shot on its own source.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SFXManager : public engine::Behaviour {
 public:
  engine::Ref<engine::audio::AudioSource> E_AudioSource;
  engine::audio::AudioClipRef SeButtonPush;
  engine::audio::AudioClipRef OpenAdBox;
  engine::audio::AudioClipRef OpenEquip;
  engine::audio::AudioClipRef PlayerDeath;
  engine::audio::AudioClipRef EggBroken;
  engine::audio::AudioClipRef EggDeath;
  engine::audio::AudioClipRef GetHihou;
  engine::audio::AudioClipRef SobiEquip;
  engine::audio::AudioClipRef SobiDelete;
  engine::audio::AudioClipRef KyokaUp;
  engine::audio::AudioClipRef PutSound;
  engine::audio::AudioClipRef Fanfare;
  engine::audio::AudioClipRef Purchase;

  void Awake() override;
  void PlayButtonPush();
  void PlayOpenAdBox();
  void PlayOpenEquipBox();
  void PlayGetHihou();
  void PlayPlayerDeath();
  void PlayEggDeath();
  void PlayEggBroken();
  void PlaySobiEquip();
  void PlaySobiDelete();
  void PlayKyokaUp();
  // A block, a step or a soldier set down on the field.
  void PlayPutObject();
  // The run won: the last enemy of the last day is down.
  void PlayFanfare();
  // Crystals or material gained by an exchange or from the shop.
  void PlayPurchase();
};
