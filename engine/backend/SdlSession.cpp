#include "engine/backend/SdlSession.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/Gamepad.h"

namespace engine::backend::detail {

namespace {
// Called by SDL as the event is sent: on a phone from the system's thread, before the app is
// frozen, and maybe never again after it (the poll loop would be too late).
int WatchEvents(void* session, SDL_Event* e) {
  if (e->type == SDL_APP_WILLENTERBACKGROUND) static_cast<SdlSession*>(session)->OnWillEnterBackground();
  return 0;
}
}  // namespace

void SdlSession::OnWillEnterBackground() {
  if (background_) background_();
}

SdlSession::~SdlSession() {
  if (watching_) SDL_DelEventWatch(WatchEvents, this);
  if (audio_) audio::Shutdown();
  if (pads_) platform::CloseGamepads();
  if (started_) SDL_Quit();
}

bool SdlSession::Start(const char* videoDriver, const char* audioDriver, uint32_t sdlFlags, bool gamepads,
                       audio::Backend audio, std::string& error) {
  if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 0);
  if (audioDriver) setenv("SDL_AUDIODRIVER", audioDriver, 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The game is laid out for a landscape phone; the desktop ignores the hint.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_Init(sdlFlags) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  SDL_AddEventWatch(WatchEvents, this);
  watching_ = true;
  // Game controllers are plugged in and out at any time.
  pads_ = gamepads && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Without a device sounds play silently and are still logged.
  audio::Init(audio);
  audio_ = true;
  return true;
}

}  // namespace engine::backend::detail
