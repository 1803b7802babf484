// The state a replay or fast-forward must reproduce, hashed: the run controller's fields, every
// fighter's life and place (millimetres), the egg's life. The golden run pins this hash.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace battlecontent {

// The summary as text, from a state dump (the `dump all` form).
std::string RunStateSummary(const nlohmann::ordered_json& dump);
// FNV-1a of the summary, as 16 hexadecimal digits.
std::string RunStateHash(const nlohmann::ordered_json& dump);
std::string WorldStateHash(engine::World& world);

}  // namespace battlecontent
