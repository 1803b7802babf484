// The golden run: a seeded headless minute of day 1 on level 1, played through the title, the menu
// and the level select, whose final state is pinned. The game must be deterministic for replays,
// fast-forward and bug reports; a change that alters this state must say why and pin the new one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The parts of the state a replay must reproduce, as text: run fields, every fighter's life and
// place (millimetres), the egg's life.
std::string Summary(const json& dump) {
  std::ostringstream out;
  std::function<void(const json&)> walk = [&](const json& o) {
    const auto& comps = o["components"];
    if (comps.contains("GameManager")) {
      const json& gm = comps["GameManager"];
      for (const char* k : {"crState", "crStage", "enemyCnter", "crEnemyCnt", "killEnemyCnt", "crMtEnergy", "baseLife"})
        out << k << "=" << gm.value(k, json()).dump() << " ";
      out << "\n";
    }
    const std::string tag = o.value("tag", "");
    if (tag == "Enemy" || tag == "Player") {
      const auto& p = o["position"];
      out << tag << " " << o.value("name", "") << " at " << std::lround(p[0].get<double>() * 1000) << ","
          << std::lround(p[1].get<double>() * 1000) << "," << std::lround(p[2].get<double>() * 1000);
      for (const char* c : {"EnemyController", "MyCharaController"})
        if (comps.contains(c)) out << " hp=" << comps[c].value("hp", json()).dump();
      out << "\n";
    }
    for (const json& c : o["children"]) walk(c);
  };
  for (const json& o : dump["objects"]) walk(o);
  return out.str();
}

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

TEST(GoldenRunTest, ASeededMinuteOfDayOneEndsInThePinnedState) {
  testsupport::TempDir dir;
  const auto script = dir.path() / "golden.txt";
  const auto out = dir.path() / "state.json";
  e2e::WriteText(script,
                 "frames 2\n"
                 "tap OpeningUICanvas\n"
                 "tap StartBtn\n"
                 "tap LevelBtn1\n"
                 "frames 2\n"
                 "call BattleUICanvas/SafeArea/EnemyReStartCnt PushSkipBtn\n"
                 "frames 3000\n"
                 "dump all " +
                     out.string() +
                     "\n"
                     "quit 0\n");
  const auto r = e2e::RunGame("--headless --seed 20261223 --fixed-dt 0.02 --script " + script.string() +
                              " --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(out);
  const json dump = json::parse(in, nullptr, false);
  ASSERT_TRUE(dump.is_object());
  const std::string summary = Summary(dump);
  ASSERT_NE(summary.find("Enemy"), std::string::npos) << "day 1's enemies are out\n" << summary;
  EXPECT_EQ(fmt::format("{:016x}", Fnv1a(summary)), "7365b566033c2d68") << summary;
}

}  // namespace
