// The real device: SDL_mixer channels playing chunks made from the clips' samples. A pitch other
// than 1 plays a copy of the clip resampled so that it runs faster or slower (and higher or lower),
// one copy per clip and pitch step of 0.01, kept until the device closes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine::audio::detail {
namespace {

constexpr int kChannels = 64;

class MixerDevice final : public Device {
 public:
  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      error = Mix_GetError();
      return false;
    }
    open_ = true;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    owners_.assign(kChannels, 0);
    return true;
  }
  ~MixerDevice() override {
    if (open_) {
      Mix_HaltChannel(-1);
      for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
      Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Backend kind() const override { return Backend::Mixer; }

  VoiceId Start(const AudioClipRef& clip, const VoiceSettings& s) override {
    if (!clip || clip->frames() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, s.pitch);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, s.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
      if (!warnedFull_) LogWarning(LogCategory::Audio, "audio: no free channel for \"{}\"", clip->name());
      warnedFull_ = true;
      return 0;
    }
    Mix_Volume(channel, ToMixVolume(s.volume));
    const VoiceId id = NextVoiceId();
    owners_[static_cast<size_t>(channel)] = id;
    voices_[id] = channel;
    return id;
  }
  void Stop(VoiceId id) override {
    if (const int ch = ChannelOf(id); ch >= 0) {
      Mix_HaltChannel(ch);
      owners_[static_cast<size_t>(ch)] = 0;
    }
    voices_.erase(id);
  }
  void SetPaused(VoiceId id, bool paused) override {
    if (const int ch = ChannelOf(id); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
  }
  void SetVolume(VoiceId id, float volume) override {
    if (const int ch = ChannelOf(id); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
  }
  bool IsActive(VoiceId id) const override {
    const int ch = ChannelOf(id);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }
  void Advance(double) override {
    // Forget voices whose channel finished or went to another voice.
    for (auto it = voices_.begin(); it != voices_.end();)
      if (owners_[static_cast<size_t>(it->second)] != it->first || !Mix_Playing(it->second))
        it = voices_.erase(it);
      else
        ++it;
  }

 private:
  struct Chunk {
    AudioClipRef clip;  // keeps the key's clip alive
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  static int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  int ChannelOf(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || owners_[static_cast<size_t>(it->second)] != id) return -1;
    return it->second;
  }

  Mix_Chunk* ChunkFor(const AudioClipRef& clip, float pitch) {
    const int step = static_cast<int>(std::lround(pitch * 100.0f));
    const auto key = std::make_pair(clip.get(), step);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

    // Reading the samples as if recorded at rate × pitch and converting to the device's rate
    // shortens (or stretches) the sound by the pitch.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * step / 100.0)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
      LogError(LogCategory::Audio, "audio: cannot convert \"{}\": {}", clip->name(), SDL_GetError());
      return nullptr;
    }
    const size_t length = clip->samples().size() * sizeof(int16_t);
    Chunk c;
    c.clip = clip;
    c.bytes.resize(length * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), clip->samples().data(), length);
    size_t converted = length;
    if (cvt.needed) {
      cvt.buf = c.bytes.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) < 0) {
        LogError(LogCategory::Audio, "audio: cannot convert \"{}\": {}", clip->name(), SDL_GetError());
        return nullptr;
      }
      converted = static_cast<size_t>(cvt.len_cvt);
    }
    // The conversion works in a buffer several times the sound's length (the widest step of its
    // chain); what stays is the converted length only.
    c.bytes.resize(converted);
    c.bytes.shrink_to_fit();
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(converted));
    if (!c.chunk) {
      LogError(LogCategory::Audio, "audio: cannot load \"{}\": {}", clip->name(), Mix_GetError());
      return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(key, std::move(c));
    return chunk;
  }

  bool subsystem_ = false;
  bool open_ = false;
  bool warnedFull_ = false;
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::vector<VoiceId> owners_;  // the voice each channel plays
  std::unordered_map<VoiceId, int> voices_;
  std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
};

}  // namespace

std::unique_ptr<Device> MakeMixerDevice(std::string& error) {
  auto device = std::make_unique<MixerDevice>();
  if (!device->Open(error)) return nullptr;
  return device;
}

}  // namespace engine::audio::detail
