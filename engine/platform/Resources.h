// Read-only game data by resource path: "data/lvExp" is the text asset data/lvExp.txt (the
// extensions .txt, .json, .csv are tried in turn, then the bare name), read through the asset reader.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

class Resources {
 public:
  // The text of the asset, or nothing if no such asset exists.
  static std::optional<std::string> LoadText(std::string_view resourcePath);
  // The asset path (relative to the asset root, with its extension) a resource path resolves to,
  // or nothing. Paths that leave the assets folder (absolute, or with "..") resolve to nothing.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                      std::initializer_list<const char*> extensions = {".txt", ".json",
                                                                                                       ".csv", ""});
};

}  // namespace engine::platform
