// A soldier's sounds: the sword swing, the bow, the treasure-15 revival and damage, each a
// one-shot on its own source.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoldierSoundController : public engine::Behaviour {
 public:
  engine::Ref<engine::audio::AudioSource> E_AudioSouce;
  engine::audio::AudioClipRef SwordSwingSound;
  engine::audio::AudioClipRef BowPullSound;
  engine::audio::AudioClipRef BowArrowSound;
  engine::audio::AudioClipRef DamageSound;
  engine::audio::AudioClipRef Hihou15Sound;

  void Awake() override;
  void PlaySwordSwingSound();
  void PlayBowPullSound();
  void PlayHihou15Sound();
  void PlayDamageSound();
  void PlayBowArrowSound();
};
