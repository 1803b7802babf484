// Test entry point: a quiet log and a private data folder per test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::SetLogThreshold(engine::LogLevel::Error);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto dir = std::filesystem::temp_directory_path() / ("tovrik-test-" + std::to_string(::getpid()));
  engine::platform::SetDataDir(dir);
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
