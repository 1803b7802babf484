// Inside the audio module: what a backend does with voices (one sound playing on a device).
// Sources keep the play position themselves; the device decides when a sound has ended.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/Audio.h"

namespace engine::audio::detail {

using VoiceId = std::uint64_t;  // 0 = none

struct VoiceSettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual Backend kind() const = 0;
  // Starts a voice; 0 if it cannot play (no free channel, empty clip).
  virtual VoiceId Start(const AudioClipRef& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId id) = 0;
  virtual void SetPaused(VoiceId id, bool paused) = 0;
  virtual void SetVolume(VoiceId id, float volume) = 0;
  // Started and neither stopped nor finished (a paused voice is active).
  virtual bool IsActive(VoiceId id) const = 0;
  // Real time went by (the null backend's clock; a real device keeps its own).
  virtual void Advance(double seconds) {}
};

Device& CurrentDevice();
std::unique_ptr<Device> MakeNullDevice();
// Empty with `error` set when the device cannot open.
std::unique_ptr<Device> MakeMixerDevice(std::string& error);
// Pitches the devices accept; others are clamped.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 3.0f;

void RecordPlay(PlayRecord record);
// Voice ids are unique across devices, so a sound left from an earlier backend never passes for
// a new one.
VoiceId NextVoiceId();

}  // namespace engine::audio::detail
