// One run of the game on the backend the options name: the World, its script, autoplay,
// recording or replay, and the frame loop until something ends it. Returns the exit code.
#pragma once

#include "app/Options.h"

namespace engine::automation::replay {
class Player;
}

int Run(const Options& o, const engine::automation::replay::Player* player);
