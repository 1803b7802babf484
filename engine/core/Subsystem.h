// Engine services that take part in the frame loop (physics, navigation, animation, tweens, UI).
#pragma once

namespace engine {

class GameObject;

enum class Phase {
  Input,               // start of the frame: platform input reaches UI and sticks
  FixedBeforePhysics,  // navigation agents move their objects
  FixedPhysics,        // the physics step
  FixedAfterPhysics,   // contact and trigger events
  Animate,             // animators: state relays, clip events
  Tween,               // tweens
  AfterLateUpdate,     // layout, cameras: the last word before drawing
};

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void Run(Phase phase, float dt) {}
  // An object is about to be removed for good (end of frame, or scene unload).
  virtual void OnObjectRemoved(GameObject& object) {}
};

}  // namespace engine
