// A world with the developer tools added as the runner adds them, a private data folder, and a
// way to press keys between frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/devtools/DevTools.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "support/TempDir.h"

namespace devtoolstest {

class DevToolsFixture : public ::testing::Test {
 protected:
  DevToolsFixture() : previousDataDir_(engine::platform::DataDir()) {
    engine::platform::SetDataDir(dataDir_.path());
    engine::platform::InputQueue::Get().Clear();
  }
  ~DevToolsFixture() override {
    engine::platform::InputQueue::Get().Clear();
    engine::platform::SetDataDir(previousDataDir_);
  }

  engine::devtools::DevTools& Tools(engine::devtools::DevToolsOptions options = {}) {
    auto& tools = world.GetOrAddSubsystem<engine::devtools::DevTools>();
    tools.Configure(options);
    return tools;
  }
  // A key pressed and let go: down during one frame, up during the next.
  void Press(const std::string& key, float dt = 1.0f / 60.0f) {
    engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{true, key});
    world.Step(dt);
    engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{false, key});
    world.Step(dt);
  }
  void Steps(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  testsupport::TempDir dataDir_;
  std::filesystem::path previousDataDir_;
  engine::World world;
};

}  // namespace devtoolstest
