// The hero's footsteps: a random clip of the list at a slightly random pitch, played by the
// footstep and landing animation events.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FootstepContoller : public engine::Behaviour {
 public:
  static constexpr int kDefaultClipCount = 4;  // "Footstep0".."Footstep3"
  // The child that carries the footsteps' own source when the template gives none.
  static constexpr const char* kSourceName = "FootstepAudio";

  engine::Ref<engine::audio::AudioSource> E_AudioSource;
  std::vector<engine::audio::AudioClipRef> clips;
  bool randomizePitch = true;
  float pitchRange = 0.1f;

  void Awake() override;
  void PlayFootstepSE();
};
