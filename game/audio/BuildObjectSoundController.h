// A build object's sounds: breaking, and breaking with treasure 9, both at its place because the
// object is about to go.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BuildObjectSoundController : public engine::Behaviour {
 public:
  engine::Ref<engine::audio::AudioSource> E_AudioSouce;
  engine::audio::AudioClipRef BreakSound;
  engine::audio::AudioClipRef Hihou9Sound;

  void Awake() override;
  void PlayBreakSound();
  void PlayHihou9Sound();
};
