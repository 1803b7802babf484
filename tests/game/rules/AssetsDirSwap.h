// Points the assets folder at a temporary one for a test (missing and malformed game data).
#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Paths.h"
#include "support/TempDir.h"

namespace rulestest {

class OwnAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::platform::AssetsDir();
    engine::platform::SetAssetsDir(dir_.path());
    std::filesystem::create_directories(dir_.path() / "data");
  }
  void TearDown() override { engine::platform::SetAssetsDir(previous_); }
  void Put(const std::string& relative, const std::string& text) {
    std::ofstream(dir_.path() / relative, std::ios::binary) << text;
  }

  testsupport::TempDir dir_;
  std::filesystem::path previous_;
};

}  // namespace rulestest
