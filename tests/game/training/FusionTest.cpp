// Fusion: the attack and defence gain, the effect values drawn from the material, a rank more for
// every rank; choosing base and material in the panel, the refusals, and the fused piece in place
// of the base.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "game/training/TrainingFixture.h"
#include "game/training/TrainingUi.h"
#include "game/training/YugoResultContoroller.h"
#include "game/training/YugoResultWeaponInfoController.h"
#include "game/training/YugoUIController.h"
#include "game/training/YugoWeaponinfoController.h"

namespace trainingtest {
namespace {

// The cases fit half of the material's lead, cut to a whole number and held between 10 and 50: 130
// over 100 gives 15, 121 gives 10 from 10.5, and 203 gives 50 from 51. A material that is equal or
// weaker still gives 10.
TEST(FusionRules, AttackAndDefenceGainBetweenTenAndFifty) {
  const struct {
    int moto, sozai, add;
  } cases[] = {{100, 100, 10}, {120, 100, 10}, {100, 130, 15}, {100, 121, 10}, {100, 160, 30},
               {100, 201, 50}, {100, 250, 50}, {0, 101, 50},   {100, 203, 50}};
  for (const auto& c : cases)
    EXPECT_EQ(YugoUIController::GetYugoAddAtkDefValue(c.moto, c.sozai), c.add) << c.moto << " + " << c.sozai;
}

TEST(FusionRules, EffectValuesGrowFromTheMaterialUpToTwiceTheirBase) {
  // Effect 0 (HP) has the base value 0.5.
  const struct {
    // The gain depends on how far the material is ahead: 0.025 when it is equal or lower, 0.05
    // when it is 0.1 higher, and no more than 0.05 when it is 0.8 higher. The third case stops at
    // 1.0, twice the base value, although the smallest gain would pass it.
    float base, material, result;
  } cases[] = {{0.20f, 0.30f, 0.25f},
               {0.30f, 0.20f, 0.325f},
               {0.99f, 1.0f, 1.0f},
               {0.10f, 0.90f, 0.15f},
               {0.30f, 0.30f, 0.325f}};
  for (const auto& c : cases) {
    const SobiData out = YugoUIController::YugoExecProc(Piece(1, 2, 0, 10, 10, {{0, c.base}}),
                                                        Piece(2, 2, 0, 10, 10, {{0, c.material}}));
    EXPECT_NEAR(out.EffectValue[0], c.result, 1e-5f) << c.base << " with " << c.material;
  }
}

TEST(FusionRules, OnlyEffectsBothPiecesHaveChangeAndTheBaseKeepsItsIdentity) {
  // The two pieces share no effect, so the base's effects must come out untouched and the
  // material's must not be added. Attack rises by the minimum, 120 to 130, because the material is
  // weaker; defence rises by half of 70, from 90 to 125.
  SobiData base = Piece(7, 4, 3, 120, 90, {{1, 0.05f}});
  base.Name = "base";
  const SobiData out = YugoUIController::YugoExecProc(base, Piece(8, 4, 5, 100, 160, {{3, 0.1f}, {4, 0.2f}}));
  EXPECT_EQ(out.SNum, 7);
  EXPECT_EQ(out.sobiNo, 3);
  EXPECT_EQ(out.Name, "base");
  EXPECT_EQ(out.Atk, 130);
  EXPECT_EQ(out.Def, 125);
  EXPECT_EQ(out.sobiRank, 5);
  EXPECT_EQ(out.EffectType, base.EffectType);
  EXPECT_EQ(out.EffectValue, base.EffectValue);
}

TEST(FusionRules, EveryRankGivesTheNext) {
  // Stops at 9 because rank 10 is the top and has no next rank.
  for (int rank = 1; rank <= 9; ++rank)
    EXPECT_EQ(YugoUIController::YugoExecProc(Piece(1, rank, 0, 10, 10), Piece(2, rank, 0, 10, 10)).sobiRank, rank + 1);
}

class FusionPanelTest : public TrainingFixture {
 protected:
  const std::string kTable = "YugoUI/SafeArea/Panel/SobiScroll/SobiElementTable";
  // Must run before Choose() or any use of `yugo` and `info`, which are null until then.
  // `equipped` is the SNum of a piece, not its row.
  void OpenFusion(std::vector<SobiData> pieces, int equipped) {
    GrownSave(std::move(pieces)).CrSobiSNum = equipped;
    Open();
    Tap("YugoTabBtn");
    yugo = Get<YugoUIController>("YugoUI");
    info = Get<YugoWeaponinfoController>("YugoWeaponInfo");
    ASSERT_EQ(hub->ShownTab(), "YugoUI");
  }
  // Presses a row, which opens the info panel, then the panel button that puts the piece in the
  // base or the material slot. `row` counts from 0 in the table and is not an SNum. The rows are
  // fetched anew on each call, since a fusion changes them.
  void Choose(int row, bool base) {
    training::Rows(Obj(kTable))[row]->ThisBtn->onClick.Invoke();
    ASSERT_TRUE(info->Shown());
    Tap(base ? "YugoBtn" : "SozaiBtn");
  }
  // One flag per row in table order, so a whole selection state can be compared at once.
  std::vector<bool> Enabled() {
    std::vector<bool> out;
    for (auto* r : training::Rows(Obj(kTable))) out.push_back(r->ThisBtn->interactable());
    return out;
  }
  YugoUIController* yugo = nullptr;
  YugoWeaponinfoController* info = nullptr;
};

TEST_F(FusionPanelTest, ChoosingABaseLeavesOnlyItsRankAndTheSamePieceCannotBeBoth) {
  OpenFusion({Piece(1, 2, 0, 10, 10), Piece(2, 1, 1, 10, 10), Piece(3, 2, 2, 10, 10), Piece(4, 10, 3, 10, 10)}, 2);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false})) << "rank 10 cannot be fused";
  EXPECT_FALSE(training::Interactable(yugo->YugoExecBtn));
  Choose(0, true);
  EXPECT_EQ(yugo->YugomotoSobi.SNum, 1);
  // Only the two pieces of rank 2 stay enabled. The base's own row is one of them, which lets the
  // next step choose it again as material.
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(info->Shown()) << "the info panel stays open";
  Choose(0, false);
  EXPECT_EQ(yugo->SozaiSobi.SNum, 1);
  // An SNum of -1 marks an empty slot.
  EXPECT_EQ(yugo->YugomotoSobi.SNum, -1) << "the base slot is emptied";
  EXPECT_FALSE(training::Interactable(yugo->YugoExecBtn));
  // Row 2 holds SNum 3, also of rank 2, so both slots are now filled with different pieces of one
  // rank and the button opens.
  Choose(2, true);
  EXPECT_TRUE(training::Interactable(yugo->YugoExecBtn));
}

