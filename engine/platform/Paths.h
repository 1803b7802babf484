// Where the game keeps its files: the persistent data folder (the read-only assets: AssetRoot.h).
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/AssetRoot.h"  // the assets folder

namespace engine::platform {

// The persistent data folder. Set once at start (from --data-dir, or the SDL pref path).
void SetDataDir(const std::filesystem::path& dir);
const std::filesystem::path& DataDir();
// The platform's own per-user folder for this game (SDL pref path).
std::filesystem::path DefaultDataDir();

// Writes `bytes` to `path` so that a crash leaves either the old or the new file: temporary file,
// flush and fsync, rename over the old one, fsync the folder. False (and the old file intact)
// on any failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Whole file as bytes; false if it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine::platform
