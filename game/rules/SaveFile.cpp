#include "game/rules/SaveFile.h"

#include <chrono>
#include <system_error>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/rules/StringEncryptor.h"

namespace fs = std::filesystem;

namespace {

// The file now named "SaveData" was read or written by this process, so it may become the backup.
bool g_mainIsGood = false;

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

std::optional<SaveJson> ParseObject(std::string_view text) {
  SaveJson j = SaveJson::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

// Moves an unreadable save file to a name of its own; returns that name, or empty if it could not.
std::string SetAside(const fs::path& file, const std::string& bytes) {
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stem = fmt::format("{}.unreadable-{:%Y%m%dT%H%M%SZ}", file.filename().string(), now);
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? stem : fmt::format("{}-{}", stem, n);
    const fs::path target = file.parent_path() / name;
    if (Exists(target)) continue;
    std::error_code ec;
    fs::rename(file, target, ec);
    if (!ec) return name;
    // Renaming failed: keep a copy at least, so that the bytes survive the next save.
    if (engine::platform::WriteFileAtomically(target, bytes)) return name;
    return {};
  }
  return {};
}

void RefreshBackup(const fs::path& main, const fs::path& backup) {
  const fs::path tmp = backup.string() + ".tmp";
  std::error_code ec;
  fs::remove(tmp, ec);
  // A second name for the file on disk: no copy, and its bytes already reached the disk.
  fs::create_hard_link(main, tmp, ec);
  if (!ec) {
    fs::rename(tmp, backup, ec);
    if (!ec) return;
    fs::remove(tmp, ec);
  }
  std::string bytes;
  if (!engine::platform::ReadFile(main, bytes) || !engine::platform::WriteFileAtomically(backup, bytes))
    engine::LogWarning("the save backup could not be refreshed");
}

}  // namespace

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
  bool mainWasBad = false;
  if (Exists(main)) {
    std::string text;
    const bool read = engine::platform::ReadFile(main, text);
    if (read)
      if (auto j = Decode(text, encrypted)) {
        r.record = std::move(j);
        r.report.status = SaveLoadStatus::Loaded;
        g_mainIsGood = true;
        return r;
      }
    mainWasBad = true;
    r.report.setAsideFile = SetAside(main, text);
    engine::LogWarning("the save file could not be read; kept as \"{}\"", r.report.setAsideFile);
  }
  if (Exists(backup)) {
    std::string text;
    if (engine::platform::ReadFile(backup, text))
      if (auto j = Decode(text, encrypted)) {
        r.record = std::move(j);
        r.report.status = SaveLoadStatus::RestoredFromBackup;
        engine::LogWarning("the save was restored from its backup");
        return r;
      }
    // Kept aside too: the next saves would replace it with the new record.
    const std::string name = SetAside(backup, text);
    if (r.report.setAsideFile.empty()) r.report.setAsideFile = name;
    engine::LogWarning("the save backup could not be read either; kept as \"{}\"", name);
    mainWasBad = true;
  }
  r.report.status = mainWasBad ? SaveLoadStatus::StartedFresh : SaveLoadStatus::NewRecord;
  return r;
}

bool SaveFile::Write(std::string_view jsonText) {
  const fs::path main = Path();
  const std::string text = StringEncryptor::Encrypt(jsonText);
  if (g_mainIsGood && Exists(main)) RefreshBackup(main, BackupPath());
  if (!engine::platform::WriteFileAtomically(main, text)) {
    engine::LogError("the save file could not be written");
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
