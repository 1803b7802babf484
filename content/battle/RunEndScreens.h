// The battle's screens for the end and the rewards of a run: the hero-death and game-end screens,
// the clear screen, the pause menu with its button, the treasure and weapon-get dialogs, the bonus
// chest's offer and reward, the material exchange, the rewarded-video gateway with its backdrop and
// the desktop's local video, and the battle-screen buttons that lead to them.
#pragma once

namespace engine {
class World;
}
class GameManager;

namespace battlecontent {

// Builds the screens and hands them to `gm`; the battle screen (BuildBattleHud) comes first.
void BuildRunEndScreens(engine::World& w, GameManager& gm);

}  // namespace battlecontent
