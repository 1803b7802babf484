// The key-value preference store (ints, floats, strings), kept in one JSON file in the data folder
// and written atomically by Save().
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::platform {

class Preferences {
 public:
  // The store of the current data folder; it is read on first use.
  static Preferences& Instance();
  // Forgets what is in memory so that the next Instance() reads the file again (tests, restarts).
  static void Reload();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the store to disk; false if it could not be written (the old file stays).
  bool Save();

 private:
  Preferences();
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine::platform
