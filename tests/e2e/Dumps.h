// Reading the game's state dumps (`dump ... FILE`) in end-to-end tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace e2e {

using nlohmann::json;

// The dump in a file; nothing when it is missing or only half written.
inline std::optional<json> TryReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// The dump in a file, or null.
inline json ReadJson(const std::filesystem::path& p) { return TryReadJson(p).value_or(json()); }

// The dumped object with this name (the first met, depth first, in a dump of one object or of all),
// or null.
inline const json* FindObject(const json& dump, const std::string& name) {
  std::function<const json*(const json&)> walk = [&](const json& o) -> const json* {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      for (const json& c : o["children"])
        if (const json* hit = walk(c)) return hit;
    return nullptr;
  };
  if (!dump.is_object()) return nullptr;
  if (!dump.contains("objects")) return walk(dump);
  for (const json& o : dump["objects"])
    if (const json* hit = walk(o)) return hit;
  return nullptr;
}

// The fields of `component` on the dumped object `object`, or null.
inline json Fields(const json& dump, const std::string& object, const std::string& component) {
  const json* o = FindObject(dump, object);
  if (!o || !o->contains("components") || !(*o)["components"].contains(component)) return json();
  return (*o)["components"][component];
}

}  // namespace e2e
