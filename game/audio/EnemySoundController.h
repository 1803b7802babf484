// An enemy's sounds: attack and damage on its own source; death and the treasure-1 blast at its
// place, so that they outlive the enemy.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnemySoundController : public engine::Behaviour {
 public:
  engine::Ref<engine::audio::AudioSource> E_AudioSouce;
  engine::audio::AudioClipRef AttackSound;
  engine::audio::AudioClipRef DamageSound;
  engine::audio::AudioClipRef DeathSound;
  engine::audio::AudioClipRef Hihou1Sound;
  engine::audio::AudioClipRef Hihou2Sound;
  engine::audio::AudioClipRef Hihou3Sound;
  engine::audio::AudioClipRef Hihou4Sound;
  engine::audio::AudioClipRef Hihou16Sound;

  void Awake() override;
  void PlayAttackSound();
  void PlayDamageSound();
  void PlayDeathSound();
  void PlayHihou1Sound();
  void PlayHihou2Sound();
  void PlayHihou3Sound();
  void PlayHihou16Sound();
  void PlayHihou4Sound();
};
