/*
 * Plays clips as voices on the current device: one main voice, replaced by each new Play, and a
 * list of one-shots that may overlap. Both kinds start in StartVoice, which checks the clip and
 * the source, registers with the AudioSystem and writes the play log. Tick then moves the
 * positions on, passes volume changes to the device and drops voices that have ended. The device
 * alone decides when a voice ends; the elapsed time kept here only serves time().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::audio {

void AudioSource::Register() {
  // `system_` doubles as the registered flag, so the calls from Awake, StartVoice and
  // PlayClipAtPoint add the source only once.
  if (!system_) {
    system_ = &world().GetOrAddSubsystem<AudioSystem>();
    system_->Add(this);
  }
}

void AudioSource::Awake() { Register(); }

void AudioSource::OnEnable() {
  // Runs on each enable, so switching the source off and on starts the clip again from the
  // beginning.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  // The system was given a bare `this`, so the source has to be withdrawn before it is gone.
  if (system_) system_->Remove(this);
  system_ = nullptr;
}

std::optional<AudioSource::Voice> AudioSource::StartVoice(const AudioClipRef& c, float volumeScale, bool looping,
                                                          PlayKind kind) {
  if (!c) {
    LogWarning(LogCategory::Audio, "audio: {} on \"{}\" without a clip", ToString(kind), gameObject().Path());
    return std::nullopt;
  }
  if (!isActiveAndEnabled()) {
    LogWarning(LogCategory::Audio, "audio: \"{}\" cannot play \"{}\": the source is disabled", gameObject().Path(),
               c->name());
    return std::nullopt;
  }
  Register();
  Voice v;
  v.clip = c;
  v.volumeScale = volumeScale;
  // Pitch is fixed here for the voice's whole life; changing `pitch` later affects only sounds
  // started afterwards.
  v.pitch = std::clamp(pitch, detail::kMinPitch, detail::kMaxPitch);
  v.loop = looping;
  // Remembers what the device was told, so that Tick sends a volume only when it differs.
  v.appliedVolume = EffectiveVolume(v);
  v.id = detail::CurrentDevice().Start(c, {v.appliedVolume, v.pitch, looping});

  const World& w = world();
  detail::RecordPlay(PlayRecord{c->name(), kind, w.time().time(), w.time().unscaledTime(), v.pitch,
                                volume * volumeScale, transform().position(), gameObject().Path()});
  if (v.id == 0) return std::nullopt;
  return v;
}

bool AudioSource::StartMain(PlayKind kind) {
  // The old voice ends even if the new start then fails, which leaves `main_` empty.
  if (main_) detail::CurrentDevice().Stop(main_->id);
  main_ = StartVoice(clip, 1.0f, loop, kind);
  return main_.has_value();
}

void AudioSource::Play() { StartMain(PlayKind::Play); }

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (auto v = StartVoice(oneShot, volumeScale, false, PlayKind::OneShot)) oneShots_.push_back(std::move(*v));
}

void AudioSource::ReleaseVoices() {
  auto& device = detail::CurrentDevice();
  if (main_) device.Stop(main_->id);
  for (const Voice& v : oneShots_) device.Stop(v.id);
  main_.reset();
  oneShots_.clear();
}

void AudioSource::Stop() { ReleaseVoices(); }

void AudioSource::Pause() {
  auto& device = detail::CurrentDevice();
  auto pause = [&](Voice& v) {
    v.paused = true;
    device.SetPaused(v.id, true);
  };
  if (main_) pause(*main_);
  for (Voice& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
  auto& device = detail::CurrentDevice();
  auto resume = [&](Voice& v) {
    // Voices started after the Pause are not paused and stay untouched.
    if (!v.paused) return;
    v.paused = false;
    device.SetPaused(v.id, false);
  };
  if (main_) resume(*main_);
  for (Voice& v : oneShots_) resume(v);
}

bool AudioSource::isPlaying() const { return main_ && !main_->paused && detail::CurrentDevice().IsActive(main_->id); }

bool AudioSource::isPaused() const { return main_ && main_->paused && detail::CurrentDevice().IsActive(main_->id); }

float AudioSource::time() const {
  if (!main_ || !detail::CurrentDevice().IsActive(main_->id)) return 0.0f;
  const double length = main_->clip->length();
  // Position in the clip is elapsed seconds times pitch. For a 4 second clip at pitch 2, 3 seconds
  // give 6, reported as 2 when looping and as 4 otherwise.
  const double t = main_->elapsed * main_->pitch;
  return static_cast<float>(main_->loop ? std::fmod(t, length) : std::min(t, length));
}

int AudioSource::activeOneShots() const {
  const auto& device = detail::CurrentDevice();
  // Asks the device because finished one-shots stay in the list until the next Tick.
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return device.IsActive(v.id); }));
}

void AudioSource::Tick(double seconds) {
  auto& device = detail::CurrentDevice();
  auto keep = [&](Voice& v) {
    // False tells the caller to drop the voice. A paused voice still counts as active, so it is
    // kept while its elapsed time stands still.
    if (!device.IsActive(v.id)) return false;
    if (!v.paused) v.elapsed += seconds;
    if (const float target = EffectiveVolume(v); target != v.appliedVolume) {
      v.appliedVolume = target;
      device.SetVolume(v.id, target);
    }
    return true;
  };
  if (main_ && !keep(*main_)) main_.reset();
  std::erase_if(oneShots_, [&](Voice& v) { return !keep(v); });
}

void AudioSource::DumpFields(nlohmann::ordered_json& out) const {
  out["clip"] = clip ? clip->name() : "";
  out["volume"] = volume;
  out["pitch"] = pitch;
  out["loop"] = loop;
  out["mute"] = mute;
  out["isPlaying"] = isPlaying();
  out["isPaused"] = isPaused();
  out["time"] = time();
  out["oneShots"] = activeOneShots();
}

}  // namespace engine::audio
