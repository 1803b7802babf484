// The fast-forward button of the battle screen (under the materials at the top right) and the
// next day's preview on the information box.
#pragma once

namespace engine {
class World;
class Transform;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace battlecontent {

// Builds "FastForward" with its "FastForwardBtn" (F presses it) under `hud`; returns the button.
engine::ui::Button* BuildFastForwardButton(engine::World& w, engine::Transform* hud);
// Puts the next day's preview on the information box `infoBox`.
void AddNextDayPreview(engine::GameObject* infoBox);

}  // namespace battlecontent
