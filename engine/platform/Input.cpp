#include "engine/platform/Input.h"

namespace engine::platform {

InputQueue& InputQueue::Get() {
  static InputQueue q;
  return q;
}

}  // namespace engine::platform
