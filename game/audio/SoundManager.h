// The music player (tag "SoundManager"): the title and the battle music. The first one created in
// the app's life is the only one; it survives scene loads and later ones remove themselves.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

class SoundManager : public engine::Behaviour {
 public:
  // The one music player of the app; empty before the first is created.
  static SoundManager* Instance();
  // The music player of `world` found by its tag.
  static SoundManager* Find(engine::World& world);

  bool BGMFlg = true;  // while false every music operation does nothing
  engine::Ref<engine::audio::AudioSource> BGM_title;
  engine::Ref<engine::audio::AudioSource> BGM_game;
  int PauseBGMKbn = 0;  // which music PauseBGM paused last: 0 = title, 1 = battle

  void Awake() override;
  void OnDestroy() override;

  void PlayTitle();
  void StopTitle();
  void PlayGame();
  void StopGame();
  void PauseGameBGM();
  void UnPauseGameBGM();
  void PauseBGM();
  void UnPauseBGM();

  void DumpFields(nlohmann::ordered_json& out) const override;
};
