// The state a replay or fast-forward must reproduce, hashed: the run controller's fields, every
// fighter's life and place (millimetres), the soldiers' and the placed blocks' kind, place and life,
// and the save record (its counters, rewards and lists; not the shop's wall-clock moments). The
// golden run pins this hash.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace battlecontent {

// The summary as text, from a state dump (the `dump all` form) and the save record (`dump save`).
std::string RunStateSummary(const nlohmann::ordered_json& world, const nlohmann::ordered_json& save);
// FNV-1a of the summary, as 16 hexadecimal digits.
std::string RunStateHash(const nlohmann::ordered_json& world, const nlohmann::ordered_json& save);
std::string WorldStateHash(engine::World& world);

}  // namespace battlecontent
