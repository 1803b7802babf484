// The hero's sounds: sword swing, level up, revivals, damage and treasure effects, each a
// one-shot on its own source.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerSoundController : public engine::Behaviour {
 public:
  engine::Ref<engine::audio::AudioSource> audioSource;
  engine::audio::AudioClipRef swordSwap;
  engine::audio::AudioClipRef LevelUp;
  engine::audio::AudioClipRef Hihou0;
  engine::audio::AudioClipRef Damage;
  engine::audio::AudioClipRef Hihou5;
  engine::audio::AudioClipRef Hihou15;

  void Awake() override;
  void PlaySwordSwap();
  void PlayLevelUp();
  void PlayHihou0();
  void PlayDamage();
  void PlayHihou5();
  void PlayHihou15();
};
