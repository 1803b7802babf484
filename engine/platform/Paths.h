// Where the game keeps its files: the persistent data folder (the read-only assets: AssetRoot.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/AssetRoot.h"  // the assets folder

namespace engine::platform {

// The persistent data folder. Set once at start (from --data-dir, or the SDL pref path).
void SetDataDir(const std::filesystem::path& dir);
const std::filesystem::path& DataDir();
// The platform's own per-user folder for this game (SDL pref path).
std::filesystem::path DefaultDataDir();

// No file the game writes (save, backup, preferences) nor any script comes near this size: a
// larger one is damaged, or is not what it claims to be.
inline constexpr std::size_t kDataFileLimit = 16u * 1024u * 1024u;

// Writes `bytes` to `path` so that a crash leaves either the old or the new file: temporary file,
// flush and fsync, rename over the old one, fsync the folder. False on any failure: the old file is
// intact, except when only the folder's fsync failed (the new file is in place, but may not
// survive a power loss).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Whole file as bytes; false if it is not a regular file (a folder, a pipe, a device, a link to
// one), cannot be read to its end, or holds more than `limit` bytes.
bool ReadFile(const std::filesystem::path& path, std::string& out, std::size_t limit = SIZE_MAX);
// Renames `from` to `to` (same folder); false if it could not.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A second name `to` for the file `from`; false if it could not be made.
bool LinkFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Test seam for the failures a player meets (a full disk, a read-only folder, a file that cannot
// be moved): while set, an operation for which `fails` answers true fails as the system would.
// The path is the file written, renamed or linked, or the folder synced.
enum class FileOp { Write, Rename, Link, SyncFolder };
using FileFault = std::function<bool(FileOp, const std::filesystem::path&)>;
void SetFileFaultForTests(FileFault fails);

}  // namespace engine::platform
