// A test that loads the real battle scene "SampleScene" in a fresh data folder, as a new start of
// the game builds it; the screen's size and notch come back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "game/battle/GameManager.h"
#include "support/GameDataFolder.h"

namespace testsupport {

class SampleSceneFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    world.reset();
    auto& screen = engine::platform::Screen::Get();
    screen.SimulateNotch(0);
    screen.Resize(1280, 720);
  }
  void Load(float firstFrame = 1.0f / 60.0f) {
    world = std::make_unique<engine::World>();
    world->LoadScene("SampleScene");
    world->Step(firstFrame);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
  }

  GameDataFolder dir_;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
};

}  // namespace testsupport
