// The five panels of the training scene behind the hub's tabs (equipment, enhancement, heroes,
// treasures, fusion), each a canvas of its own with its dialogs, handed to the hub.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class World;
}
class IkuseiManager;

namespace trainingcontent {

// Where the panels stand (reference units, inside the safe area): right of the preview hero.
inline constexpr engine::Vec2 kPanelPos{460.0f, 104.0f};
inline constexpr engine::Vec2 kPanelSize{800.0f, 600.0f};
inline constexpr int kPanelSort = 20;

void BuildSobiPanel(engine::World& w, IkuseiManager& hub);
void BuildKyokaPanel(engine::World& w, IkuseiManager& hub);
void BuildHeroPanel(engine::World& w, IkuseiManager& hub);
void BuildHihouPanel(engine::World& w, IkuseiManager& hub);
void BuildYugoPanel(engine::World& w, IkuseiManager& hub);

}  // namespace trainingcontent
