// The campaign through the game binary: three short runs from a fresh save with a visit to the
// training grounds before each, whose rows on the terminal and in campaign.csv agree with the save
// the campaign leaves; a save changed behind the rules' back stops it with the name of the check
// that noticed; and it never starts over a save that is already there.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Run.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"

namespace {

using Row = std::map<std::string, std::string>;

std::vector<Row> ReadCsv(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> header;
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
    if (header.empty()) {
      header = cells;
      continue;
    }
    Row row;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

int Int(const Row& row, const std::string& key) { return row.count(key) ? std::stoi(row.at(key)) : -1; }

const char* const kKyokaColumns[] = {"kyoka_hp",  "kyoka_atk",    "kyoka_def",    "kyoka_atksp",  "kyoka_heal",
                                     "kyoka_egg", "kyoka_shigen", "kyoka_kenhei", "kyoka_yumihei"};

int KyokaSum(const Row& row) {
  int sum = 0;
  for (const char* k : kKyokaColumns) sum += Int(row, k);
  return sum;
}

class CampaignTest : public ::testing::Test {
 protected:
  e2e::RunResult Campaign(const std::string& args) {
    auto r = e2e::RunGame("--headless --fixed-dt 0.05 --seed 2 --data-dir " + dir_.path().string() + " " + args);
    SaveData::ResetInstanceForTests();
    return r;
  }
  testsupport::GameDataFolder dir_;
};

TEST_F(CampaignTest, ThreeRunsFromAFreshSaveTrainBetweenThemAndTheirRowsMatchTheSave) {
  const auto run = Campaign("--campaign 3 --max-day 4");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<Row> rows = ReadCsv(dir_.path() / "campaign.csv");
  ASSERT_EQ(rows.size(), 3u) << run.output;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(Int(r, "run"), static_cast<int>(i) + 1);
    EXPECT_EQ(Int(r, "level"), 1) << "nothing is cleared in four days: level 1 every time";
    EXPECT_EQ(r.at("result"), "stopped");
    EXPECT_EQ(Int(r, "day"), 4);
    EXPECT_GT(Int(r, "hero_atk"), 0) << "the hero's figures were read in the battle";
    // The terminal shows the same row.
    EXPECT_NE(run.output.find(fmt::format("{:4d} {:5d} {:<9} {:3d}", i + 1, 1, "stopped", 4)), std::string::npos)
        << run.output;
  }
  // Material earned in the first two runs bought an enhancement level before the third.
  EXPECT_EQ(KyokaSum(rows[0]), 9);
  EXPECT_EQ(KyokaSum(rows[1]), 9);
  EXPECT_GT(KyokaSum(rows[2]), 9) << run.output;
  EXPECT_GT(Int(rows[1], "material"), Int(rows[0], "material"));

  // The last row is what the save holds: no training follows the last run.
  const SaveData& save = SaveData::Instance();
  const Row& last = rows.back();
  EXPECT_EQ(Int(last, "egg_points"), save.EggPt);
  EXPECT_EQ(Int(last, "material"), save.MtKyoka);
  const int levels[] = {save.Kyoka_Hp,  save.Kyoka_Atk,    save.Kyoka_Def,      save.Kyoka_AtkSp,    save.Kyoka_Heal,
                        save.Kyoka_Egg, save.Kyoka_Shigen, save.Kyoka_KenheiLv, save.Kyoka_YumiheiLv};
  for (size_t k = 0; k < std::size(kKyokaColumns); ++k) EXPECT_EQ(Int(last, kKyokaColumns[k]), levels[k]) << k;
  EXPECT_EQ(Int(last, "hero"), save.CrCharaNo);
  int equippedAtk = -1;
  for (const SobiData& p : save.SwordSobiList)
    if (p.SNum == save.CrSobiSNum) equippedAtk = p.Atk;
  EXPECT_EQ(Int(last, "weapon_atk"), equippedAtk);
  EXPECT_EQ(save.MaxPassDayAtLevel[0], 4);
  EXPECT_EQ(save.crStage, 0) << "every run was given up from the pause menu";
  EXPECT_NE(run.output.find("tovrik: campaign level 1 not cleared in 3 tries"), std::string::npos) << run.output;
}

struct BrokenCase {
  const char* change;
  const char* invariant;
};

TEST_F(CampaignTest, ASaveChangedAgainstTheRulesStopsTheCampaignWithTheCheckThatNoticed) {
  const BrokenCase cases[] = {{"equipment", "equipment-kept"}, {"material", "material-rules"}, {"records", "records"}};
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.change);
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    const auto script = dir_.path().parent_path() / (std::string("break-") + c.change + ".txt");
    // Once the first day is under way, the save changes as nothing in the game changes it.
    e2e::WriteText(
        script, std::string("frames 3\nuntil save /crStage 1 60\nbreak-campaign ") + c.change + "\nframes 1000000\n");
    const auto run = Campaign("--campaign 3 --max-day 1 --script " + script.string());
    std::filesystem::remove(script);
    EXPECT_EQ(run.exitCode, 6) << run.output;
    EXPECT_NE(run.output.find(std::string("tovrik: campaign invariant broken after run 1: ") + c.invariant + ":"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(ReadCsv(dir_.path() / "campaign.csv").size(), 0u) << "the broken run gets no row";
  }
}

TEST_F(CampaignTest, StartsOnlyFromAFreshSaveInAFolderOfItsOwn) {
  SaveData::Instance().EggPt = 300;
  ASSERT_TRUE(SaveData::Instance().Save());
  const auto over = Campaign("--campaign 2");
  EXPECT_EQ(over.exitCode, 2) << over.output;
  EXPECT_NE(over.output.find("--campaign starts from a fresh save"), std::string::npos) << over.output;
  EXPECT_EQ(SaveData::Instance().EggPt, 300) << "the save found is left as it was";

  const auto nowhere = e2e::RunGame("--headless --campaign 2");
  EXPECT_NE(nowhere.exitCode, 0);
  EXPECT_NE(nowhere.output.find("--data-dir"), std::string::npos) << nowhere.output;
}

}  // namespace
