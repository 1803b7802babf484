// Test entry point: a quiet log, a private data folder per test program and URLs that are only
// remembered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::SetLogThreshold(engine::LogLevel::Error);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto dir = std::filesystem::temp_directory_path() / ("tovrik-test-" + std::to_string(::getpid()));
  engine::platform::SetDataDir(dir);
  // No test sends anybody to a browser or a mail program.
  engine::platform::SetUrlOpener(std::make_unique<engine::platform::RecordingUrlOpener>());
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
