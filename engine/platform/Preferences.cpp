/*
 * Keeps the preferences as one JSON object in memory. The first Instance() reads prefs.json from
 * the data folder, so that folder has to be set before it; the setters then change memory alone,
 * and Save() writes the whole object back. A file that is absent, unreadable or not a JSON object
 * leaves the store empty, and the getters answer with their callers' defaults.
 */
#include "engine/platform/Preferences.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/CheckedNumbers.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Paths.h"

namespace engine::platform {

namespace {
std::unique_ptr<Preferences>& Slot() {
  static std::unique_ptr<Preferences> p;
  return p;
}
// Worked out anew on each call, so Save() writes to the data folder of that moment, even if the
// store was read from another.
std::filesystem::path PrefsPath() { return DataDir() / "prefs.json"; }
}  // namespace

Preferences& Preferences::Instance() {
  if (!Slot()) Slot().reset(new Preferences());
  return *Slot();
}

// Drops unsaved changes and destroys the store, so a reference from an earlier Instance() must not
// be used afterwards.
void Preferences::Reload() { Slot().reset(); }

Preferences::Preferences() {
  std::string text;
  std::error_code ec;
  if (!std::filesystem::exists(PrefsPath(), ec)) return;
  if (!ReadFile(PrefsPath(), text, kDataFileLimit)) {
    LogWarning(LogCategory::Save, "preferences file cannot be read; starting with defaults");
    return;
  }
  // In {"a":1e999,"b":2} only a is lost: it becomes null, so GetInt gives its default while HasKey
  // still answers true.
  auto parsed = ParseJsonLeniently<nlohmann::json>(text);
  if (parsed.is_object())
    values_ = std::move(parsed);
  else
    LogWarning(LogCategory::Save, "preferences file is unreadable; starting with defaults");
}

// Values of the file are held within the range of the type asked for; one that cannot be (not a
// number, a float beyond float range) gives the default.
int Preferences::GetInt(std::string_view key, int d) const {
  auto it = values_.find(key);
  if (it == values_.end()) return d;
  // Tested before is_number_integer(), which is also true for unsigned values: 2^63 read as
  // int64_t would turn negative.
  if (it->is_number_unsigned()) return CheckedInt(it->get<std::uint64_t>());
  if (it->is_number_integer()) return CheckedInt(it->get<std::int64_t>());
  if (it->is_number_float()) return CheckedInt(it->get<double>(), d);
  return d;
}
float Preferences::GetFloat(std::string_view key, float d) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? CheckedFloat(it->get<double>()).value_or(d) : d;
}
std::string Preferences::GetString(std::string_view key, std::string_view d) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(d);
}
bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }
void Preferences::SetInt(std::string_view key, int v) { values_[std::string(key)] = v; }
void Preferences::SetFloat(std::string_view key, float v) { values_[std::string(key)] = v; }
void Preferences::SetString(std::string_view key, std::string_view v) { values_[std::string(key)] = std::string(v); }
void Preferences::DeleteKey(std::string_view key) { values_.erase(std::string(key)); }
void Preferences::DeleteAll() { values_ = nlohmann::json::object(); }

bool Preferences::Save() {
  if (WriteFileAtomically(PrefsPath(), values_.dump())) return true;
  LogError(LogCategory::Save, "preferences could not be written to {}", PrefsPath().string());
  return false;
}

}  // namespace engine::platform
