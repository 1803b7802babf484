// What the run tells the screens that show it, so that none of them watches the run's state every
// frame: a day's wave began, a day's last enemy fell, the run's state moved, the run ended.
#pragma once

#include "engine/core/Signal.h"

// How a run ended: the save record holds no run in progress after any of them.
enum class RunEnd {
  GameOver,   // the egg broke
  Clear,      // the last day was cleared
  GivenUp,    // the player gave up from the pause menu
  Abandoned,  // the player left from the hero's death screen
  Declined,   // the player chose not to take a saved run up again
};

struct RunEvents {
  engine::Signal<int> dayStarted;         // the day (1 to 10) whose wave begins
  engine::Signal<int> dayCleared;         // the day whose last enemy fell
  engine::Signal<int, int> stateChanged;  // the state before and after
  engine::Signal<RunEnd> runEnded;
};
