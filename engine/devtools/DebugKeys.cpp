/*
 * Keeps the process-wide list of debug actions, filled by ENGINE_DEBUG_KEY while statics are
 * initialised and walked by DevTools in debug runs. Hang folds its key to lower case and checks
 * everything before it stores, while Find and Remove compare as given, so their callers pass lower
 * case.
 */
#include "engine/devtools/DebugKeys.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/devtools/DevTools.h"

namespace engine::devtools {

DebugKeys& DebugKeys::Get() {
  // Built on the first call, so a Hang from a static in another source file works whatever order
  // those files initialise in.
  static DebugKeys keys;
  return keys;
}

bool DebugKeys::Hang(std::string key, std::string description, DebugAction action) {
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (key.empty()) throw std::invalid_argument("a debug key needs a key name");
  if (key == kStatsKey || key == kCaptureKey)
    throw std::invalid_argument("key '" + key + "' is not free for a debug action: the developer tools use it");
  if (const DebugKey* taken = Find(key))
    throw std::invalid_argument("key '" + key + "' already does '" + taken->description + "' in debug runs");
  if (!action) throw std::invalid_argument("debug key '" + key + "' has no action");
  keys_.push_back({std::move(key), std::move(description), std::move(action)});
  // Gives the macro's static bool something to be initialised with; failures throw.
  return true;
}

bool DebugKeys::Remove(std::string_view key) {
  const auto it = std::find_if(keys_.begin(), keys_.end(), [&](const DebugKey& k) { return k.key == key; });
  if (it == keys_.end()) return false;
  keys_.erase(it);
  return true;
}

const DebugKey* DebugKeys::Find(std::string_view key) const {
  const auto it = std::find_if(keys_.begin(), keys_.end(), [&](const DebugKey& k) { return k.key == key; });
  return it == keys_.end() ? nullptr : &*it;
}

}  // namespace engine::devtools
