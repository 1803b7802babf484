// The dialogs of the services the menu and the battle screen open: the crystal shop and the
// review reminder, in the menu's look.
#pragma once

namespace engine {
class World;
}
class GameManager;
class MenuUIController;

namespace frontcontent {

void BuildServiceDialogs(engine::World& w, GameManager* gm, MenuUIController* menu);

}  // namespace frontcontent
