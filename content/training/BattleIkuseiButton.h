// The training button of the battle screen, with its notice mark for newly found equipment.
#pragma once

namespace engine {
class World;
class Transform;
}  // namespace engine
class GameManager;

namespace trainingcontent {

// Builds the button under `hud` (the battle screen's safe area) and hands its mark to `gm`.
void BuildIkuseiButton(engine::World& w, engine::Transform* hud, GameManager& gm);

}  // namespace trainingcontent
