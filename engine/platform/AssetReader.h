// The one reader of assets: every table, master data file, sound, picture and font is opened here,
// through SDL_RWops, relative to the asset root. SDL reads files on the desktop and the APK's
// packed assets on Android, so the same call works on both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_RWops;

namespace engine::platform {

// The asset at `path` ("audio/Damage.ogg", relative to the root) opened for reading, or null with
// the reason in `error`. The caller closes it (SDL_RWclose, or hands it to a *_RW loader that does).
// Paths that leave the root (absolute, or with "..") are refused.
SDL_RWops* OpenAsset(std::string_view path, std::string* error = nullptr);
// The whole asset as bytes, or nothing with the reason in `error`.
std::optional<std::string> ReadAsset(std::string_view path, std::string* error = nullptr);
// An asset exists at `path` and can be opened.
bool AssetExists(std::string_view path);

}  // namespace engine::platform
