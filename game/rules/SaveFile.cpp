#include "game/rules/SaveFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/rules/StringEncryptor.h"

namespace fs = std::filesystem;

namespace {

// The file now named "SaveData" was read or written by this process, so it may become the backup.
bool g_mainIsGood = false;
// An unreadable save file (or backup) could not be kept under a name of its own: it stays where
// it is, and no save replaces it until it can be kept.
bool g_mainUnkept = false;
bool g_backupUnkept = false;

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec)) && !ec;
}

std::optional<SaveJson> ParseObject(std::string_view text) {
  SaveJson j = engine::platform::ParseJsonLeniently<SaveJson>(text);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

bool ReadSaveFile(const fs::path& p, std::string& text) {
  return engine::platform::ReadFile(p, text, SaveFile::kSizeLimit);
}

// Moves an unreadable save file to a name of its own, or else copies it there; returns that name,
// or nothing if neither could be done.
std::optional<std::string> SetAsideFile(const fs::path& file) {
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stem = fmt::format("{}.unreadable-{:%Y%m%dT%H%M%SZ}", file.filename().string(), now);
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? stem : fmt::format("{}-{}", stem, n);
    const fs::path target = file.parent_path() / name;
    if (Exists(target)) continue;
    if (engine::platform::RenameFile(file, target)) return name;
    std::string bytes;
    if (ReadSaveFile(file, bytes) && engine::platform::WriteFileAtomically(target, bytes)) return name;
    return std::nullopt;
  }
  return std::nullopt;
}

// Sets an unreadable file aside, telling the log; false if it had to stay where it is.
bool KeepAside(const fs::path& file, const char* what, std::string* keptAs = nullptr, bool tellFailure = true) {
  if (auto name = SetAsideFile(file)) {
    engine::LogWarning(engine::LogCategory::Save, "the {} could not be read; kept as \"{}\"", what, *name);
    if (keptAs) *keptAs = *name;
    return true;
  }
  if (tellFailure)
    engine::LogError(engine::LogCategory::Save,
                     "the {} could not be read, and could not be kept under another name either: it stays as it is "
                     "and is not overwritten",
                     what);
  return false;
}

void RefreshBackup(const fs::path& main, const fs::path& backup) {
  using engine::platform::LinkFile;
  using engine::platform::RenameFile;
  const fs::path tmp = backup.string() + ".tmp";
  std::error_code ec;
  fs::remove(tmp, ec);
  // A second name for the file on disk: no copy, and its bytes already reached the disk.
  if (LinkFile(main, tmp)) {
    if (RenameFile(tmp, backup)) return;
    fs::remove(tmp, ec);
  }
  std::string bytes;
  if (!ReadSaveFile(main, bytes) || !engine::platform::WriteFileAtomically(backup, bytes))
    engine::LogWarning(engine::LogCategory::Save, "the save backup could not be refreshed");
}

}  // namespace

std::optional<std::string> SaveFile::SetAside(const fs::path& file) { return SetAsideFile(file); }

fs::path SaveFile::Path() { return engine::platform::DataDir() / kFileName; }
fs::path SaveFile::BackupPath() { return engine::platform::DataDir() / kBackupFileName; }

std::optional<SaveJson> SaveFile::Decode(std::string_view fileText, bool encrypted) {
  auto decrypted = [&]() -> std::optional<SaveJson> {
    auto plain = StringEncryptor::TryDecrypt(fileText);
    return plain ? ParseObject(*plain) : std::nullopt;
  };
  if (encrypted) {
    if (auto j = decrypted()) return j;
    return ParseObject(fileText);
  }
  if (auto j = ParseObject(fileText)) return j;
  return decrypted();
}

SaveFile::ReadResult SaveFile::Read() {
  const bool encrypted = engine::platform::Preferences::Instance().GetInt(kClipPreference, 0) != 0;
  const fs::path main = Path();
  const fs::path backup = BackupPath();
  ReadResult r;
  g_mainIsGood = false;
  g_mainUnkept = false;
  g_backupUnkept = false;
  bool mainWasBad = false;
  if (Exists(main)) {
    std::string text;
    if (ReadSaveFile(main, text))
      if (auto j = Decode(text, encrypted)) {
        r.record = std::move(j);
        r.report.status = SaveLoadStatus::Loaded;
        g_mainIsGood = true;
        return r;
      }
    mainWasBad = true;
    g_mainUnkept = !KeepAside(main, "save file", &r.report.setAsideFile);
    r.report.setAsideFailed = g_mainUnkept;
  }
  if (Exists(backup)) {
    std::string text;
    if (ReadSaveFile(backup, text))
      if (auto j = Decode(text, encrypted)) {
        r.record = std::move(j);
        r.report.status = SaveLoadStatus::RestoredFromBackup;
        engine::LogWarning(engine::LogCategory::Save, "the save was restored from its backup");
        return r;
      }
    // Kept aside too: the next saves would replace it with the new record.
    std::string name;
    g_backupUnkept = !KeepAside(backup, "save backup", &name);
    if (r.report.setAsideFile.empty()) r.report.setAsideFile = name;
    r.report.setAsideFailed = r.report.setAsideFailed || g_backupUnkept;
    mainWasBad = true;
  }
  r.report.status = mainWasBad ? SaveLoadStatus::StartedFresh : SaveLoadStatus::NewRecord;
  return r;
}

bool SaveFile::Write(std::string_view jsonText) {
  const fs::path main = Path();
  const fs::path backup = BackupPath();
  // A damaged file that could not be kept is tried again at every save, and never overwritten.
  if (g_backupUnkept) g_backupUnkept = !KeepAside(backup, "save backup", nullptr, false);
  if (g_mainUnkept) {
    g_mainUnkept = !KeepAside(main, "save file", nullptr, false);
    if (g_mainUnkept) return false;
  }
  const std::string text = StringEncryptor::Encrypt(jsonText);
  if (g_mainIsGood && !g_backupUnkept && Exists(main)) RefreshBackup(main, backup);
  if (!engine::platform::WriteFileAtomically(main, text)) {
    engine::LogError(engine::LogCategory::Save, "the save file could not be written: {}", std::strerror(errno));
    // The file in place is complete when only the folder's sync failed, so it may be the backup.
    std::string inPlace;
    g_mainIsGood = g_mainIsGood || (ReadSaveFile(main, inPlace) && inPlace == text);
    return false;
  }
  g_mainIsGood = true;
  auto& prefs = engine::platform::Preferences::Instance();
  if (prefs.GetInt(kClipPreference, 0) == 0) {
    prefs.SetInt(kClipPreference, CLIP_FLG);
    prefs.Save();
  }
  return true;
}
