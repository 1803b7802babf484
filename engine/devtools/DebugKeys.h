// The one place to hang a debug action on a key. Actions run only when the game was started with
// --debug, once per key press, at the start of the frame (before the behaviours' updates). Hang
// one from any source file of any layer:
//
//   ENGINE_DEBUG_KEY("f5", "fill the material counters", [](engine::World& world) { ... });
//
// Keys are SDL key names in lower case ("f5", "k", "page up"). A key is hung once: hanging a key
// that is taken (F3 and F12 belong to the stats overlay and the screen captures) throws, so a
// clash shows at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::devtools {

using DebugAction = std::function<void(World&)>;

struct DebugKey {
  std::string key;
  std::string description;
  DebugAction action;
};

class DebugKeys {
 public:
  static DebugKeys& Get();
  // Throws std::invalid_argument naming the key when it is empty or taken.
  bool Hang(std::string key, std::string description, DebugAction action);
  // False when nothing hung on the key.
  bool Remove(std::string_view key);
  const DebugKey* Find(std::string_view key) const;
  const std::vector<DebugKey>& all() const { return keys_; }

 private:
  std::vector<DebugKey> keys_;
};

}  // namespace engine::devtools

#define ENGINE_DEBUG_KEY_CONCAT_INNER(a, b) a##b
#define ENGINE_DEBUG_KEY_CONCAT(a, b) ENGINE_DEBUG_KEY_CONCAT_INNER(a, b)
#define ENGINE_DEBUG_KEY(Key, Description, Action)                                  \
  [[maybe_unused]] static const bool ENGINE_DEBUG_KEY_CONCAT(kDebugKey, __LINE__) = \
      ::engine::devtools::DebugKeys::Get().Hang(Key, Description, Action)