TEST_F(FusionPanelTest, TheEquippedPieceMayBeTheBaseButNeverTheMaterial) {
  OpenFusion({Piece(1, 1, 0, 10, 10), Piece(2, 1, 1, 10, 10)}, 1);
  training::Rows(Obj(kTable))[0]->ThisBtn->onClick.Invoke();
  EXPECT_FALSE(training::Interactable(info->SozaiBtn));
  EXPECT_TRUE(training::Interactable(info->YugoBtn));
  // Calls the handler directly, past the disabled button, so the refusal has to be in the handler
  // too.
  info->PushSozaiBtn();
  EXPECT_EQ(yugo->SozaiSobi.SNum, -1) << "refused whatever pressed the button";
}

TEST_F(FusionPanelTest, FusingReplacesTheBaseInPlaceRemovesTheMaterialAndSaves) {
  OpenFusion({Piece(1, 1, 0, 10, 10), Piece(2, 2, 1, 120, 90, {{0, 0.2f}}), Piece(3, 1, 2, 10, 10),
              Piece(4, 2, 3, 100, 160, {{0, 0.3f}})},
             2);
  // Row 1 is SNum 2, the equipped piece, as base; row 3 is SNum 4 as material. The expected
  // numbers follow from the rules above: 120 + 10 attack, 90 + 35 defence, 0.2 + 0.05 for the
  // shared effect.
  Choose(1, true);
  Choose(3, false);
  Tap("YugoExecBtn");
  EXPECT_EQ(RowSNums(kTable), (std::vector<int>{1, 2, 3}));
  // A copy, so that it can be compared with the record read back from the file.
  const SobiData fused = SaveData::Instance().SwordSobiList[1];
  EXPECT_EQ(fused.sobiRank, 3);
  EXPECT_EQ(fused.Atk, 130);
  EXPECT_EQ(fused.Def, 125);
  EXPECT_NEAR(fused.EffectValue[0], 0.25f, 1e-5f);
  const SaveData disk = FromFile();
  // Stops the test here if the size is wrong, because the next line indexes the list.
  ASSERT_EQ(disk.SwordSobiList.size(), 3u);
  EXPECT_EQ(disk.SwordSobiList[1], fused);
  // The fused piece keeps the base's SNum, so the equipped number still points to it without being
  // changed.
  EXPECT_EQ(disk.CrSobiSNum, 2) << "what is equipped stays";
  EXPECT_TRUE(training::Rows(Obj(kTable))[1]->HasEquipMark());
  EXPECT_EQ(yugo->YugomotoSobi.SNum, -1);
  EXPECT_EQ(yugo->SozaiSobi.SNum, -1);
  EXPECT_FALSE(training::Interactable(yugo->YugoExecBtn));
  EXPECT_FALSE(info->Shown());

  auto* result = Get<YugoResultContoroller>("YugoResult");
  auto* after = result->ResultInfo.get();
  EXPECT_EQ(result->PreInfo->RowValue("AtkTitle")->text, "120");
  EXPECT_EQ(after->RowValue("AtkTitle")->text, "130");
  // Yellow marks a value that the fusion raised, while its title stays white. The piece has one
  // effect, so the second effect row has nothing to mark.
  EXPECT_EQ(after->RowValue("AtkTitle")->color, YugoResultWeaponInfoController::kYellow);
  EXPECT_EQ(after->RowTitle("AtkTitle")->color, YugoResultWeaponInfoController::kWhite);
  EXPECT_EQ(after->RowValue("InfoLb/EffectTitle0")->color, YugoResultWeaponInfoController::kYellow);
  EXPECT_EQ(after->RowValue("InfoLb/EffectTitle1")->color, YugoResultWeaponInfoController::kWhite);
  Tap("ConfirmBtn");
  // The result panel is hidden through its alpha, so that is what is checked.
  EXPECT_FALSE(result->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha() > 0);
}

TEST_F(FusionPanelTest, UnequalRanksOrAMissingSlotFuseNothing) {
  OpenFusion({Piece(1, 1, 0, 10, 10), Piece(2, 2, 1, 10, 10)}, 1);
  Choose(0, true);
  // Only the base is set here, so this press must do nothing.
  yugo->PushYugoExecBtn();
  // Set directly, because the table disables rows of another rank once a base is chosen.
  yugo->SetSozai(SaveData::Instance().SwordSobiList[1]);  // a rank-2 material on a rank-1 base
  EXPECT_FALSE(yugo->CheckEnableYugo());
  yugo->PushYugoExecBtn();
  // Both pieces are still there, so neither press used up the material.
  EXPECT_EQ(SaveData::Instance().SwordSobiList.size(), 2u);
}

}  // namespace
}  // namespace trainingtest
