// The battle's feedback overlays: the banner of a cleared day, the warning that the egg is under
// attack off the screen (the life bar's flash and an arrow at the edge), and the hint of the first
// battle.
#pragma once

namespace engine {
class World;
}
class GameManager;

namespace battlecontent {

void BuildBattleFeedback(engine::World& w, GameManager& gm);

}  // namespace battlecontent
