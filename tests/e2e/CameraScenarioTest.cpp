// The battle camera driven through the game binary: the camera stick held fully up and down for
// seconds at low, common and high frame rates keeps the view within its tilt, above the ground
// and the hero upright; and the menu is seen from the same place after every way out of a run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "e2e/Run.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"

namespace {

using nlohmann::json;

constexpr char kToBattle[] = "frames 3\ntap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nframes 5\n";

class CameraScenarioTest : public ::testing::Test {
 protected:
  json Read(const std::string& name) {
    std::ifstream in(dir_.path() / name);
    return json::parse(in);
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string Dump(const char* target, const std::string& file) const {
    return std::string("dump ") + target + " " + Path(file) + "\n";
  }
  e2e::RunResult Play(const std::string& script, const std::string& options) {
    e2e::WriteText(dir_.path() / "script.txt", script);
    auto r = e2e::RunGame("--headless --seed 5 --script " + Path("script.txt") + " --data-dir " + dir_.path().string() +
                          " " + options);
    SaveData::ResetInstanceForTests();
    return r;
  }
  testsupport::GameDataFolder dir_;
};

float Y(const json& v) { return v[1].get<float>(); }
// Height of the right side of an object's view: 0 when it does not roll.
float RightY(const json& o) {
  const json& f = o["forward"];
  const json& u = o["up"];
  return f[2].get<float>() * u[0].get<float>() - f[0].get<float>() * u[2].get<float>();
}

TEST_F(CameraScenarioTest, TheStickHeldFullyUpOrDownKeepsTheViewInItsTiltAboveTheGroundWithTheHeroUpright) {
  for (const int fps : {20, 60, 144}) {
    SCOPED_TRACE(fps);
    const auto run =
        Play(std::string(kToBattle) + "stick camera 0 1 3\n" + Dump("MultipurposeCameraRig", "up.json") +
                 Dump("Player", "hero-up.json") + "stick camera 0 -1 3\n" + Dump("MultipurposeCameraRig", "down.json") +
                 Dump("Player", "hero-down.json") + "quit 0\n",
             "--fixed-dt " + std::to_string(1.0 / fps));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* end : {"up", "down"}) {
      SCOPED_TRACE(end);
      const json rig = Read(std::string(end) + ".json");
      const json& view = rig["children"][0];
      ASSERT_EQ(view["name"], "MainCamera");
      const float sign = std::string(end) == "up" ? 1.0f : -1.0f;
      for (const json* o : {&rig, &view}) {
        const float fy = Y((*o)["forward"]);
        EXPECT_LE(std::abs(fy), 0.9f + 0.01f) << (*o)["name"] << " tilted past the limit";
      }
      // The stick reached one end: the view looks up or down, as far as its tilt lets it.
      EXPECT_GT(sign * Y(view["forward"]), 0.5f);
      EXPECT_GT(Y(view["position"]), 0.2f) << "the camera is above the ground";
      const json hero = Read(std::string("hero-") + end + ".json");
      EXPECT_GT(Y(hero["up"]), 0.999f) << "the hero stands upright";
      EXPECT_NEAR(Y(hero["forward"]), 0.0f, 1e-3f);
      EXPECT_NEAR(RightY(view), 0.0f, 1e-3f) << "the view never rolls";
    }
  }
}

TEST_F(CameraScenarioTest, TheMenuIsSeenFromTheSamePlaceAfterEveryWayOutOfARun) {
  struct Case {
    const char* way;
    const char* script;
  };
  const Case cases[] = {
      {"game over", "call GameManager GameOverProc\nwait 6\ntap GameEndUI/SafeArea/Panel/BackBtn\nframes 5\n"},
      {"give up", "tap PauseBtn\nframes 2\ntap PauesUICanvas/SafeArea/Panel/EscapeBtn\nframes 5\n"},
      {"clear", "call GameManager GameClearProc\nwait 8\ntap GameClearUI/RewardPanel/GetBtn\nframes 5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // The battle's camera turned about and tilted first, so that its rig stands anywhere but where
    // the scene put it.
    const auto run = Play("frames 3\ntap OpeningUICanvas\nframes 5\n" + Dump("MainCamera", "first.json") +
                              "tap StartBtn\ntap LevelBtn1\nframes 5\nstick camera 1 -0.6 1.5\n" + c.script +
                              Dump("GameManager", "gm.json") + Dump("MainCamera", "again.json") + "quit 0\n",
                          "--fixed-dt 0.05");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Read("gm.json")["components"]["GameManager"]["crState"], 0) << "back at the menu";
    const json first = Read("first.json");
    const json again = Read("again.json");
    for (const char* key : {"position", "forward", "up"})
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(again[key][i].get<float>(), first[key][i].get<float>(), 1e-4f) << key << "[" << i << "]";
    EXPECT_EQ(again["components"]["Camera"]["fieldOfView"], first["components"]["Camera"]["fieldOfView"]);
    EXPECT_NEAR(RightY(again), 0.0f, 1e-3f) << "the menu's horizon is level";
  }
}

TEST_F(CameraScenarioTest, ARunStartedWithoutTouchingTheCameraPlacesABlockOnTheGround) {
  const auto run = Play(std::string(kToBattle) + Dump("MultipurposeCameraRig", "rig.json") +
                            "key 2\nframes 3\nkey j\nframes 5\n" + Dump("BuildObj", "block.json") + "quit 0\n",
                        "--fixed-dt 0.05");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The rig itself looks out at (0, 1, 10), level with the hero's head, not the camera on it alone.
  EXPECT_NEAR(Y(Read("rig.json")["forward"]), 0.0f, 0.05f);
  const json block = Read("block.json");
  EXPECT_EQ(block["tag"], "BuildObj");
  EXPECT_NEAR(Y(block["position"]), 0.0f, 1e-3f) << "the block stands on the ground";
}

}  // namespace
