// The game's text tables as authored, and the readers' handling of missing and malformed ones.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/World.h"
#include "game/rules/BattleTables.h"
#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "game/rules/TextTable.h"
#include "tests/game/rules/AssetsDirSwap.h"

using Const::CO;

namespace {

// The need of level L stands in row L + 1, so levels 1 to 100 use rows 2 to 101 and the table has
// 102 rows. Level 1 has to agree with the need a new save starts with.
TEST(GameTablesTest, LevelTableCoversEveryLevelAndStartsAtTheNewRecordsNeed) {
  const TextTable::Rows rows = TextTable::Load("data/lvExp");
  ASSERT_EQ(rows.size(), 102u);
  EXPECT_EQ(TextTable::IntAt(rows, 2, 1, "data/lvExp"), SaveData().crNeedExp);
  for (size_t r = 3; r <= CO::MAX_CHARA_LV + 1; ++r)
    EXPECT_GT(TextTable::IntAt(rows, r, 1, "data/lvExp"), TextTable::IntAt(rows, r - 1, 1, "data/lvExp")) << r;
}

TEST(GameTablesTest, EggRanksLetEveryHeroBeUnlocked) {
  CO::initSetUpEggRankTable();
  const MasterDataRepository& m = MasterDataRepository::Load();
  int highestNeeded = 0;
  for (const auto& h : m.heros.Sheet1) highestNeeded = std::max(highestNeeded, h.needEggRank);
  // MATERIAL_MAX stands for the most points a player can hold, so a hero needing a higher rank
  // could never be unlocked.
  EXPECT_GE(CO::GetEggRankForEggPt(CO::MATERIAL_MAX), highestNeeded);
  // One clear of the first level at rank A (300 egg points) is the first step, not the last.
  EXPECT_GE(CO::GetEggRankForEggPt(300), 1);
  EXPECT_LT(CO::GetEggRankForEggPt(300), highestNeeded);
  // There is no fixture here to clear the static table for the tests that follow.
  CO::eggRankTable.clear();
}

TEST(GameTablesTest, DropAndWeaponStarGridsAreFilled) {
  const BattleTables::DropGrid drop = BattleTables::InitSetupDropTable();
  for (const auto& day : drop) {
    EXPECT_EQ(std::accumulate(day.begin(), day.end(), 0), 100) << "each day's weights are percentages";
    for (int w : day) EXPECT_GE(w, 0);
  }
  const BattleTables::WeaponStarGrid star = BattleTables::InitSetupWeaponStarTable();
  // Each row is a range from low to high. The lows have to rise from row to row, while
  // neighbouring ranges may overlap.
  for (size_t j = 0; j < star.size(); ++j) {
    EXPECT_LE(star[j][0], star[j][1]) << j;
    if (j > 0) {
      EXPECT_GT(star[j][0], star[j - 1][0]) << j;
    }
  }
  EXPECT_FLOAT_EQ(star[0][0], 1.0f);
}

// Each test runs in an empty data folder of its own and writes only the tables it needs.
class BrokenTablesTest : public rulestest::OwnAssetsTest {};

TEST_F(BrokenTablesTest, ReadersStopWithTheFileAndLine) {
  Put("data/dropTable.txt", "1,2,3,4,5,6\r\n1,2,3,4,5\r\n");
  try {
    BattleTables::InitSetupDropTable();
    ADD_FAILURE() << "a short line was read";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "data/dropTable");
    EXPECT_EQ(e.line(), 2);
  }
  Put("data/weaponStar.txt", "1.0,1.1\n1.2,abc\n");
  try {
    BattleTables::InitSetupWeaponStarTable();
    ADD_FAILURE() << "a word was read as a number";
  } catch (const DataError& e) {
    EXPECT_EQ(e.line(), 2);
  }
  Put("data/eggRank.txt", "0,0\n1,100\n2,100\n");
  try {
    CO::initSetUpEggRankTable();
    ADD_FAILURE() << "thresholds that do not rise were taken";
  } catch (const DataError& e) {
    EXPECT_EQ(e.line(), 3);
  }
  // Empty master data is reported like a broken table and not read as an empty repository.
  EXPECT_THROW(MasterDataRepository::FromJsonText("", "x.json"), DataError);
}

TEST_F(BrokenTablesTest, MissingTablesAreDataErrors) {
  EXPECT_THROW(BattleTables::InitSetupDropTable(), DataError);
  EXPECT_THROW(BattleTables::InitSetupWeaponStarTable(), DataError);
  EXPECT_THROW(CO::initSetUpEggRankTable(), DataError);
  engine::World world;
  engine::GameObject* o = world.CreateGameObject("ShareGameManager");
  // The component loads its level table while being added, so the error comes out of AddComponent
  // itself.
  EXPECT_THROW(o->AddComponent<ShareGameManager>(), DataError);
}

TEST_F(BrokenTablesTest, ShortLevelTableIsADataError) {
  std::string text;
  // Rows 0 to 100 are well formed but one short of the 102 needed, so only the row count can be
  // the reason for the error.
  for (int r = 0; r < 101; ++r) text += std::to_string(r) + "," + std::to_string(r * 10) + "\n";
  Put("data/lvExp.txt", text);
  // Made directly and not added to an object, so nothing is loaded before the explicit call below.
  ShareGameManager m;
  try {
    m.initSetUpExpTable();
    ADD_FAILURE() << "a table of 101 lines was taken";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "data/lvExp");
  }
}

// The lines also have a space after the comma, which must not disturb the numbers: row 101 still
// reads as 1010.
TEST_F(BrokenTablesTest, LevelTableWithCrLfReadsLikeLf) {
  std::string lf, crlf;
  for (int r = 0; r < 102; ++r) {
    const std::string line = std::to_string(r) + ", " + std::to_string(r * 10);
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  ShareGameManager a, b;
  Put("data/lvExp.txt", lf);
  // The first manager has to read before the second Put, since both versions are written to the
  // same file.
  a.initSetUpExpTable();
  Put("data/lvExp.txt", crlf);
  b.initSetUpExpTable();
  EXPECT_EQ(a.expData, b.expData);
  EXPECT_EQ(b.GetExpTableValue(101), 1010);
}

}  // namespace
