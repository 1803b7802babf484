// A game controller in play: in a scene with the on-screen sticks the left stick moves, the right
// stick turns the camera, A attacks (and places in placement mode), B jumps, the right shoulder
// holds the shield, the left shoulder fast-forwards, the d-pad's left and right choose the function
// button and Start pauses, each through the key the keyboard uses. Where buttons sit above the
// sticks' screen (a menu, a dialog) the d-pad moves a visible focus between them and A presses the
// one in focus, as a finger would.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class World;
}

namespace engine::ui {

class Selectable;
class UiSystem;

class GamepadInput : public Subsystem {
 public:
  static constexpr float kDeadZone = 0.2f;
  static constexpr int kFunctionButtons = 6;
  // The finger id of a press by the A button.
  static constexpr long long kPadPointer = -3000;
  // Keys the controller's buttons stand for in play.
  static constexpr const char* kAttackKey = "j";
  static constexpr const char* kJumpKey = "space";
  static constexpr const char* kShieldKey = "k";
  static constexpr const char* kPauseKey = "escape";
  static constexpr const char* kSpeedKey = "f";

  explicit GamepadInput(World& world) : world_(world) {}
  // At the start of the UI's input phase: turns the frame's controller events into keys, stick
  // directions and menu focus.
  void Translate(UiSystem& ui);
  // After the UI's draw list is built: the focus frame.
  void Run(Phase phase, float dt) override;

  // A controller has spoken since the world began: from then on every frame's translation reads
  // the UI's layout.
  bool heard() const { return heard_; }
  // Buttons above the sticks take the controller (or there are no sticks).
  bool menuMode() const { return menuMode_; }
  Selectable* focused() const;
  // The function button the d-pad chose last (0 to 5).
  int functionNo() const { return functionNo_; }
  // What the d-pad could move the focus to now, best first for an empty focus.
  std::vector<Selectable*> FocusCandidates(UiSystem& ui) const;

 private:
  void Button(UiSystem& ui, int button, bool down);
  void Key(const std::string& key, bool down);
  void MoveFocus(UiSystem& ui, Vec2 direction);
  void ReleaseAll();

  World& world_;
  Vec2 left_{0.0f}, right_{0.0f};
  std::set<std::string> keysHeld_;
  std::vector<std::pair<int, std::string>> buttonKeys_;  // a held button and the key it holds
  Ref<Selectable> focus_;
  bool pressing_ = false;  // A holds a finger on the focused widget
  Vec2 pressPoint_{0.0f};
  bool menuMode_ = false;
  bool used_ = false;   // the controller has been used since the last touch
  bool heard_ = false;  // a controller event has come since the world began
  int functionNo_ = -1;
};

}  // namespace engine::ui
