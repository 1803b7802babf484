#include "engine/platform/Resources.h"

#include "engine/platform/Paths.h"

namespace engine::platform {

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        std::initializer_list<const char*> extensions) {
  const std::filesystem::path rel(resourcePath);
  if (resourcePath.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  for (const char* ext : extensions) {
    std::filesystem::path p = AssetsDir() / rel;
    p += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
  auto path = Resolve(resourcePath);
  if (!path) return std::nullopt;
  std::string text;
  if (!ReadFile(*path, text)) return std::nullopt;
  return text;
}

}  // namespace engine::platform
