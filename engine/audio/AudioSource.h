// A sound emitter on an object: one clip played with Play (restarts it), any number of
// overlapping one-shots, pause and resume. Sounds run on real time, so the game's time scale
// does not pause them; whoever pauses the game pauses its music.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  AudioClipRef clip;
  float volume = 1.0f;  // 0 to 1; changes reach sounds already playing within a frame
  // 1 = as recorded; 2 = an octave up and twice as fast. Read when a sound starts.
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays `clip` each time the source becomes enabled

  // Starts `clip` from its beginning (stopping its earlier Play, not the one-shots).
  void Play();
  // Ends every sound of this source, one-shots included.
  void Stop();
  // Halts every sound of this source where it is; UnPause continues them.
  void Pause();
  void UnPause();
  // The Play clip is sounding (not paused, not ended). One-shots do not count.
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the Play clip (0 when none).
  float time() const;

  // Plays `oneShot` once at volume × volumeScale, over whatever this source already plays.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  // One-shots still sounding (paused ones included).
  int activeOneShots() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  friend class AudioSystem;
  friend void PlayClipAtPoint(World&, const AudioClipRef&, Vec3, float);
  struct Voice {
    detail::VoiceId id = 0;
    AudioClipRef clip;
    float volumeScale = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double elapsed = 0;  // real seconds played
    float appliedVolume = 1;
  };

  bool StartMain(PlayKind kind);
  std::optional<Voice> StartVoice(const AudioClipRef& c, float volumeScale, bool looping, PlayKind kind);
  float EffectiveVolume(const Voice& v) const { return mute ? 0.0f : volume * v.volumeScale; }
  void Register();
  // Called by the AudioSystem once a frame: time passes, ended sounds go, volume follows.
  void Tick(double seconds);
  void ReleaseVoices();
  bool HasVoices() const { return main_.has_value() || !oneShots_.empty(); }

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  AudioSystem* system_ = nullptr;
  bool atPoint_ = false;
};

}  // namespace engine::audio
