/*
 * Settles which folder assets are read from and keeps the answer for the life of the process.
 * DefaultAssetRootSearch gathers the places to try, FindAssetRoot picks among them, and AssetsDir
 * runs the two on its first call if SetAssetsDir has not filled the slot by then. AssetsDir hands
 * out a reference to that slot, so a later SetAssetsDir changes what earlier callers see through
 * it.
 */
#include "engine/platform/AssetRoot.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

// The error code overload makes an unreadable path count as no folder instead of throwing.
bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

// No value means not decided yet, which differs from an empty path: the bundle's root is an empty
// path and still counts as decided.
std::optional<std::filesystem::path>& AssetsDirSlot() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

}  // namespace

const char* AssetRootSourceName(AssetRootSource source) {
  switch (source) {
    case AssetRootSource::CommandLine:
      return "--assets";
    case AssetRootSource::Environment:
      return "TOVRIK_ASSETS";
    case AssetRootSource::BesideBinary:
      return "beside the binary";
    case AssetRootSource::InstallPrefix:
      return "install prefix";
    case AssetRootSource::SourceTree:
      return "source tree";
    case AssetRootSource::Bundle:
      return "app bundle";
  }
  return "?";
}

AssetRoot FindAssetRoot(const AssetRootSearch& search) {
  auto named = [](const std::string& dir, AssetRootSource source) {
    AssetRoot r{std::filesystem::path(dir), source, {}};
    // The folder stays in the result beside the error, so found() must be asked before `dir` is
    // used.
    if (!IsFolder(r.dir))
      r.error = fmt::format("the assets folder '{}' given by {} does not exist or is not a folder", dir,
                            AssetRootSourceName(source));
    return r;
  };
  if (!search.commandLine.empty()) return named(search.commandLine, AssetRootSource::CommandLine);
  // A variable set to empty text counts as not set.
  if (search.environment && !search.environment->empty())
    return named(*search.environment, AssetRootSource::Environment);
  // The APK's assets are no folder on disk, so there is nothing to test and the path stays empty.
  if (search.bundle) return AssetRoot{{}, AssetRootSource::Bundle, {}};

  std::vector<std::pair<std::filesystem::path, AssetRootSource>> candidates;
  if (!search.binaryDir.empty()) candidates.emplace_back(search.binaryDir / "assets", AssetRootSource::BesideBinary);
  for (const auto& d : search.installDirs) {
    if (d.empty()) continue;
    // With the binary in "/opt/g/bin", the entry "../share/g" becomes "/opt/g/bin/../share/g". The
    // normal form returned below is "/opt/g/share/g".
    candidates.emplace_back(d.is_relative() && !search.binaryDir.empty() ? search.binaryDir / d : d,
                            AssetRootSource::InstallPrefix);
  }
  if (!search.sourceDir.empty()) candidates.emplace_back(search.sourceDir, AssetRootSource::SourceTree);
  for (const auto& [dir, source] : candidates)
    if (IsFolder(dir)) return AssetRoot{dir.lexically_normal(), source, {}};

  // Both can be named as absent here, because a given one has returned above.
  std::string looked = "--assets (not given), TOVRIK_ASSETS (not set)";
  for (const auto& [dir, source] : candidates)
    looked += fmt::format(", {} ({})", dir.string(), AssetRootSourceName(source));
  return AssetRoot{{}, AssetRootSource::SourceTree, "no assets folder found; looked at " + looked};
}

std::filesystem::path SourceTreeFallback(const std::filesystem::path& binaryDir, const std::filesystem::path& buildDir,
                                         const std::filesystem::path& sourceDir) {
  if (binaryDir.empty() || buildDir.empty() || sourceDir.empty()) return {};
  std::error_code ec;
  // Links and ".." are resolved on both sides, so that two spellings of one folder compare equal.
  const auto bin = std::filesystem::weakly_canonical(binaryDir, ec);
  if (ec) return {};
  const auto build = std::filesystem::weakly_canonical(buildDir, ec);
  if (ec) return {};
  // Whole names compared: "build/release2" is not in "build/release".
  auto b = bin.begin();
  // The binary is inside when every part of the build path matches from the start:
  // "/w/build/tests" passes for "/w/build", while "/w" runs out of parts and gives nothing.
  for (auto part = build.begin(); part != build.end(); ++part, ++b) {
    if (part->empty()) continue;  // the trailing separator of a folder
    if (b == bin.end() || *b != *part) return {};
  }
  return sourceDir;
}

AssetRootSearch DefaultAssetRootSearch(const std::string& commandLine) {
  AssetRootSearch s;
  s.commandLine = commandLine;
  if (const char* env = std::getenv("TOVRIK_ASSETS")) s.environment = env;
#ifdef __ANDROID__
  s.bundle = true;
#else
  // SDL allocates this text and the caller frees it. On null the binary folder stays empty, which
  // also rules out the source tree.
  if (char* base = SDL_GetBasePath()) {
    s.binaryDir = base;
    SDL_free(base);
  }
  s.installDirs = {TOVRIK_INSTALL_ASSETS_RELATIVE, TOVRIK_INSTALL_ASSETS_DIR};
  s.sourceDir = SourceTreeFallback(s.binaryDir, TOVRIK_BUILD_DIR, TOVRIK_SOURCE_ASSETS_DIR);
#endif
  return s;
}

void SetAssetsDir(const std::filesystem::path& dir) { AssetsDirSlot() = dir; }

const std::filesystem::path& AssetsDir() {
  auto& slot = AssetsDirSlot();
  if (!slot) {
    AssetRoot root = FindAssetRoot(DefaultAssetRootSearch());
    if (!root.found()) LogError("{}", root.error);
    // Stored even after a failure, so the search runs and logs its error only once.
    slot = root.dir;
  }
  return *slot;
}

}  // namespace engine::platform
