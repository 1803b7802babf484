#include "game/audio/FootstepContoller.h"

#include <string>

#include "engine/core/World.h"

void FootstepContoller::Awake() {
  // A source of its own: the random pitch it sets would otherwise bend the next sound of whatever
  // shares it (the hero's swing and level-up sounds).
  if (!E_AudioSource) {
    engine::GameObject* feet = world().CreateGameObject(kSourceName, &transform());
    auto* source = feet->AddComponent<engine::audio::AudioSource>();
    source->playOnAwake = false;
    E_AudioSource = source;
  }
  if (clips.empty())
    for (int i = 0; i < kDefaultClipCount; ++i)
      if (auto clip = engine::audio::AudioClip::Load("Footstep" + std::to_string(i))) clips.push_back(clip);
}

void FootstepContoller::PlayFootstepSE() {
  auto* source = E_AudioSource.get();
  if (!source || clips.empty()) return;
  engine::Random& rnd = world().random();
  if (randomizePitch) source->pitch = 1.0f + rnd.Range(-pitchRange, pitchRange);
  source->PlayOneShot(clips[static_cast<size_t>(rnd.Range(0, static_cast<int>(clips.size())))]);
}

ENGINE_METHODS(FootstepContoller, ENGINE_METHOD(FootstepContoller, PlayFootstepSE));
