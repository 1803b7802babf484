// A sound loaded by name from assets/audio/<name>.ogg or .wav, decoded once to 16-bit samples so
// that its length is known without an audio device (headless runs and tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // The clip "name" from the assets folder, cached after the first load. Empty when no such clip
  // exists or it cannot be decoded; the reason (naming the clip) goes to `error` and the log.
  static AudioClipRef Load(std::string_view name, std::string* error = nullptr);
  // A clip made in code (interleaved samples), for generated sounds and tests.
  static AudioClipRef FromSamples(std::string name, int frequency, int channels, std::vector<int16_t> samples);
  // Forgets every cached clip (playing sounds keep theirs).
  static void ClearCache();

  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency_) : 0.0f; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
  const std::vector<int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  int frequency_ = 0;
  int channels_ = 0;
  std::vector<int16_t> samples_;
};

}  // namespace engine::audio
