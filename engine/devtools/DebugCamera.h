// A camera 2 units ahead of the hero (the object tagged "Player") looking back at it, drawn over
// every other camera while it is on. The game's own cameras are never touched: they go on moving
// and stay the main camera for touches, gauges and floating numbers.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::render {
class Camera;
}

namespace engine::devtools {

struct CameraPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Where the debug camera stands for `hero`: `kDistance` ahead of it along its facing on the
// ground, at the height of its middle, looking back at it.
CameraPose DebugCameraPoseFor(const GameObject& hero);

class DebugCamera : public Subsystem {
 public:
  static constexpr float kDistance = 2.0f;
  static constexpr int kDepth = 1000;  // above every game camera
  // Wide enough to hold a hero of 2.5 units from head to feet at kDistance.
  static constexpr float kFieldOfView = 70.0f;
  static constexpr const char* kObjectName = "DebugCamera";

  explicit DebugCamera(World& world) : world_(world) {}
  // Switches the view to the debug camera, or back to the game's cameras.
  void Toggle();
  bool active() const { return camera_.get() != nullptr; }
  render::Camera* camera() const { return camera_.get(); }
  // Follows the hero after every behaviour has moved this frame.
  void Run(Phase phase, float dt) override;

 private:
  void Follow();

  World& world_;
  Ref<render::Camera> camera_;
};

}  // namespace engine::devtools
