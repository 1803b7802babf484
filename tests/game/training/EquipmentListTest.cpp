// The equipment panel: rows in acquisition order with the "E" mark, pieces of unknown kinds
// dropped, the detail rows, equipping without a rebuild, deleting, and a long list that scrolls by
// touch and by the mouse wheel.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollWheel.h"
#include "engine/ui/Selectable.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/training/TrainingFixture.h"
#include "game/training/TrainingUi.h"
#include "game/training/WeaponInfoDialogController.h"

namespace trainingtest {
namespace {

// Shared lookups for the panel. Rows and RowSNums come from the base fixture and give the list in
// the order shown.
class EquipmentListTest : public TrainingFixture {
 protected:
  WeaponInfoDialogController* Dialog() { return Get<WeaponInfoDialogController>("WeaponInfoDialog"); }
  // Counts the marks over the whole list, so a mark left behind on another row is noticed too.
  int Marked() {
    int n = 0;
    for (auto* r : Rows()) n += r->HasEquipMark();
    return n;
  }
};

TEST_F(EquipmentListTest, TwentyPiecesGiveTwentyRowsInOrderWithTheMarkOnTheEquippedOne) {
  // GrownSave hands back the live save, so the equipped number can still be set before the scene
  // is built. Numbers start at 100, which puts 107 in row 7.
  GrownSave(TwentyPieces()).CrSobiSNum = 107;
  Open();
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(100 + i);
  EXPECT_EQ(RowSNums(), expected);
  ASSERT_EQ(Rows().size(), 20u);
  EXPECT_TRUE(Rows()[7]->HasEquipMark());
  EXPECT_EQ(Marked(), 1);
  EXPECT_EQ(Rows()[2]->RankTx->text, "+3");
}

TEST_F(EquipmentListTest, AnEmptyListOrAnEquippedNumberOfNoPieceShowNoMark) {
  GrownSave({});
  Open();
  EXPECT_TRUE(Rows().empty());
  Steps(1);
  // The first world goes away before the second save is made, so Open builds new rows from it.
  // Pointers into the old scene are dead from here on.
  world.reset();
  GrownSave(TwentyPieces()).CrSobiSNum = 999;
  Open();
  EXPECT_EQ(Rows().size(), 20u);
  // 999 belongs to no piece, and the panel must not fall back to marking some other row.
  EXPECT_EQ(Marked(), 0);
}

TEST_F(EquipmentListTest, PiecesOfUnknownKindsAreDroppedBeforeAnyListIsBuilt) {
  // The third argument is the kind: 0 and 5 stay, 7 and -1 go.
  GrownSave({Piece(1, 1, 0, 10, 10), Piece(2, 1, 7, 10, 10), Piece(3, 1, -1, 10, 10), Piece(4, 1, 5, 10, 10)});
  Open();
  EXPECT_EQ(RowSNums(), (std::vector<int>{1, 4}));
  // The pieces are taken out of the save's list itself and not just left out of the view, so both
  // have the same length.
  EXPECT_EQ(SaveData::Instance().SwordSobiList.size(), 2u);
}

TEST_F(EquipmentListTest, TheDetailShowsStatsEffectsAndRankStars) {
  // Piece takes number, rank, kind, attack, defence and then pairs of effect type and value, where
  // 0.05 stands for 5 percent.
  GrownSave({Piece(1, 3, 2, 120, 80, {{1, 0.05f}, {3, 0.0125f}}), Piece(2, 1, 0, 10, 10, {{5, 0.004f}})});
  Open();
  Tap("SobiUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement0");
  auto* d = Dialog();
  ASSERT_TRUE(d->Shown());
  // Two stats come first, then five effect slots. 0.0125 is 1.25 percent and is shown as +1%;
  // slots without an effect show dashes in both columns.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"攻撃力", "120"}, {"守備力", "80"}, {"攻撃力", "+5%"}, {"攻撃速度", "+1%"},
      {"---", "---"},    {"---", "---"},   {"---", "---"}};
  // Runs parallel to rows above: entry i names the place where pair i must appear, so both need
  // the same order and length.
  const char* paths[] = {"AtkTitle",
                         "DefTitle",
                         "InfoLb/EffectTitle0",
                         "InfoLb/EffectTitle1",
                         "InfoLb/EffectTitle2",
                         "InfoLb/EffectTitle3",
                         "InfoLb/EffectTitle4"};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(d->RowTitle(paths[i])->text, rows[i].first) << paths[i];
    EXPECT_EQ(d->RowValue(paths[i])->text, rows[i].second) << paths[i];
  }
  int stars = 0;
  // All star objects exist at any rank and only the active ones are counted; a bool adds one or
  // nothing.
  for (auto* s : d->RankStars->transform().children()) stars += s->gameObject().activeSelf();
  EXPECT_EQ(stars, 3);
  // The dialog is still open and is filled again for the second piece, so nothing of the first may
  // remain in the slot.
  hub->PushWeaponBtn(1);
  EXPECT_EQ(d->RowTitle("InfoLb/EffectTitle0")->text, "取得経験値");
  EXPECT_EQ(d->RowValue("InfoLb/EffectTitle0")->text, "+0%") << "a value under half a percent still shows a digit";
}

