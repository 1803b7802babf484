// Inside the backends: SDL's events as engine input, shared by every backend that runs on SDL.
#pragma once

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace engine::backend::detail {

// Polls every pending event. `window` (null when headless) gives the drawable size, which is the
// screen's; `live` false passes no input on.
Pumped PumpSdlEvents(SDL_Window* window, bool live);

}  // namespace engine::backend::detail
