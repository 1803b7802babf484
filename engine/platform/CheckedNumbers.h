// Numbers that came from a file (a save, the preferences, game data) or were computed from one,
// turned into the game's int and float without undefined behaviour: every such conversion goes
// through here.
#pragma once

#include <cstdint>
#include <optional>

namespace engine::platform {

// The fraction dropped, then held within the range of int; not-a-number gives `ifNotANumber`.
int CheckedInt(double value, int ifNotANumber = 0);
int CheckedInt(std::int64_t value);
int CheckedInt(std::uint64_t value);
// The value as a float, or nothing when it is not finite or lies outside the range of float.
std::optional<float> CheckedFloat(double value);

}  // namespace engine::platform
