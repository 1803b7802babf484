// The last day through the game binary: a run saved by going to the background in the middle of
// day 10 is resumed by a new process, plays day 10 again and is cleared; going to the background
// during the clear leaves nothing to resume, and no day past 10 shows anywhere.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// `json::parse` throws on empty or broken input, so a dump that was not written fails the test
// here.
json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Returns a reference into `object`. Callers that pass a temporary must copy the result within the
// same statement, as those below do by storing it in a `json` value. A missing component throws
// from `at`.
const json& Component(const json& object, const char* name) { return object.at("components").at(name); }

// Both launches use the same `data` folder, which is the only thing that carries the run from the
// first process to the second.
class LastDayScenarioTest : public ::testing::Test {
 protected:
  e2e::RunResult Play(const std::string& name, const std::string& script) {
    const auto file = dir.path() / name;
    e2e::WriteText(file, script);
    return e2e::RunGame("--headless --seed 5 --fixed-dt 0.05 --script " + file.string() + " --data-dir " +
                        (dir.path() / "data").string());
  }
  std::string Out(const char* name) const { return (dir.path() / name).string(); }

  testsupport::TempDir dir;
};

TEST_F(LastDayScenarioTest, RunSavedDuringDayTenResumesOnDayTenAndCanBeCleared) {
  const std::string countdown = "BattleUICanvas/SafeArea/EnemyReStartCnt";
  std::string toDayTen;
  // Skipping the countdown starts day 1, and these nine calls, for days 2 to 10, bring the run to
  // day 10 without fighting the days between.
  for (int day = 2; day <= 10; ++day) toDayTen += "call GameManager WaveStartProc\n";
  const auto first = Play("day10.txt", "frames 2\ncall GameManager NewGameProc 2\nframes 2\ncall " + countdown +
                                           " PushSkipBtn\nframes 2\n" + toDayTen +
                                           "wait 2\n"
                                           "lifecycle background\n"
                                           "dump save " +
                                           Out("saved.json") + "\nquit 0\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The save must hold day 10 before the resume can prove anything, hence assertions that stop the
  // test.
  const json saved = ReadJson(Out("saved.json"));
  ASSERT_EQ(saved["crStage"], 10);
  ASSERT_EQ(saved["GameCrState"], 10) << "saved during the wave";

  std::string kills;
  // The resumed process numbers its enemies from 0 again, so day 10's fifteen are 0 to 14,
  // whatever days the first process went through.
  for (int no = 0; no < 15; ++no)
    kills += "call GameManager DamageForTargetEnemy " + std::to_string(no) + " -10000000\n";
  // The order matters: the first dumps come early in the replayed wave, the kills only after a
  // further 15.5 seconds, and the trip to the background only after the countdown has been skipped
  // and the clear has begun.
  const auto second =
      Play("resume.txt",
           "frames 2\ncall GameManager GameStartProc false\nwait 3.5\n"
           "dump GameManager " +
               Out("resumed.json") + "\ndump BattleUICanvas/SafeArea/DayPanel/StageLb " + Out("label.json") +
               "\nwait 15.5\n" + kills + "frames 3\ndump GameManager " + Out("cleared.json") + "\ncall " + countdown +
               " PushSkipBtn\nframes 3\n"
               "lifecycle background\nlifecycle foreground\nframes 2\n"
               "dump GameManager " +
               Out("end.json") + "\ndump save " + Out("end_save.json") + "\nquit 0\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;

  const json resumed = Component(ReadJson(Out("resumed.json")), "GameManager");
  // State 10 with all 15 enemies means the wave is played from its start, not from the point where
  // the save was made.
  EXPECT_EQ(resumed["crStage"], 10);
  EXPECT_EQ(resumed["crState"], 10);
  EXPECT_EQ(resumed["crStageEnemySum"], 15);
  EXPECT_EQ(Component(ReadJson(Out("label.json")), "Text")["text"], "Day:10/10");

  const json cleared = Component(ReadJson(Out("cleared.json")), "GameManager");
  EXPECT_EQ(cleared["killEnemyCnt"], 15);
  EXPECT_EQ(cleared["crState"], 15) << "day 10 cleared: the countdown to the end runs";
  // The day stays at 10 after the last kill and does not move on to 11.
  EXPECT_EQ(cleared["crStage"], 10);

  const json end = Component(ReadJson(Out("end.json")), "GameManager");
  EXPECT_EQ(end["crState"], 30) << "the clear is under way";
  const json endSave = ReadJson(Out("end_save.json"));
  // The background trip came after the clear had begun, so a save of the running game at that
  // point would have put 10 here.
  EXPECT_EQ(endSave["crStage"], 0) << "the cleared run is not offered again";
  // The clear is counted once, even with the trip to the background and back.
  EXPECT_EQ(endSave["CelarCntAll"], 1);
  for (const auto& best : endSave["MaxPassDayAtLevel"]) EXPECT_LE(best.get<int>(), 10);
}

}  // namespace
