/*
 * Turns a clip name into decoded 16-bit samples and keeps the result in a cache shared by all
 * callers. Load resolves the name to a file, opens it as an SDL stream and hands that to the Ogg
 * or WAV decoder, which fills in the format and samples and closes the stream. Only a clip that
 * decoded with a usable format is cached, so a name that failed is tried again on the next call.
 * FromSamples bypasses the cache.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/Resources.h"

namespace engine::audio {
namespace {

// The transparent comparison lets Load search with a string_view without building a string first.
std::map<std::string, AudioClipRef, std::less<>>& Cache() {
  static std::map<std::string, AudioClipRef, std::less<>> cache;
  return cache;
}

// vorbisfile reads through the asset reader's SDL_RWops, so clips come from an APK as from files.
size_t RwRead(void* ptr, size_t size, size_t count, void* source) {
  return SDL_RWread(static_cast<SDL_RWops*>(source), ptr, size, count);
}
int RwSeek(void* source, ogg_int64_t offset, int whence) {
  const int mode = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
  // SDL answers with the new offset, while vorbisfile expects 0 for success and -1 for failure.
  return SDL_RWseek(static_cast<SDL_RWops*>(source), offset, mode) < 0 ? -1 : 0;
}
int RwClose(void* source) { return SDL_RWclose(static_cast<SDL_RWops*>(source)); }
long RwTell(void* source) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(source))); }

// Takes `rw` (closed in every case).
bool DecodeOgg(SDL_RWops* rw, int& frequency, int& channels, std::vector<int16_t>& out, std::string& error) {
  OggVorbis_File vf;
  const ov_callbacks callbacks{RwRead, RwSeek, RwClose, RwTell};
  // Once this succeeds, `vf` owns the stream and ov_clear closes it through RwClose, so each later
  // exit has to call ov_clear.
  if (ov_open_callbacks(rw, &vf, nullptr, 0, callbacks) != 0) {
    // On failure vorbisfile leaves the source open.
    SDL_RWclose(rw);
    error = "not an Ogg Vorbis file";
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  frequency = static_cast<int>(info->rate);
  channels = info->channels;
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Asks for signed 16-bit samples in the machine's own byte order. One call may return far less
    // than the buffer holds, hence the loop until 0.
    const long n = ov_read(&vf, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&vf);
      error = "damaged Ogg Vorbis data";
      return false;
    }
    const size_t old = out.size();
    // `n` counts bytes: 4096 bytes add 2048 samples, which are 1024 frames in stereo.
    out.resize(old + static_cast<size_t>(n) / 2);
    std::memcpy(out.data() + old, buffer, static_cast<size_t>(n) / 2 * 2);
  }
  ov_clear(&vf);
  return true;
}

// Takes `rw` (closed in every case).
bool DecodeWav(SDL_RWops* rw, int& frequency, int& channels, std::vector<int16_t>& out, std::string& error) {
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The argument 1 makes SDL close `rw` whether loading succeeds or fails.
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &data, &length)) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format is converted.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq) < 0) {
    SDL_FreeWAV(data);
    error = SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, `len_mult`
  // times the input. The minimum of 1 keeps it large enough for the copy below.
  std::vector<Uint8> bytes(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(bytes.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  // `len_cvt` is only filled in by a conversion; without one the loaded bytes are already the
  // result.
  const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  out.resize(converted / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  frequency = wav.freq;
  channels = wav.channels;
  return true;
}

}  // namespace

AudioClipRef AudioClip::Load(std::string_view name, std::string* error) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;

  // Logs the reason, passes the same text to the caller and yields the empty reference, so each
  // failing step below is a single return.
  auto fail = [&](const std::string& why) -> AudioClipRef {
    const std::string text = fmt::format("audio clip \"{}\": {}", name, why);
    LogError(LogCategory::Audio, "{}", text);
    if (error) *error = text;
    return nullptr;
  };
  if (name.empty()) return fail("no clip name given");
  const std::string resource = "audio/" + std::string(name);
  const auto path = platform::Resources::Resolve(resource, {".ogg", ".wav"});
  if (!path) return fail("no asset " + resource + ".ogg or .wav in the assets folder");
  std::string why;
  SDL_RWops* rw = platform::OpenAsset(path->string(), &why);
  if (!rw) return fail(why);

  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::string(name);
  const bool ok = path->extension() == ".ogg" ? DecodeOgg(rw, clip->frequency_, clip->channels_, clip->samples_, why)
                                              : DecodeWav(rw, clip->frequency_, clip->channels_, clip->samples_, why);
  if (!ok) return fail(path->filename().string() + ": " + why);
  if (clip->frequency_ <= 0 || clip->channels_ <= 0) return fail(path->filename().string() + ": no audio format");
  cache.emplace(clip->name_, clip);
  return clip;
}

// The format is taken as given: 22050 samples at 22050 Hz in 2 channels are 11025 frames, so
// length() gives 0.5 seconds.
AudioClipRef AudioClip::FromSamples(std::string name, int frequency, int channels, std::vector<int16_t> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->frequency_ = frequency;
  clip->channels_ = channels;
  clip->samples_ = std::move(samples);
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace engine::audio
