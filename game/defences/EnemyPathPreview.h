// While the player is placing, a thin line on the ground per open gate shows the way its enemies
// would walk to the egg if the preview were placed where it stands; a gate whose way would be
// closed shows its line in red. Nothing is drawn in attack mode.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::render {
class LineRenderer;
}
class GameManager;

class EnemyPathPreview : public engine::Behaviour {
 public:
  static constexpr float kInterval = 0.1f;
  static constexpr float kLift = 0.15f;
  static constexpr engine::Vec4 kOpenColour{1.0f, 0.92f, 0.35f, 0.9f};
  static constexpr engine::Vec4 kClosedColour{1.0f, 0.12f, 0.1f, 0.95f};

  engine::Ref<GameManager> E_GM;
  std::vector<engine::Ref<engine::render::LineRenderer>> lines;  // one per gate
  std::vector<float> pathLength;                                 // of each gate's last path
  std::vector<bool> pathClosed;
  float delta = 0;
  int queries = 0;  // path queries made so far

  void Start() override;
  void Update() override;
  // Queries and draws every open gate's path now.
  void Refresh();
  void Hide();
  void DumpFields(nlohmann::ordered_json& out) const override;
};
