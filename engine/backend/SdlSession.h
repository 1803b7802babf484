// Inside the backends: SDL and the audio device started for one run and closed at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/Audio.h"

namespace engine::backend::detail {

class SdlSession {
 public:
  ~SdlSession();
  // `videoDriver` and `audioDriver` are taken unless the environment names others; null leaves
  // SDL to choose. `sdlFlags` are SDL_Init's; false with `error` set when SDL does not start.
  bool Start(const char* videoDriver, const char* audioDriver, uint32_t sdlFlags, bool gamepads, audio::Backend audio,
             std::string& error);
  // See Backend::SetBackgroundHandler.
  void SetBackgroundHandler(std::function<void()> handler) { background_ = std::move(handler); }
  void OnWillEnterBackground();

 private:
  bool started_ = false;
  bool pads_ = false;
  bool audio_ = false;
  bool watching_ = false;
  std::function<void()> background_;
};

}  // namespace engine::backend::detail
