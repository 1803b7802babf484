// The device of headless runs and tests: a voice is active until its clip's length (scaled by its
// pitch) of real time has passed, paused time not counted; looping voices stay active.
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine::audio::detail {
namespace {

class NullDevice final : public Device {
 public:
  Backend kind() const override { return Backend::Null; }
  VoiceId Start(const AudioClipRef& clip, const VoiceSettings& s) override {
    if (!clip || clip->frames() == 0) return 0;
    const VoiceId id = NextVoiceId();
    voices_[id] = Voice{clip->length() / s.pitch, 0.0, s.loop, false};
    return id;
  }
  void Stop(VoiceId id) override { voices_.erase(id); }
  void SetPaused(VoiceId id, bool paused) override {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
  }
  void SetVolume(VoiceId, float) override {}
  bool IsActive(VoiceId id) const override { return voices_.contains(id); }
  void Advance(double seconds) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& v = it->second;
      if (!v.paused) v.elapsed += seconds;
      // A small tolerance so that steps adding up to the length end the sound.
      if (!v.loop && v.elapsed + 1e-6 >= v.duration)
        it = voices_.erase(it);
      else
        ++it;
    }
  }

 private:
  struct Voice {
    double duration;
    double elapsed;
    bool loop;
    bool paused;
  };
  std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace

std::unique_ptr<Device> MakeNullDevice() { return std::make_unique<NullDevice>(); }

}  // namespace engine::audio::detail
