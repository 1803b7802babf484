// The hero in the real game: after the title and level 1, the move stick runs the hero forward
// (the way the camera looks) and sideways at 0.65 × 9.5 units per second, and the camera rig
// follows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

const json* FindNamed(const json& objects, const std::string& name) {
  for (const auto& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const json* f = FindNamed(o["children"], name)) return f;
  }
  return nullptr;
}

TEST(HeroStickTest, StickRunsTheHeroAndTheCameraFollows) {
  testsupport::TempDir dir;
  const auto at = [&](const char* n) { return (dir.path() / n).string(); };
  e2e::WriteText(dir.path() / "run.txt",
                 "frames 2\ntap OpeningUICanvas\ntap StartBtn\ntap LevelBtn1\nframes 5\n"
                 "dump all " +
                     at("before.json") +
                     "\n"
                     "stick move 1 0 0.5\n"
                     "dump all " +
                     at("side.json") +
                     "\n"
                     "stick move 0 1 0.5\n"
                     "dump all " +
                     at("after.json") + "\nquit 0\n");
  const auto run = e2e::RunGame("--headless --seed 3 --script " + at("run.txt") + " --data-dir " + at("data"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto hero = [&](const char* file) {
    std::ifstream in(dir.path() / file);
    const json all = json::parse(in);
    const json* h = FindNamed(all["objects"], "Hero0");
    EXPECT_NE(h, nullptr) << file;
    const json* rig = FindNamed(all["objects"], "MultipurposeCameraRig");
    EXPECT_NE(rig, nullptr);
    return std::make_pair(h ? (*h)["position"] : json(), rig ? (*rig)["position"] : json());
  };
  const auto [p0, r0] = hero("before.json");
  const auto [p1, r1] = hero("side.json");
  const auto [p2, r2] = hero("after.json");
  ASSERT_TRUE(p0.is_array() && p1.is_array() && p2.is_array());
  // Half a second at 6.175 units per second along each axis (the first frame of a hold may land
  // either side of the dump).
  const float side = p1[0].get<float>() - p0[0].get<float>();
  const float forward = p2[2].get<float>() - p1[2].get<float>();
  EXPECT_NEAR(std::abs(side), 3.09f, 0.4f);
  EXPECT_NEAR(std::abs(forward), 3.09f, 0.4f);
  // The rig stays half a unit from the pivot above the hero; it follows the hero as he stood
  // before his own move of that step (6.175 × 0.02 further on).
  const float dx = r2[0].get<float>() - p2[0].get<float>();
  const float dz = r2[2].get<float>() - p2[2].get<float>();
  EXPECT_LT(std::sqrt(dx * dx + dz * dz), 0.5f + 6.175f * 0.02f + 0.01f);
}

}  // namespace
