// Game controllers through SDL's game controller API, plugged in and out while the game runs:
// their buttons and sticks become PadEvents on the input queue (engine/ui turns them into play).
#pragma once

union SDL_Event;

namespace engine::platform {

// Opens a controller that was plugged in, closes one that was pulled out, and queues the buttons
// and sticks of open ones. True when the event was a controller's (and so is taken).
bool HandleGamepadEvent(const SDL_Event& event);
// Controllers open now.
int OpenGamepadCount();
// Closes every open controller (before SDL stops).
void CloseGamepads();

}  // namespace engine::platform
