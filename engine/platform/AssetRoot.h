// Where the read-only assets live, found at run time so that an installed or moved copy of the game
// runs without its source tree: the command line, the environment, beside the binary, the install
// prefix, then (development builds) the source tree. On Android the root is the APK's assets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

enum class AssetRootSource { CommandLine, Environment, BesideBinary, InstallPrefix, SourceTree, Bundle };

// What the search may look at, in the order it looks. Empty entries are skipped.
struct AssetRootSearch {
  std::string commandLine;                         // --assets DIR
  std::optional<std::string> environment;          // TOVRIK_ASSETS, when set
  std::filesystem::path binaryDir;                 // the folder of the running binary
  std::vector<std::filesystem::path> installDirs;  // the install prefix's data folder (relative to the binary first)
  std::filesystem::path sourceDir;                 // the source tree's assets (binaries in the build folder only)
  bool bundle = false;  // Android: after the command line and environment, the APK's assets (read by SDL)
};

struct AssetRoot {
  std::filesystem::path dir;
  AssetRootSource source = AssetRootSource::SourceTree;
  std::string error;  // set when no root was found: says where the search looked
  bool found() const { return error.empty(); }
};

// The first usable root. A folder named on the command line or in the environment must exist (a
// mistyped folder is an error, not a silent fall-back); the others are used when they exist.
AssetRoot FindAssetRoot(const AssetRootSearch& search);
// The search of this build and machine: binary folder from SDL, install and source folders from
// the build settings, TOVRIK_ASSETS from the environment.
AssetRootSearch DefaultAssetRootSearch(const std::string& commandLine = {});
// The source tree's assets for a binary in `binaryDir`: `sourceDir` when the binary runs from the
// build folder `buildDir` (or a folder in it, as the test programs do), else nothing, so that an
// installed or copied game never reads the tree it was built from.
std::filesystem::path SourceTreeFallback(const std::filesystem::path& binaryDir, const std::filesystem::path& buildDir,
                                         const std::filesystem::path& sourceDir);
// How a source is named in messages ("--assets", "TOVRIK_ASSETS", ...).
const char* AssetRootSourceName(AssetRootSource source);

// The root every asset is read from. Until it is set, the default search decides (tests and
// tools that never set it read the development assets).
void SetAssetsDir(const std::filesystem::path& dir);
const std::filesystem::path& AssetsDir();

}  // namespace engine::platform
