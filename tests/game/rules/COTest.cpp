/*
 * Checks the shared rules of the game as plain functions: damage, enhancement formulas, material
 * sums, weapon base values, egg ranks and the centre of an object. Most cases are tables of input
 * and expected result, with values outside the valid range included. Two things outlive a single
 * call: the egg rank table, which is static and has to be cleared after use, and the save, which
 * the tests reading it reach through a fixture with its own folder.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Bounds.h"
#include "engine/core/World.h"
#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "tests/game/rules/SaveTestSupport.h"

using Const::CO;

namespace {

struct DamageCase {
  float atk, def;
  int damage;
};

// The damage is atk / 40 + (atk / 2 - def / 4), cut to a whole number and held between 1 and
// INT_MAX. An attack of 10 against 100 gives 0.25 + 5 - 25, which is below zero and so becomes 1.
TEST(DamageCalcTest, AttackAgainstDefenceIsAtLeastOne) {
  const DamageCase cases[] = {
      {100, 60, 37},        // 2.5 + (50 - 15) = 37.5
      {10, 100, 1},         // below zero
      {0, 0, 1},            // nothing at all still hurts
      {80, 400, 1},         // defence far above attack
      {200, 0, 105},        // 5 + 100
      {4, 0, 2},            // 0.1 + 2
      {3, 0, 1},            // 1.575
      {-100, 0, 1},         // a negative attack
      {1e30f, 0, INT_MAX},  // held within an int
  };
  for (const auto& c : cases) EXPECT_EQ(CO::DamageCalc(c.atk, c.def), c.damage) << c.atk << " against " << c.def;
}

TEST(DamageCalcTest, WorksInSinglePrecision) {
  // In double precision these come out a hair below the integer and would lose one point.
  const DamageCase cases[] = {{6, 0.6f, 3}, {8, 4.8f, 3}, {12, 1.2f, 6}};
  for (const auto& c : cases) EXPECT_EQ(CO::DamageCalc(c.atk, c.def), c.damage) << c.atk << " against " << c.def;
}

TEST(KyokaFormulaTest, EveryFormulaGivesNothingAtLevelOne) {
  EXPECT_EQ(CO::KyokaHpCalc(1), 0);
  EXPECT_EQ(CO::KyokaAtkCalc(1), 0);
  EXPECT_EQ(CO::KyokaDefCalc(1), 0);
  EXPECT_FLOAT_EQ(CO::KyokaAtkSpCalc(1), 0.0f);
  EXPECT_EQ(CO::KyokaHealCalc(1), 0);
  EXPECT_FLOAT_EQ(CO::KyokaShigenCalc(1), 0.0f);
  EXPECT_EQ(CO::KyokaTamagoKara(1), 0);
}

TEST(KyokaFormulaTest, LevelTen) {
  EXPECT_EQ(CO::KyokaHpCalc(10), 450);
  EXPECT_EQ(CO::KyokaAtkCalc(10), 90);
  EXPECT_EQ(CO::KyokaDefCalc(10), 90);
  EXPECT_FLOAT_EQ(CO::KyokaAtkSpCalc(10), 0.45f);
  EXPECT_EQ(CO::KyokaHealCalc(10), 450);
  EXPECT_FLOAT_EQ(CO::KyokaShigenCalc(3), 0.1f);
  EXPECT_EQ(CO::KyokaTamagoKara(10), 1800);
}

// The sum is clamped, not refused: 30 - 50 gives 0, and a gain beyond the maximum still fills up
// to it.
TEST(GetMaterialZogenTest, HeldWithinZeroAndMaterialMax) {
  struct Case {
    int base, zobun, result;
  };
  const Case cases[] = {
      {99'999'990, 50, 99'999'999},
      {30, -50, 0},
      {30, -30, 0},
      {30, 20, 50},
      {0, 99'999'999, 99'999'999},
      {99'999'999, 1, 99'999'999},
      // Sums beyond 32 bits neither wrap to a loss nor to a gain.
      {99'999'999, INT_MAX, 99'999'999},
      {0, INT_MIN, 0},
      {INT_MAX, INT_MAX, 99'999'999},
  };
  for (const auto& c : cases) EXPECT_EQ(CO::GetMaterialZogen(c.base, c.zobun), c.result) << c.base << " + " << c.zobun;
}

TEST(GetSobiBaseTest, BaseValuesPerWeaponKind) {
  for (int no = 0; no < CO::MAX_SWORD_TYPE; ++no) {
    const SobiData s = CO::GetSobiBase(no);
    EXPECT_EQ(s.sobiNo, no);
    EXPECT_EQ(s.Atk, 100 + 10 * no);
    EXPECT_EQ(s.Def, 100 + 10 * no);
    EXPECT_EQ(s.sobiRank, -1);
    EXPECT_EQ(s.sobiType, 0);
    for (int k = 0; k < CO::WEAPON_EFFECT_MAX; ++k) {
      EXPECT_EQ(s.EffectType[k], -1);
      EXPECT_EQ(s.EffectValue[k], 0.0f);
    }
  }
  // Numbers just outside the range on both sides: the record keeps the number asked for but has no
  // attack or defence.
  for (int no : {6, -1}) {
    const SobiData s = CO::GetSobiBase(no);
    EXPECT_EQ(s.sobiNo, no);
    EXPECT_EQ(s.Atk, 0);
    EXPECT_EQ(s.Def, 0);
  }
}

TEST(GetWeaponEffectBaseTest, PerKind) {
  // One entry per effect kind. The loop runs to WEAPON_EFFECT_TYPE_MAX, so a new kind needs a
  // value here too.
  const float expected[] = {0.5f, 0.5f, 0.5f, 0.125f, 0.1f, 0.5f};
  for (int k = 0; k < CO::WEAPON_EFFECT_TYPE_MAX; ++k) EXPECT_FLOAT_EQ(CO::GetWeaponEffectBase(k), expected[k]) << k;
  EXPECT_EQ(CO::GetWeaponEffectBase(6), 0.0f);
  EXPECT_EQ(CO::GetWeaponEffectBase(-1), 0.0f);
}

TEST(GetInitHaveHihoTest, PerHero) {
  const int expected[] = {20, 21, 3, 15, 10, 16};
  for (int h = 0; h < CO::MAX_HERO; ++h) EXPECT_EQ(CO::GetInitHaveHiho(h), expected[h]);
  // An unknown hero gets -1 and not 0, because 0 is the number of a real treasure.
  EXPECT_EQ(CO::GetInitHaveHiho(6), -1);
  EXPECT_EQ(CO::GetInitHaveHiho(-1), -1);
}

class GetKyokaLvTest : public rulestest::SaveFolderTest {};

TEST_F(GetKyokaLvTest, ReadsTheSavedLevelOfEachElement) {
  SaveData& s = SaveData::Instance();
  // The order of the pointers is the numbering of the elements. Each field gets its own value (k +
  // 2), so two swapped elements would show.
  int* fields[] = {&s.Kyoka_Hp,  &s.Kyoka_Atk,    &s.Kyoka_Def,      &s.Kyoka_AtkSp,    &s.Kyoka_Heal,
                   &s.Kyoka_Egg, &s.Kyoka_Shigen, &s.Kyoka_KenheiLv, &s.Kyoka_YumiheiLv};
  for (int k = 0; k < CO::KYOKAYOSO_NUM; ++k) *fields[k] = k + 2;
  // Kyoka_Lack is not among the numbered elements. With 7 saved here, element 9 must still answer
  // 0.
  s.Kyoka_Lack = 7;
  for (int k = 0; k < CO::KYOKAYOSO_NUM; ++k) EXPECT_EQ(CO::GetKyokaLv(k), k + 2) << k;
  EXPECT_EQ(CO::GetKyokaLv(9), 0);
  EXPECT_EQ(CO::GetKyokaLv(-1), 0);
}

class EggRankTest : public ::testing::Test {
 protected:
  // The table is static and would otherwise leak into the next test, which may count on an empty
  // one.
  void TearDown() override { CO::eggRankTable.clear(); }
};

// The rank is the last row whose threshold is reached, the threshold itself included: 99 is rank 0
// and 100 is rank 1. Negative points stay at rank 0.
TEST_F(EggRankTest, RisesWithEachThresholdReached) {
  CO::eggRankTable = {{"0", "0"}, {"1", "100"}, {"2", "300"}};
  const std::pair<int, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {5000, 2}, {-5, 0}};
  for (auto [pt, rank] : cases) EXPECT_EQ(CO::GetEggRankForEggPt(pt), rank) << pt;
}

// Rank 0 is the starting point whatever its row says, so 10 points reach rank 1 despite the 999999
// in row 0.
TEST_F(EggRankTest, RowZeroThresholdIsNotRead) {
  CO::eggRankTable = {{"0", "999999"}, {"1", "10"}};
  EXPECT_EQ(CO::GetEggRankForEggPt(10), 1);
}

TEST_F(EggRankTest, SingleRowOrNoTableGivesRankZero) {
  EXPECT_EQ(CO::GetEggRankForEggPt(1'000'000), 0);
  CO::eggRankTable = {{"0", "0"}};
  EXPECT_EQ(CO::GetEggRankForEggPt(99'999'999), 0);
}

TEST_F(EggRankTest, LoadsTheGamesTable) {
  CO::initSetUpEggRankTable();
  ASSERT_GE(CO::eggRankTable.size(), 7u) << "six heroes need ranks up to 5 and more ranks to aim for";
  EXPECT_EQ(CO::GetEggRankForEggPt(0), 0);
  EXPECT_EQ(CO::GetEggRankForEggPt(99'999'999), static_cast<int>(CO::eggRankTable.size()) - 1);
}

class EggRankFromSaveTest : public rulestest::SaveFolderTest {
 protected:
  void TearDown() override {
    CO::eggRankTable.clear();
    SaveFolderTest::TearDown();
  }
};

// The call without an argument takes the points from the save. 150 lies between 100 and 300, hence
// rank 1.
TEST_F(EggRankFromSaveTest, UsesTheSavedEggPoints) {
  CO::eggRankTable = {{"0", "0"}, {"1", "100"}, {"2", "300"}};
  SaveData::Instance().EggPt = 150;
  EXPECT_EQ(CO::GetEggRankForEggPt(), 1);
}

// Reports fixed bounds whatever the transform says, so the expected centre depends only on the
// boxes given.
class TestBox : public engine::Component, public engine::BoundsSource {
 public:
  TestBox(engine::BoundsKind kind, engine::Bounds b) : kind_(kind), b_(b) {}
  engine::BoundsKind boundsKind() const override { return kind_; }
  engine::Bounds worldBounds() const override { return b_; }

 private:
  engine::BoundsKind kind_;
  engine::Bounds b_;
};

TEST(GetCenterPositionTest, OwnPositionWithoutCollidersOrRenderers) {
  engine::World world;
  engine::GameObject* o = world.CreateGameObject("Empty");
  o->transform().SetPosition({1, 2, 3});
  world.CreateGameObject("Child", &o->transform());
  EXPECT_EQ(CO::GetCenterPosition(*o), engine::Vec3(1, 2, 3));
}

// The two boxes together span (0, -2, 0) to (6, 2, 2), whose middle is (3, 0, 1). The root's own
// position at x = 100 must not count once there are bounds, and the inactive child must.
TEST(GetCenterPositionTest, CentreOfAllBoundsOfTheObjectAndItsDescendantsInactiveIncluded) {
  engine::World world;
  engine::GameObject* o = world.CreateGameObject("Root");
  o->transform().SetPosition({100, 0, 0});
  o->AddComponent<TestBox>(engine::BoundsKind::Collider, engine::Bounds::FromMinMax({0, 0, 0}, {2, 2, 2}));
  engine::GameObject* child = world.CreateGameObject("Child", &o->transform());
  child->AddComponent<TestBox>(engine::BoundsKind::Renderer, engine::Bounds::FromMinMax({4, -2, 0}, {6, 0, 2}));
  child->SetActive(false);
  EXPECT_EQ(CO::GetCenterPosition(*o), engine::Vec3(3, 0, 1));
}

}  // namespace
