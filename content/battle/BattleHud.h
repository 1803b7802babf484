// The battle screen's canvases, laid out for a phone held sideways (1280 x 720 reference, inside
// the safe area): day and clock at the top left, the materials at the top right, the egg's life,
// the countdown with its skip button, the information box, and the alert and confirmation dialogs.
#pragma once

namespace engine {
class World;
}
class GameManager;

namespace battlecontent {

// Builds the canvases and hands their labels, pictures and widgets to `gm`.
void BuildBattleHud(engine::World& w, GameManager& gm);

}  // namespace battlecontent
