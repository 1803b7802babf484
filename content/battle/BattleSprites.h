// Pictures of the battle screen made in code: the egg-life icon of each difficulty level
// ("eggLife0".."eggLife5"), an egg whose jewels wear the level's colour.
#pragma once

#include "engine/core/Math.h"

namespace battlecontent {

// The jewel colour of difficulty level `index` 0..5 (the egg's jewels in the scene use it too).
engine::Vec4 LevelColour(int index);
// Registers the six egg-life icons once.
void RegisterEggLifeSprites();

}  // namespace battlecontent
