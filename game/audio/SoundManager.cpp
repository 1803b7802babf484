/*
 * Keeps one music player alive across scenes and switches its two sources, title and battle music.
 * Awake decides which object holds the shared instance and OnDestroy gives it up. The Play, Stop
 * and Pause methods work on one source each, while PauseBGM picks whichever is playing and notes
 * it for UnPauseBGM.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
// A static inside a function is built on first use, so it is ready whatever the order in which
// other statics are set up.
engine::Ref<SoundManager>& TheInstance() {
  static engine::Ref<SoundManager> instance;
  return instance;
}
}  // namespace

SoundManager* SoundManager::Instance() { return TheInstance().get(); }

SoundManager* SoundManager::Find(engine::World& world) {
  engine::GameObject* o = world.FindWithTag("SoundManager");
  return o ? o->GetComponent<SoundManager>() : nullptr;
}

void SoundManager::Awake() {
  // A later player leaves before it touches the shared instance, so the first one and its music
  // carry on.
  if (SoundManager* first = Instance(); first && first != this) {
    world().Destroy(&gameObject());
    return;
  }
  TheInstance() = this;
  world().DontDestroyOnLoad(&gameObject());
}

void SoundManager::OnDestroy() {
  // A removed duplicate also comes through here; without the comparison it would clear the
  // instance of the surviving player.
  if (Instance() == this) TheInstance().reset();
}

void SoundManager::PlayTitle() {
  if (!BGMFlg) return;
  if (auto* s = BGM_title.get(); s && !s->isPlaying()) s->Play();
}

void SoundManager::StopTitle() {
  if (!BGMFlg) return;
  if (auto* s = BGM_title.get()) s->Stop();
}

void SoundManager::PlayGame() {
  if (!BGMFlg) return;
  if (auto* s = BGM_game.get(); s && !s->isPlaying()) s->Play();
}

void SoundManager::StopGame() {
  if (!BGMFlg) return;
  if (auto* s = BGM_game.get()) s->Stop();
}

void SoundManager::PauseGameBGM() {
  if (!BGMFlg) return;
  if (auto* s = BGM_game.get()) s->Pause();
}

void SoundManager::UnPauseGameBGM() {
  if (!BGMFlg) return;
  if (auto* s = BGM_game.get()) s->UnPause();
}

void SoundManager::PauseBGM() {
  if (!BGMFlg) return;
  auto* title = BGM_title.get();
  auto* game = BGM_game.get();
  // The title is asked first, so it wins if both play. If neither plays, PauseBGMKbn keeps its
  // last value.
  if (title && title->isPlaying()) {
    title->Pause();
    PauseBGMKbn = 0;
  } else if (game && game->isPlaying()) {
    game->Pause();
    PauseBGMKbn = 1;
  }
}

void SoundManager::UnPauseBGM() {
  if (!BGMFlg) return;
  // Any value other than 1 resumes the title.
  auto* s = PauseBGMKbn == 1 ? BGM_game.get() : BGM_title.get();
  if (s) s->UnPause();
}

void SoundManager::DumpFields(nlohmann::ordered_json& out) const {
  out["BGMFlg"] = BGMFlg;
  out["PauseBGMKbn"] = PauseBGMKbn;
  out["titlePlaying"] = BGM_title && BGM_title->isPlaying();
  out["gamePlaying"] = BGM_game && BGM_game->isPlaying();
}

ENGINE_METHODS(SoundManager, ENGINE_METHOD(SoundManager, PlayTitle), ENGINE_METHOD(SoundManager, StopTitle),
               ENGINE_METHOD(SoundManager, PlayGame), ENGINE_METHOD(SoundManager, StopGame),
               ENGINE_METHOD(SoundManager, PauseGameBGM), ENGINE_METHOD(SoundManager, UnPauseGameBGM),
               ENGINE_METHOD(SoundManager, PauseBGM), ENGINE_METHOD(SoundManager, UnPauseBGM));
