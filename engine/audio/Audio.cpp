/*
 * Holds the single device slot that sources play through, and the log of what they played. The
 * slot fills itself with the null device on first use, so sounds can be started before Init or
 * after Shutdown. Sources add to the log through RecordPlay, and both PlayLog and the audio dump
 * read it back. PlayClipAtPoint builds a temporary object and starts a source on it, so it takes
 * the same path as other sounds.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/Commands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::audio {
namespace {

constexpr size_t kLogLimit = 4096;

std::unique_ptr<detail::Device>& DeviceSlot() {
  static std::unique_ptr<detail::Device> device;
  return device;
}

std::vector<PlayRecord>& PlayLogStore() {
  static std::vector<PlayRecord> log;
  return log;
}

// `dump audio`: the backend and every sound played so far, oldest first.
nlohmann::ordered_json DumpAudio(World&) {
  nlohmann::ordered_json out;
  out["backend"] = CurrentBackend() == Backend::Mixer ? "mixer" : "null";
  auto& played = out["played"] = nlohmann::ordered_json::array();
  for (const PlayRecord& r : PlayLogStore()) {
    played.push_back({{"clip", r.clip},
                      {"kind", ToString(r.kind)},
                      {"time", r.time},
                      {"realTime", r.realTime},
                      {"pitch", r.pitch},
                      {"volume", r.volume},
                      {"position", {r.position.x, r.position.y, r.position.z}},
                      {"source", r.source}});
  }
  return out;
}
[[maybe_unused]] const bool kDumpRegistered = (automation::RegisterDumpProvider("audio", DumpAudio), true);

}  // namespace

namespace detail {

Device& CurrentDevice() {
  auto& slot = DeviceSlot();
  if (!slot) slot = MakeNullDevice();
  return *slot;
}

VoiceId NextVoiceId() {
  static VoiceId last = 0;
  // Counting up before returning makes the first id 1, which leaves 0 free to mean no voice.
  return ++last;
}

void RecordPlay(PlayRecord record) {
  auto& log = PlayLogStore();
  // A full log drops its oldest 1024 of 4096 entries in one step, so the remaining records are not
  // shifted down on each new sound.
  if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 4);
  log.push_back(std::move(record));
}

}  // namespace detail

Backend Init(Backend backend) {
  auto& slot = DeviceSlot();
  // The old device is destroyed before the new one is made, so the two never exist together.
  slot.reset();
  if (backend == Backend::Mixer) {
    std::string error;
    slot = detail::MakeMixerDevice(error);
    if (!slot) LogWarning(LogCategory::Audio, "audio: no sound device ({}); playing silently", error);
  }
  // Serves both a request for Null and a mixer that failed to open.
  if (!slot) slot = detail::MakeNullDevice();
  return slot->kind();
}

void Shutdown() { DeviceSlot().reset(); }

Backend CurrentBackend() { return detail::CurrentDevice().kind(); }

std::string_view ToString(PlayKind kind) {
  switch (kind) {
    case PlayKind::Play:
      return "play";
    case PlayKind::OneShot:
      return "one-shot";
    case PlayKind::AtPoint:
      return "at-point";
  }
  return "play";
}

const std::vector<PlayRecord>& PlayLog() { return PlayLogStore(); }
void ClearPlayLog() { PlayLogStore().clear(); }

void PlayClipAtPoint(World& world, const AudioClipRef& clip, Vec3 position, float volume) {
  if (!clip) {
    LogWarning(LogCategory::Audio, "audio: PlayClipAtPoint without a clip");
    return;
  }
  GameObject* object = world.CreateGameObject("One shot audio");
  object->transform().SetPosition(position);
  auto* source = object->AddComponent<AudioSource>();
  // Keeps OnEnable from starting the clip as an ordinary Play beside the at-point start below.
  source->playOnAwake = false;
  source->clip = clip;
  source->volume = volume;
  source->atPoint_ = true;
  // The system removes the object once the sound ends (at once if it could not start).
  source->Register();
  source->StartMain(PlayKind::AtPoint);
}

}  // namespace engine::audio
