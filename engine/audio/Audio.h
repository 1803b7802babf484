// The audio service: which backend plays sounds, sounds played at a point, and the log of
// everything played (tests and scripts assert on it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace engine::audio {

// Mixer: the real device through SDL_mixer. Null: no device; a sound lasts its clip's length
// (divided by its pitch) of the World's real, unscaled time, so a time scale of 0 does not halt it.
enum class Backend { Mixer, Null };

// Chooses the backend (the runner calls it once at start; --headless asks for Null). A Mixer
// device that cannot open falls back to Null; the backend in use is returned. Sounds playing on
// the previous backend end. Without a call, the Null backend is used.
Backend Init(Backend backend);
// Closes the device; later sounds use the Null backend.
void Shutdown();
Backend CurrentBackend();

enum class PlayKind { Play, OneShot, AtPoint };
std::string_view ToString(PlayKind kind);

// One sound started.
struct PlayRecord {
  std::string clip;
  PlayKind kind = PlayKind::Play;
  double time = 0;      // game time of the World when it started
  double realTime = 0;  // unscaled time of the World
  float pitch = 1;
  float volume = 1;    // the source's volume times the one-shot's scale
  Vec3 position{0};    // where its source stood
  std::string source;  // path of the object that played it
};

// Every sound started since the last ClearPlayLog (kept for both backends; the oldest entries
// go beyond a few thousand).
const std::vector<PlayRecord>& PlayLog();
void ClearPlayLog();

// Plays `clip` once at `position` from a temporary object ("One shot audio") of `world` that
// removes itself when the sound ends, so the sound outlives whoever asked for it.
void PlayClipAtPoint(World& world, const AudioClipRef& clip, Vec3 position, float volume = 1.0f);

}  // namespace engine::audio
