/*
 * Turns a relative asset path into an open SDL stream, or into a reason for failing. ReadAsset and
 * AssetExists both go through OpenAsset, so the same path rules hold for them, and both close the
 * stream they get.
 */
#include "engine/platform/AssetReader.h"

#include <SDL.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/platform/AssetRoot.h"

namespace engine::platform {

namespace {

// Judges the text of the path alone: "audio/../a.ogg" is refused though it would resolve inside
// the root, while "a..b" passes. On Windows the root name test catches "C:a.ogg", which has a
// drive but is not absolute.
bool StaysInRoot(const std::filesystem::path& rel) {
  if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return false;
  for (const auto& part : rel)
    if (part == "..") return false;
  return true;
}

}  // namespace

SDL_RWops* OpenAsset(std::string_view path, std::string* error) {
  auto fail = [&](const std::string& why) -> SDL_RWops* {
    if (error) *error = why;
    return nullptr;
  };
  const std::filesystem::path rel(path);
  if (!StaysInRoot(rel)) return fail(fmt::format("'{}' is not a path inside the assets folder", path));
  const std::filesystem::path& root = AssetsDir();
#ifdef __ANDROID__
  // An empty root is the APK's assets, where SDL looks for relative paths.
  const std::filesystem::path full = root.empty() ? rel : root / rel;
#else
  if (root.empty()) return fail(fmt::format("no assets folder to read '{}' from", path));
  const std::filesystem::path full = root / rel;
  // fopen opens folders too; an asset is a file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) return fail(fmt::format("no asset '{}' in {}", path, root.string()));
#endif
  SDL_RWops* rw = SDL_RWFromFile(full.string().c_str(), "rb");
  if (!rw) return fail(fmt::format("cannot open asset '{}': {}", full.string(), SDL_GetError()));
  return rw;
}

std::optional<std::string> ReadAsset(std::string_view path, std::string* error) {
  SDL_RWops* rw = OpenAsset(path, error);
  if (!rw) return std::nullopt;
  std::string bytes;
  // Negative when SDL cannot tell the size; the length check after the loop is then skipped.
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) bytes.reserve(static_cast<size_t>(size));
  char buffer[16384];
  for (;;) {
    const size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  SDL_RWclose(rw);
  // A read of 0 bytes means either the end or an error, so the count decides: 60 bytes of a
  // 100-byte asset give nothing, not a partial result.
  if (size >= 0 && static_cast<Sint64>(bytes.size()) != size) {
    if (error) *error = fmt::format("asset '{}' was cut short ({} of {} bytes read)", path, bytes.size(), size);
    return std::nullopt;
  }
  return bytes;
}

bool AssetExists(std::string_view path) {
  SDL_RWops* rw = OpenAsset(path);
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

}  // namespace engine::platform
