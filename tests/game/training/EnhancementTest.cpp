// Enhancement: levels, bonus texts and prices at each boundary, buying with exactly enough, the top
// level, and no purchase without the material.
#include <gtest/gtest.h>

#include "game/training/KyokaInfoDialogController.h"
#include "game/training/KyokaUIController.h"
#include "game/training/TrainingFixture.h"
#include "game/training/TrainingUi.h"

namespace trainingtest {
namespace {

class EnhancementTest : public TrainingFixture {
 protected:
  // Prepares a save with the given level and material, then goes through the tab and the row of
  // `kind` to its dialog. The save is filled in before the scene opens, so the first texts shown
  // already come from these values. The name hides the fixture's own Open(), which is why that
  // call is qualified.
  KyokaInfoDialogController* Open(int kind, int level, int material) {
    SaveData& save = GrownSave(TwentyPieces());
    *KyokaInfoDialogController::KyokaLevelField(save, kind) = level;
    save.MtKyoka = material;
    TrainingFixture::Open();
    Tap("KyokaTabBtn");
    Tap("KyokaElement" + std::to_string(kind));
    return Get<KyokaInfoDialogController>("KyokaInfoDialog");
  }
};

// The bonus counts the steps above level 1: kind 3 at level 10 is 9 steps of 5%, so "+45%", and
// kind 5 at level 3 is 2 steps of 200. Level 1 has no step and gives an empty text, and kinds 7
// and 8 give none even at higher levels.
TEST(EnhancementTexts, BonusOfEveryKind) {
  const struct {
    int kind, level;
    const char* text;
  } cases[] = {{0, 1, ""},    {0, 2, "+50"},  {1, 5, "+40"},   {2, 10, "+90"}, {3, 3, "+10%"}, {3, 10, "+45%"},
               {4, 2, "+50"}, {5, 3, "+400"}, {6, 10, "-45%"}, {6, 2, "-5%"},  {7, 5, ""},     {8, 10, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(KyokaInfoDialogController::BonusText(c.kind, c.level), c.text) << c.kind << " at " << c.level;
}

TEST_F(EnhancementTest, LevelOneShowsNoBonusAndThePriceOfLevelTwo) {
  auto* d = Open(0, 1, 5000);
  EXPECT_TRUE(CanvasOn("KyokaInfoDialog"));
  EXPECT_EQ(d->LvLb->text, "Lv.1");
  EXPECT_EQ(d->KyokaLb->text, "");
  EXPECT_EQ(d->NeedMtKyokaLb->text, "30");
  EXPECT_EQ(d->DiscpriptTx->text, "体力の最大値アップ");
}

TEST_F(EnhancementTest, BuyingLevelTenWithExactlyEnoughLeavesNothingAndHidesThePrice) {
  auto* d = Open(3, 9, 1000);
  // The price of level 10 is 1000, equal to what is held, so the comparison must accept equality.
  EXPECT_TRUE(training::Interactable(d->KyokaBtn));
  Tap("KyokaBtn");
  EXPECT_EQ(d->LvLb->text, "Lv.10");
  EXPECT_EQ(d->KyokaLb->text, "+45%");
  EXPECT_FALSE(d->NeedMtKyokaLb->gameObject().activeSelf());
  EXPECT_FALSE(d->KyokaBtn->gameObject().activeSelf());
  EXPECT_FALSE(d->KyokaSozaiImg->activeSelf());
  EXPECT_EQ(hub->MtKyokaTx->text, "0");
  EXPECT_EQ(Get<KyokaUIController>("KyokaUI")->MtKyokaTx->text, "0");
  // Read back from the file: the purchase has to save by itself, as the test never calls Save().
  const SaveData disk = FromFile();
  EXPECT_EQ(disk.Kyoka_AtkSp, 10);
  EXPECT_EQ(disk.MtKyoka, 0);
  d->PushKyokaBtn();  // at the top level nothing happens
  EXPECT_EQ(SaveData::Instance().Kyoka_AtkSp, 10);
}

TEST_F(EnhancementTest, EachLevelBoundaryCostsItsPrice) {
  const int prices[] = {30, 60, 100, 160, 240, 350, 500, 700, 1000};
  // 3140 is the sum of the nine prices, so the last purchase, 1000 for level 10, takes exactly
  // what is left.
  auto* d = Open(6, 1, 3140);
  for (int level = 1; level < 10; ++level) {
    // prices[level - 1] is the cost of going from `level` to the next one: 30 at level 1, 1000 at
    // level 9.
    EXPECT_EQ(d->NeedMtKyokaLb->text, std::to_string(prices[level - 1])) << level;
    const int before = SaveData::Instance().MtKyoka;
    d->PushKyokaBtn();
    EXPECT_EQ(SaveData::Instance().MtKyoka, before - prices[level - 1]);
    EXPECT_EQ(SaveData::Instance().Kyoka_Shigen, level + 1);
  }
  EXPECT_EQ(SaveData::Instance().MtKyoka, 0);
  Steps(1);
  EXPECT_EQ(Get<KyokaUIController>("KyokaUI")
                ->KyokaElements[6]
                ->transform()
                .Find("Lv")
                ->gameObject()
                .GetComponent<engine::ui::Text>()
                ->text,
            "Lv.10");
}

// Each enhancement row says what its kind gives now and what the next level gives.
TEST_F(EnhancementTest, EachRowTellsTheCurrentAndTheNextValue) {
  // Where BonusText gives only the current bonus, ValueText also spells out zero and the next
  // level. Kinds 7 and 8 show the level itself as a factor, and level 10 has no next value, so it
  // shows the maximum mark instead of an arrow.
  const struct {
    int kind, level;
    const char* text;
  } cases[] = {{0, 1, "+0 → +50"},    {1, 3, "+20 → +30"},   {3, 1, "+0% → +5%"}, {3, 10, "+45% (最大)"},
               {5, 2, "+200 → +400"}, {6, 4, "-15% → -20%"}, {7, 1, "x1 → x2"},   {8, 10, "x10 (最大)"}};
  for (const auto& c : cases) EXPECT_EQ(KyokaUIController::ValueText(c.kind, c.level), c.text) << c.kind;
  auto* d = Open(1, 3, 500);
  // Looks the label up on each call, so the text read after the purchase is the current one.
  auto value = [&](int kind) {
    return Get<KyokaUIController>("KyokaUI")
        ->KyokaElements[static_cast<size_t>(kind)]
        ->transform()
        .Find("ValueLb")
        ->gameObject()
        .GetComponent<engine::ui::Text>()
        ->text;
  };
  EXPECT_EQ(value(1), "+20 → +30");
  // Level 3 to 4 costs 100 of the 500 held, so the purchase goes through.
  d->PushKyokaBtn();
  Steps(1);
  EXPECT_EQ(value(1), "+30 → +40") << "the row follows the purchase";
}

TEST_F(EnhancementTest, TooLittleMaterialBuysNothing) {
  // One short of the 160 that level 5 costs.
  auto* d = Open(1, 4, 159);
  EXPECT_EQ(d->NeedMtKyokaLb->text, "160");
  EXPECT_FALSE(training::Interactable(d->KyokaBtn));
  d->PushKyokaBtn();  // refused even when called directly
  EXPECT_EQ(SaveData::Instance().Kyoka_Atk, 4);
  EXPECT_EQ(SaveData::Instance().MtKyoka, 159);
}

}  // namespace
}  // namespace trainingtest
