// Platform input as the runner delivers it each frame: pointers (touches, and the mouse as a
// touch) in screen pixels with the origin at the top left, and keys by SDL key name in lower case
// ("w", "space", "escape", "left", "1"). The UI module consumes it in the Input phase.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::platform {

struct PointerEvent {
  enum class Type { Down, Move, Up } type;
  int64_t id;  // finger id; the mouse is id -1, the right mouse button -2
  Vec2 position;
};

struct KeyEvent {
  bool down;
  std::string key;
};

// A game controller's button or stick, numbered as SDL's game controller API numbers them.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  Up,
  Down,
  Left,
  Right
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
struct PadEvent {
  enum class Type { ButtonDown, ButtonUp, Axis, Removed } type;
  int control = 0;     // a PadButton or PadAxis
  float value = 0.0f;  // an axis from -1 to 1 (y grows downwards, as SDL gives it)
};

// The name the runner delivers for the key named `key` in any case ("F12", "Escape", "AC Back"
// give "f12", "escape", "ac back"), empty when no key has that name.
std::string KeyName(std::string_view key);

class InputQueue {
 public:
  static InputQueue& Get();
  void Push(const PointerEvent& e) { pointers_.push_back(e); }
  void Push(const KeyEvent& e) { keys_.push_back(e); }
  void Push(const PadEvent& e) { pads_.push_back(e); }
  // What is queued, without taking it (a replay records it).
  const std::vector<PointerEvent>& pointers() const { return pointers_; }
  const std::vector<KeyEvent>& keys() const { return keys_; }
  const std::vector<PadEvent>& pads() const { return pads_; }
  // Takes everything queued since the last call.
  std::vector<PointerEvent> TakePointers() { return std::exchange(pointers_, {}); }
  std::vector<KeyEvent> TakeKeys() { return std::exchange(keys_, {}); }
  std::vector<PadEvent> TakePads() { return std::exchange(pads_, {}); }
  void Clear() {
    pointers_.clear();
    keys_.clear();
    pads_.clear();
  }

 private:
  std::vector<PointerEvent> pointers_;
  std::vector<KeyEvent> keys_;
  std::vector<PadEvent> pads_;
};

}  // namespace engine::platform
