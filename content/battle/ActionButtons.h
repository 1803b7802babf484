// The battle screen's action buttons at the bottom right, within reach of the right thumb: a big
// attack button with a sword, the jump button to its left and the shield (guard) button above it.
// They sit over the camera stick's half of the screen and take the touches that land on them.
#pragma once

namespace engine {
class World;
class Transform;
}  // namespace engine
class GameManager;

namespace battlecontent {

// Builds "AtkBtn", "JumpBtn" and "ShieldBtn" under `parent` (the safe area of the battle canvas)
// and hands their presses to `gm`. Keys: J or Enter attacks, Space jumps, K holds the shield.
void BuildActionButtons(engine::World& w, engine::Transform* parent, GameManager& gm);

}  // namespace battlecontent
