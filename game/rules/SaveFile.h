// The save file "SaveData" in the data folder and its backup "SaveData.bak". Writing replaces the
// file atomically after keeping the previous good file as the backup; reading falls back to the
// backup and never leaves an unreadable file where the next save would overwrite it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Paths.h"
#include "game/rules/SaveJson.h"
#include "game/rules/SaveLoadReport.h"

class SaveFile {
 public:
  static constexpr const char* kFileName = "SaveData";
  static constexpr const char* kBackupFileName = "SaveData.bak";
  // The preference telling how the file is stored: 0 or absent = plain JSON, otherwise encrypted.
  static constexpr const char* kClipPreference = "ALREADY_CLIP";
  static constexpr int CLIP_FLG = 1;
  // No record comes near this size: a larger file is damaged.
  static constexpr std::size_t kSizeLimit = engine::platform::kDataFileLimit;

  static std::filesystem::path Path();
  static std::filesystem::path BackupPath();

  struct ReadResult {
    std::optional<SaveJson> record;  // nothing: start with a new record
    SaveLoadReport report;
  };
  // Reads the save file, else the backup. An unreadable save file (not a regular file, larger than
  // kSizeLimit, or not a record) is renamed aside first; one that cannot be is left where it is.
  static ReadResult Read();
  // Encrypts and writes the JSON text, then marks the preference as encrypted. False when it could
  // not be written (the last good file stays), or while an unreadable file that could not be set
  // aside is in its place.
  static bool Write(std::string_view jsonText);

  // Moves an unreadable file of the data folder to a name of its own beside it (or copies it
  // there); returns that name, or nothing when neither could be done.
  static std::optional<std::string> SetAside(const std::filesystem::path& file);

  // The record object in a file's text: read as the preference says (`encrypted`), and if that
  // fails the other way (a save interrupted between the file and the preference).
  static std::optional<SaveJson> Decode(std::string_view fileText, bool encrypted);
};
