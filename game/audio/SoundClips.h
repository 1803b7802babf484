// Shared steps of the sound behaviours: a clip field filled by its asset name when the template
// left it empty, a one-shot on the behaviour's own source, and a sound at the behaviour's place.
#pragma once

#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace sound {

inline void LoadIfEmpty(engine::audio::AudioClipRef& clip, std::string_view name) {
  if (!clip) clip = engine::audio::AudioClip::Load(name);
}

inline void OneShot(const engine::Ref<engine::audio::AudioSource>& source, const engine::audio::AudioClipRef& clip) {
  if (auto* s = source.get(); s && clip) s->PlayOneShot(clip);
}

// Played by a temporary source, so it outlives an actor about to be destroyed.
inline void AtPoint(const engine::Behaviour& self, const engine::Ref<engine::audio::AudioSource>& source,
                    const engine::audio::AudioClipRef& clip) {
  if (!clip) return;
  const float volume = source ? source->volume : 1.0f;
  engine::audio::PlayClipAtPoint(self.world(), clip, self.transform().position(), volume);
}

// The behaviour's own source: the one set by the template, else the one on its object, else a new
// silent one there.
inline void FindSource(engine::Behaviour& self, engine::Ref<engine::audio::AudioSource>& source) {
  if (source) return;
  auto* s = self.gameObject().GetComponent<engine::audio::AudioSource>();
  if (!s) {
    s = self.gameObject().AddComponent<engine::audio::AudioSource>();
    s->playOnAwake = false;
  }
  source = s;
}

}  // namespace sound
