/*
 * Finds the asset behind a resource path by trying extensions in order, and reads it as text.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/AssetReader.h"

namespace engine::platform {

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        std::initializer_list<const char*> extensions) {
  if (resourcePath.empty()) return std::nullopt;
  for (const char* ext : extensions) {
    std::string path(resourcePath);
    path += ext;
    // The first hit wins: with both data/lvExp.txt and data/lvExp.json present, the default order
    // gives the .txt.
    if (AssetExists(path)) return std::filesystem::path(path);
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
  auto path = Resolve(resourcePath);
  if (!path) return std::nullopt;
  return ReadAsset(path->string());
}

}  // namespace engine::platform
