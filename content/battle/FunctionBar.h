// The function button bar of the battle screen, along the bottom edge between the two thumbs:
// attack mode, block, step, sword soldier and archer, each with its cost; keys 1, 2, 3, 5 and 6 on
// the desktop (button n is key n + 1). It also gives the attack button its placing picture.
#pragma once

namespace engine {
class World;
class Transform;
}  // namespace engine
class GameManager;

namespace battlecontent {

// Builds "FunctionBtnList" under `parent` (the safe area of the battle canvas).
void BuildFunctionBar(engine::World& w, engine::Transform* parent, GameManager& gm);

}  // namespace battlecontent
