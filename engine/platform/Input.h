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

// Whether `key` names a key of the keyboard as the runner delivers it (any case).
bool IsKeyName(std::string_view key);

class InputQueue {
 public:
  static InputQueue& Get();
  void Push(const PointerEvent& e) { pointers_.push_back(e); }
  void Push(const KeyEvent& e) { keys_.push_back(e); }
  // Takes everything queued since the last call.
  std::vector<PointerEvent> TakePointers() { return std::exchange(pointers_, {}); }
  std::vector<KeyEvent> TakeKeys() { return std::exchange(keys_, {}); }
  void Clear() {
    pointers_.clear();
    keys_.clear();
  }

 private:
  std::vector<PointerEvent> pointers_;
  std::vector<KeyEvent> keys_;
};

}  // namespace engine::platform
