/*
 * Checks the game's master data tables from two directions. The shipped asset goes through Load(),
 * where the tests hold its numbers to the balance rules and to the limits in CO. Small JSON texts
 * go through FromJsonText(), where duplicate records and malformed input can be tried without
 * touching the asset. Lookups go by a record's own number and give null when it is absent, so the
 * tests assert on the pointer before they read a field.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "game/rules/MasterDataRepository.h"
#include "tests/game/rules/AssetsDirSwap.h"

using Const::CO;

namespace {

TEST(MasterDataTest, TheGamesAssetHoldsEveryRecordNamed) {
  const MasterDataRepository& m = MasterDataRepository::Load();
  EXPECT_EQ(&m, &MasterDataRepository::Load()) << "read once";

  ASSERT_EQ(m.enemys.Sheet1.size(), 6u);
  int ranged = 0;
  for (int no = 0; no < CO::MAX_ENEMY_TYPE; ++no) {
    const MstEnemyEntity* e = m.GetMstEnemy(no);
    ASSERT_NE(e, nullptr) << no;
    EXPECT_GT(e->hp, 0);
    EXPECT_GT(e->atk, 0);
    EXPECT_GE(e->def, 0);
    EXPECT_GT(e->atkSp, 0);
    EXPECT_GT(e->moveSp, 0);
    if (e->kinen != 0) ++ranged;
  }
  EXPECT_GE(ranged, 2);
  // Threat rises with the type: attack per second times life.
  for (int no = 1; no < CO::MAX_ENEMY_TYPE; ++no) {
    // atk is a float field, so the division keeps its fraction. With atk 10, atkSp 2 and hp 30 the
    // threat is 10 / 2 * 30 = 150. The loop above has already shown that atkSp is above zero.
    auto threat = [&](int n) { return m.GetMstEnemy(n)->atk / m.GetMstEnemy(n)->atkSp * m.GetMstEnemy(n)->hp; };
    EXPECT_GT(threat(no), threat(no - 1)) << no;
  }

  ASSERT_EQ(m.heros.Sheet1.size(), 6u);
  // Starting below zero lets hero 0, whose rank is 0, pass the strict comparison; from then on two
  // heroes may not share a rank.
  int previousRank = -1;
  for (int no = 0; no < CO::MAX_HERO; ++no) {
    const MstHeroEntity* h = m.GetMstHero(no);
    ASSERT_NE(h, nullptr) << no;
    EXPECT_EQ(h->initHiho, CO::GetInitHaveHiho(no)) << no;
    EXPECT_GT(h->needEggRank, previousRank) << no;
    previousRank = h->needEggRank;
  }
  EXPECT_EQ(m.GetMstHero(0)->needEggRank, 0) << "hero 0 is owned from the start";

  ASSERT_EQ(m.hihous.Sheet1.size(), 22u);
  std::set<std::string> names;
  for (int no = 0; no < CO::HIHOU_MAX; ++no) {
    const MstHihouEntity* h = m.GetMstHihou(no);
    ASSERT_NE(h, nullptr) << no;
    EXPECT_FALSE(h->name.empty()) << no;
    EXPECT_FALSE(h->discript.empty()) << no;
    names.insert(h->name);
  }
  EXPECT_EQ(names.size(), 22u) << "every treasure has its own name";

  // The prices begin at level 2, as level 1 has no record. Starting from 0 also demands that the
  // first price be positive.
  int previousPrice = 0;
  for (int lv = 2; lv <= CO::KYOKA_LV_MAX; ++lv) {
    const MstKyokasozairyo* k = m.GetMstKyokasozairyo(lv);
    ASSERT_NE(k, nullptr) << lv;
    EXPECT_GT(k->need, previousPrice) << lv;
    previousPrice = k->need;
  }
}

TEST(MasterDataTest, LookupOfAnUnknownNumberFindsNothing) {
  const MasterDataRepository& m = MasterDataRepository::Load();
  // Six enemies are numbered 0 to 5, so 6 is the first number past the end.
  EXPECT_EQ(m.GetMstEnemy(6), nullptr);
  EXPECT_EQ(m.GetMstEnemy(-1), nullptr);
  EXPECT_EQ(m.GetMstHero(6), nullptr);
  EXPECT_EQ(m.GetMstHihou(22), nullptr);
  EXPECT_EQ(m.GetMstKyokasozairyo(1), nullptr);
  EXPECT_EQ(m.GetMstKyokasozairyo(11), nullptr);
}

TEST(MasterDataTest, LookupGivesTheFirstRecordOfANumber) {
  // Two treasures share number 3. The other tables are empty but still present, because a table
  // left out is an error.
  const MasterDataRepository m = MasterDataRepository::FromJsonText(
      R"({"enemys":{"Sheet1":[]},"hihous":{"Sheet1":[{"no":3,"name":"a","discript":"x"},{"no":3,"name":"b","discript":"y"}]},
          "others":{"Kyokasozairyo":[]},"heros":{"Sheet1":[]}})",
      "test.json");
  ASSERT_NE(m.GetMstHihou(3), nullptr);
  EXPECT_EQ(m.GetMstHihou(3)->name, "a");
}

TEST(MasterDataTest, MalformedAssetNamesTheFileAndWhere) {
  struct Case {
    const char* text;
    // Where the text itself cannot be parsed this is the line of the fault, counted from 1. It is
    // 0 when the text parsed and a table or field inside it was wrong.
    int line;
    const char* mentions;
  };
  const Case cases[] = {
      {"{\n\"enemys\": {\n\"Sheet1\": [\n{\"no\": 0,,}\n]}}", 4, "valid JSON"},
      {"[]", 1, "one JSON object"},
      {R"({"enemys":{"Sheet1":[{"no":0,"hp":1,"atk":1,"def":1,"atkSp":1,"exp":1,"kinen":0}]}})", 0,
       "enemys.Sheet1[0]: the field \"moveSp\""},
      {R"({"enemys":{"Sheet1":[]},"hihous":{"Sheet1":[{"no":"0","name":"a","discript":"b"}]}})", 0,
       "hihous.Sheet1[0]: the field \"no\" must be an integer"},
      {R"({"enemys":{"Sheet1":[]},"hihous":{"Sheet1":[]},"others":{}})", 0, "others.Kyokasozairyo"},
      {R"({"enemys":{"Sheet1":[]},"hihous":{"Sheet1":[]},"others":{"Kyokasozairyo":[]}})", 0, "heros"},
      // Numbers too large for their field.
      {"{\n\"enemys\": {\"Sheet1\": [\n{\"no\": 0, \"hp\": 1e950}]}}", 3, "the number 1e950 is too large"},
      {"{\"enemys\": {\"Sheet1\": [{\"no\": -1e999}]}}", 1, "the number -1e999 is too large"},
      {R"({"enemys":{"Sheet1":[{"no":0,"hp":1,"atk":1e300,"def":1,"atkSp":1,"exp":1,"kinen":0,"moveSp":1}]}})", 0,
       "enemys.Sheet1[0]: the field \"atk\" must be a number within the range of a float"},
      {R"({"enemys":{"Sheet1":[{"no":0,"hp":3000000000}]}})", 0, "the field \"hp\" must be an integer"},
      {R"({"enemys":{"Sheet1":[{"no":0,"hp":3e9}]}})", 0, "the field \"hp\" must be an integer"},
  };
  for (const auto& c : cases) {
    try {
      MasterDataRepository::FromJsonText(c.text, "Master Data Repository.json");
      // Reached when no exception was thrown, meaning that the bad text was accepted.
      ADD_FAILURE() << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "Master Data Repository.json");
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
