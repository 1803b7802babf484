// The hero panel (unlocking by egg rank, locked heroes' dialog, choosing) and the treasure panel
// (the treasures of the run in number order and their descriptions).
#include <gtest/gtest.h>

#include "game/rules/MasterDataRepository.h"
#include "game/training/HeroIconController.h"
#include "game/training/HeroIndoDialogController.h"
#include "game/training/HeroUIController.h"
#include "game/training/HihouUIController.h"
#include "game/training/TrainingFixture.h"
#include "game/ui/battle/HihouIconController.h"

namespace trainingtest {
namespace {

// Opens the hero panel on a prepared save and reads the lock state from its icons.
class HeroPanelTest : public TrainingFixture {
 protected:
  // Gives one flag per hero, true while the lock picture is on. Children already destroyed can
  // still hang in the table, and counting them would shift the flags.
  std::vector<bool> Locks() {
    std::vector<bool> out;
    for (auto* c : Obj("HeroElementTable")->transform().children())
      if (!c->gameObject().IsDestroyed())
        out.push_back(c->gameObject().GetComponentInChildren<HeroIconController>(true)->RockImage->activeSelf());
    return out;
  }
};

TEST_F(HeroPanelTest, HeroesUnlockAtTheirEggRankAndStayUnlocked) {
  SaveData& save = GrownSave(TwentyPieces());
  save.EggPt = 1000;     // egg rank 2
  // In HeroList 1 means unlocked and -1 locked. Hero 5 is set by hand to show that opening the
  // panel does not lock again what the rank alone would not give.
  save.HeroList[5] = 1;  // unlocked before
  Open();
  Tap("HeroBtn");
  // Rank 2 opens heroes 0 to 2, hero 5 keeps its earlier unlocking, and 3 and 4 stay locked.
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, true, true, false}));
  EXPECT_EQ(SaveData::Instance().HeroList, (std::array<int, 6>{1, 1, 1, -1, -1, 1}));
}

TEST_F(HeroPanelTest, ALockedHeroShowsItsTreasureAndHowToUnlockButNoSelectButton) {
  GrownSave(TwentyPieces());
  Open();
  Tap("HeroBtn");
  // Opens hero 3 through the panel's handler; a locked hero can be looked at but not chosen.
  Get<HeroUIController>("HeroUI")->PushHeroBtn(3);
  auto* d = Get<HeroIndoDialogController>("HeroInfoDialog");
  EXPECT_TRUE(CanvasOn("HeroInfoDialog"));
  EXPECT_FALSE(d->SelectBtn->activeSelf());
  EXPECT_TRUE(d->NeedEggRankLb->gameObject().activeSelf());
  EXPECT_EQ(d->NeedEggRankLb->text, "エッグランク3で解放");
  const auto& master = MasterDataRepository::Load();
  // The treasure and its text are taken from the master data, so the test checks the link between
  // hero and treasure and not a fixed wording.
  const int treasure = master.GetMstHero(3)->initHiho;
  EXPECT_EQ(d->hihoIcon->shownHihou, treasure);
  EXPECT_EQ(d->HihoDiscript->text, master.GetMstHihou(treasure)->discript);
  EXPECT_EQ(d->heroIcon->shownHero, 3);
}

TEST_F(HeroPanelTest, SelectingAnUnlockedHeroSavesItAndTheCurrentOneChangesNothing) {
  SaveData& save = GrownSave(TwentyPieces());
  // Hero 1 needs egg rank 1, so this is enough to make it selectable.
  save.EggPt = 300;  // rank 1
  Open();
  Tap("HeroBtn");
  Get<HeroUIController>("HeroUI")->PushHeroBtn(1);
  Tap("SelectBtn");
  EXPECT_EQ(hub->crChara, 1);
  EXPECT_EQ(FromFile().CrCharaNo, 1);
  EXPECT_TRUE(CanvasOn("HeroInfoDialog")) << "the dialog stays open";
  EXPECT_TRUE(Get<HeroIndoDialogController>("HeroInfoDialog")->CurrentMark->activeSelf());
  // The preview made for hero 1 is remembered; choosing the same hero again must not build another
  // one.
  engine::GameObject* preview = hub->PlayerObj.get();
  Tap("SelectBtn");
  EXPECT_EQ(hub->PlayerObj.get(), preview);
}

// Adds nothing to the fixture and only gives the treasure tests a suite name of their own.
class TreasurePanelTest : public TrainingFixture {};

TEST_F(TreasurePanelTest, NoTreasureGivesAnEmptyList) {
  // -1 in every place means that no treasure is held.
  GrownSave(TwentyPieces()).HihouList.fill(-1);
  Open(1);
  Tap("HihoBtn");
  auto* panel = Get<HihouUIController>("HihouUI");
  nlohmann::ordered_json dump;
  panel->DumpFields(dump);
  EXPECT_TRUE(dump["rows"].empty());
  EXPECT_TRUE(panel->EmptyLb->activeSelf());
}

TEST_F(TreasurePanelTest, HeldTreasuresInNumberOrderAndTheDescriptionOfATappedOne) {
  SaveData& save = GrownSave(TwentyPieces());
  save.HihouList.fill(-1);
  // 15 is set before 3 on purpose: the list follows the treasure numbers, not the order in which
  // they were set.
  save.HihouList[15] = 1;
  save.HihouList[3] = 1;
  Open(1);
  Tap("HihoBtn");
  auto* panel = Get<HihouUIController>("HihouUI");
  nlohmann::ordered_json dump;
  panel->DumpFields(dump);
  // The dump lists the treasure numbers of the rows, so the order can be checked without reading
  // the icons.
  EXPECT_EQ(dump["rows"], nlohmann::ordered_json::array({3, 15}));
  EXPECT_FALSE(panel->EmptyLb->activeSelf());
  auto rows = Obj("HihouUI/SafeArea/Panel/HihouScroll/SobiElementTable")->transform().children();
  // Row 1 is the second one and so treasure 15; name and description have to follow the row's
  // treasure and not its index.
  rows[1]->gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
  const MstHihouEntity* fifteen = MasterDataRepository::Load().GetMstHihou(15);
  EXPECT_TRUE(CanvasOn("DiscriptDialog"));
  EXPECT_EQ(panel->HihouName->text, fifteen->name);
  EXPECT_EQ(panel->HihouDiscript->text, fifteen->discript);
}

}  // namespace
}  // namespace trainingtest
