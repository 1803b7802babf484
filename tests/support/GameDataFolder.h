// A private data folder for one test: the save record, its backup, the records and the preferences
// start empty, and the folder used before comes back afterwards.
#pragma once

#include <filesystem>

#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"
#include "support/TempDir.h"

namespace testsupport {

class GameDataFolder {
 public:
  GameDataFolder() : previous_(engine::platform::DataDir()) {
    engine::platform::SetDataDir(dir_.path());
    engine::platform::Preferences::Reload();
    SaveData::ResetInstanceForTests();
    RunRecords::ResetInstanceForTests();
  }
  ~GameDataFolder() {
    SaveData::ResetInstanceForTests();
    RunRecords::ResetInstanceForTests();
    engine::platform::SetDataDir(previous_);
    engine::platform::Preferences::Reload();
  }
  GameDataFolder(const GameDataFolder&) = delete;
  GameDataFolder& operator=(const GameDataFolder&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

}  // namespace testsupport
