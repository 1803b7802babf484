// Loads a PNG that a test wrote outside the assets folder: pictures load only through the asset
// reader, so the file's own folder is the asset root while it is read.
#pragma once

#include <filesystem>

#include "engine/platform/AssetRoot.h"
#include "engine/ui/Sprites.h"

namespace testsupport {

// The sprite id of the picture, 0 when it cannot be read.
inline int LoadPicture(const std::filesystem::path& png) {
  const std::filesystem::path assets = engine::platform::AssetsDir();
  engine::platform::SetAssetsDir(png.parent_path());
  const int id = engine::ui::Sprites::Load(png.filename().string());
  engine::platform::SetAssetsDir(assets);
  return id;
}

}  // namespace testsupport
