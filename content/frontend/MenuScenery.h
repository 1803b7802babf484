// The menu's living scene: a hero idling beside the egg and clouds in the sky, shown only while
// the menu is up.
#pragma once

namespace engine {
class World;
}
class MenuUIController;

namespace frontcontent {

void BuildMenuScenery(engine::World& w, MenuUIController& menu);

}  // namespace frontcontent
