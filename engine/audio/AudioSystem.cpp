#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine::audio {

namespace {
// The device is one for the process; the oldest World with sounds moves its clock, so that two
// Worlds stepping side by side do not age the sounds twice, and either may go first.
std::vector<AudioSystem*>& LiveSystems() {
  static std::vector<AudioSystem*> systems;
  return systems;
}
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) { LiveSystems().push_back(this); }

AudioSystem::~AudioSystem() {
  std::erase(LiveSystems(), this);
  // The World is going: its sounds end with it. No callbacks run during teardown, so the
  // sources still hold their voices.
  for (AudioSource* s : sources_) {
    s->ReleaseVoices();
    s->system_ = nullptr;
  }
}

void AudioSystem::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::OnObjectRemoved(GameObject& object) {
  std::erase_if(sources_, [&](AudioSource* s) {
    if (&s->gameObject() != &object) return false;
    s->ReleaseVoices();
    s->system_ = nullptr;
    return true;
  });
}

void AudioSystem::Run(Phase phase, float) {
  if (phase != Phase::Input) return;
  // The time since the previous frame, on the real clock: a sound started last frame has played
  // that long by now, whatever the time scale.
  const double seconds = world_.time().unscaledDeltaTime();
  if (LiveSystems().front() == this) detail::CurrentDevice().Advance(seconds);
  for (size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* s = sources_[i];
    s->Tick(seconds);
    if (s->atPoint_ && !s->HasVoices() && !s->gameObject().IsDestroyed()) world_.Destroy(&s->gameObject());
  }
}

}  // namespace engine::audio
