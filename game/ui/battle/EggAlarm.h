// Warns that the egg is under attack where the player cannot see it: while the egg loses life off
// the screen, the egg's life bar flashes and an arrow at the screen's edge points towards the egg.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
struct UiRect;
}  // namespace engine::ui
class GameManager;

class EggAlarm : public engine::Behaviour {
 public:
  // Seconds the warning lasts after the last loss.
  static constexpr float kAlarmSeconds = 2.5f;
  // Flashes of the life bar per second.
  static constexpr float kFlashRate = 4.0f;
  // Distance of the arrow's centre from the screen's edge, pixels of the screen.
  static constexpr float kEdgeMargin = 70.0f;

  engine::Ref<GameManager> E_GM;
  // The life bar that flashes, and the arrow (its picture points up, towards -y of the screen).
  engine::Ref<engine::ui::Image> LifeBar;
  engine::Ref<engine::GameObject> Arrow;
  // Pictures of the arrow turned by equal steps clockwise from pointing up.
  std::vector<int> ArrowSprites;
  // Widgets the arrow must not cover (the buttons along the screen's edges).
  std::vector<engine::Ref<engine::ui::RectTransform>> KeepOff;

  void Start() override;
  void Update() override;
  bool alarming() const { return left_ > 0.0f; }
  void DumpFields(nlohmann::ordered_json& out) const override;

  // Where the arrow stands on a screen of `size` pixels for an egg seen at `eggOnScreen` (pixels,
  // z its distance ahead of the camera), and its turn in degrees (0 = pointing up, clockwise);
  // false when the egg is on the screen.
  static bool EdgePlacement(engine::Vec3 eggOnScreen, engine::Vec2 size, float margin, engine::Vec2& pos,
                            float& degrees);
  // `pos` moved the least way (up, down, left or right, staying on a screen of `size`) so that an
  // arrow of `half` its width there covers none of `rects` (screen pixels, y down).
  static engine::Vec2 AvoidRects(engine::Vec2 pos, float half, const std::vector<engine::ui::UiRect>& rects,
                                 engine::Vec2 size);

 private:
  void ShowArrow(bool show);
  int lastLife_ = -1;
  float left_ = 0.0f;
  float clock_ = 0.0f;
  engine::Vec4 barColour_{1.0f};
};
