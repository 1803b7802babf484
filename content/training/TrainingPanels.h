// The five panels of the training scene behind the hub's tabs (equipment, enhancement, heroes,
// treasures, fusion), each a canvas of its own with its dialogs, handed to the hub.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class World;
}
class IkuseiManager;

namespace trainingcontent {

// Where the panels stand, inside the safe area: at its right edge, beside the preview hero (a
// notch narrows the safe area, not the panels).
inline constexpr engine::Vec2 kPanelAnchor{1.0f, 0.0f};
inline constexpr engine::Vec2 kPanelPos{-20.0f, 104.0f};  // the panel's top right corner
inline constexpr engine::Vec2 kPanelSize{760.0f, 600.0f};
// The centre of a panel's dialog, from kPanelAnchor.
inline constexpr engine::Vec2 kPanelCentre{kPanelPos.x - kPanelSize.x * 0.5f, kPanelPos.y + kPanelSize.y * 0.5f};
// The column at the left of the safe area (the material counter, the fusion slots).
inline constexpr float kLeftColumnWidth = 380.0f;
inline constexpr int kPanelSort = 20;

void BuildSobiPanel(engine::World& w, IkuseiManager& hub);
void BuildKyokaPanel(engine::World& w, IkuseiManager& hub);
void BuildHeroPanel(engine::World& w, IkuseiManager& hub);
void BuildHihouPanel(engine::World& w, IkuseiManager& hub);
void BuildYugoPanel(engine::World& w, IkuseiManager& hub);

}  // namespace trainingcontent
