// The front of the battle scene: the title with its set piece (the egg, the hero, a gate and its
// enemies), the main menu and the level select, their lights, and the cover of a locked level.
#pragma once

namespace engine {
class World;
}

namespace frontcontent {

// Builds the title, the menu and the level select. Call once the battle scene's own objects exist:
// it takes the camera, the run controller, the dialogs and the battle light from them.
void BuildFrontDoor(engine::World& w);

}  // namespace frontcontent