TEST_F(EquipmentListTest, EffectNamesAndPercentTexts) {
  // -1 marks an unused slot and gives dashes, while 6, just past the known types, gives an empty
  // text.
  const std::pair<int, const char*> names[] = {{-1, "---"},     {0, "HP"},       {1, "攻撃力"},     {2, "守備力"},
                                               {3, "攻撃速度"}, {4, "ｸﾘﾃｨｶﾙ率"}, {5, "取得経験値"}, {6, ""}};
  for (auto [type, name] : names) EXPECT_EQ(WeaponInfoBaseClass::GetEffectName(type), name) << type;
  // 0.125 is exact as a float, so 12.5 is a true half and has to round up to 13; rounding halves
  // to even would give 12.
  const std::pair<float, const char*> values[] = {{0.05f, "+5%"}, {0.123f, "+12%"}, {0.125f, "+13%"}, {1.0f, "+100%"}};
  for (auto [v, text] : values) EXPECT_EQ(training::EffectPercentText(v), text) << v;
}

TEST_F(EquipmentListTest, EquippingMovesTheMarkWithoutARebuildAndLocksDeleting) {
  GrownSave(TwentyPieces());
  Open();
  // Keeps the row pointers themselves. Comparing them later shows that the mark was moved on
  // living rows, as rebuilt ones would be other objects.
  const auto before = Rows();
  hub->PushWeaponBtn(4);
  auto* d = Dialog();
  EXPECT_TRUE(training::Interactable(d->DeleteBtn));
  Tap("EquipmentBtn");
  EXPECT_EQ(Rows(), before) << "the same rows";
  EXPECT_TRUE(Rows()[4]->HasEquipMark());
  EXPECT_EQ(Marked(), 1);
  EXPECT_FALSE(training::Interactable(d->DeleteBtn));
  EXPECT_TRUE(d->Shown()) << "the dialog stays open";
  // Row 4 is piece 104, and equipping has to reach the file and the preview hero, not just the
  // list.
  EXPECT_EQ(FromFile().CrSobiSNum, 104);
  EXPECT_EQ(hub->PlayerObj->GetComponent<PlayerEquipmentController>()->CrSobiData.SNum, 104);
}

TEST_F(EquipmentListTest, DeletingTheFirstOfThreeLeavesRowsThatOpenTheOthers) {
  // The equipped piece is the last one, so its row changes from 2 to 1 when the first is deleted
  // while its number stays 3.
  GrownSave({Piece(1, 1, 0, 10, 10), Piece(2, 1, 1, 20, 10), Piece(3, 1, 2, 30, 10)}).CrSobiSNum = 3;
  Open();
  hub->PushWeaponBtn(0);
  Tap("DeleteBtn");
  EXPECT_FALSE(Dialog()->Shown());
  EXPECT_EQ(RowSNums(), (std::vector<int>{2, 3}));
  EXPECT_EQ(FromFile().SwordSobiList.size(), 2u);
  EXPECT_EQ(FromFile().CrSobiSNum, 3) << "what is equipped does not move";
  // Row indexes have moved up by one: row 0 must now open piece 2, where a stale index would still
  // point at the deleted one.
  hub->PushWeaponBtn(0);
  EXPECT_EQ(Dialog()->DispSobiData.SNum, 2);
  hub->PushWeaponBtn(1);
  EXPECT_EQ(Dialog()->DispSobiData.SNum, 3);
  EXPECT_FALSE(training::Interactable(Dialog()->DeleteBtn));
  Dialog()->PushDeleteBtn();  // the equipped piece stays whatever presses the button
  EXPECT_EQ(RowSNums(), (std::vector<int>{2, 3}));
}

TEST_F(EquipmentListTest, TwentyRowsScrollByDragAndByTheWheelWithoutOpeningARow) {
  using engine::platform::InputQueue;
  using engine::platform::PointerEvent;
  GrownSave(TwentyPieces());
  Open();
  auto* scroll = Get<engine::ui::ScrollRect>("SobiUI/SafeArea/Panel/SobiScroll");
  ASSERT_NE(scroll, nullptr);
  // 1 is the start of the list and 0 its end.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  const engine::Vec2 start =
      engine::ui::TouchPointOf(*world, "SobiUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement0");
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, 9, start});
  Steps(1);
  // Eight moves of 25 make 200 in all, each followed by a step so that the scroll view sees a
  // gradual drag and not one jump. The release repeats the last point and adds no further
  // movement.
  for (int i = 1; i <= 8; ++i) {
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Move, 9, start - engine::Vec2(0, 25.0f * i)});
    Steps(1);
  }
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, 9, start - engine::Vec2(0, 200)});
  Steps(1);
  const float afterDrag = scroll->verticalNormalizedPosition();
  EXPECT_LT(afterDrag, 0.9f);
  EXPECT_FALSE(Dialog()->Shown()) << "a drag opens no row";

  const engine::Vec2 centre =
      Obj("SobiUI/SafeArea/Panel/SobiScroll")->GetComponent<engine::ui::RectTransform>()->screenRect().center();
  // Far more than is left to scroll, so the position has to stop at the end; 30 steps give the
  // glide time to finish.
  engine::ui::QueueWheel(centre, -10.0f);
  Steps(30);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f) << "down to the end, no further";
  engine::ui::QueueWheel(centre, 1.0f);
  // After a single step only part of the turn is done, which the larger value further down
  // confirms.
  Steps(1);
  const float gliding = scroll->verticalNormalizedPosition();
  EXPECT_GT(gliding, 0.0f);
  Steps(30);
  EXPECT_GT(scroll->verticalNormalizedPosition(), gliding) << "a turn glides over several frames";
  // pending is what the glide still has to cover, and it must be used up by now.
  EXPECT_FLOAT_EQ(Obj("SobiUI/SafeArea/Panel/SobiScroll")->GetComponent<engine::ui::ScrollWheel>()->pending(), 0.0f);
  // A turn towards the start, queued away from the list; the position staying low shows that the
  // list did not take it.
  engine::ui::QueueWheel({10, 700}, 5.0f);  // outside the list
  Steps(10);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.5f);
}

}  // namespace
}  // namespace trainingtest
