/*
 * Turns a byte offset into a line number by counting the newlines before it; offsets past the end
 * count the whole text.
 */
#include "engine/platform/JsonRead.h"

#include <algorithm>

namespace engine::platform {

int LineAt(std::string_view text, std::size_t offset) {
  const std::size_t upTo = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
}

}  // namespace engine::platform
