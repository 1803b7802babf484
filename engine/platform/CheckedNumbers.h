// Numbers that came from a file (a save, the preferences, game data) or were computed from one,
// turned into the game's int and float without undefined behaviour: every such conversion goes
// through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::platform {

// The fraction dropped, then held within the range of int; not-a-number gives `ifNotANumber`.
int CheckedInt(double value, int ifNotANumber = 0);
int CheckedInt(std::int64_t value);
int CheckedInt(std::uint64_t value);
// The value as a float, or nothing when it is not finite or lies outside the range of float.
std::optional<float> CheckedFloat(double value);

// A decimal number written in full ("-12", "0.5", ".5", "3e-2"; no sign "+", no blanks, no "inf"
// or "nan") whose value the type holds: nothing when the text is anything else, too large, or so
// small that it would read as zero. The same on every C++ library and in every locale.
std::optional<double> ParseFiniteDouble(std::string_view text);
std::optional<float> ParseFiniteFloat(std::string_view text);

}  // namespace engine::platform
