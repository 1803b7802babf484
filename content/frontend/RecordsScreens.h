// The menu's ranking and archive screens.
#pragma once

namespace engine {
class World;
}
class MenuUIController;

namespace frontcontent {

void BuildRecordsScreens(engine::World& w, MenuUIController& menu);

}  // namespace frontcontent
