// The training hub: entered from the menu or over a battle, its tabs, the preview hero with the
// equipped weapon and the training stance, the material counter, the fusion gate and the way back.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/platform/Screen.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/training/TrainingFixture.h"
#include "game/ui/battle/AlertUIController.h"

namespace trainingtest {
namespace {

// Plays the training scene with taps and reads the outcome from the hub, the scene objects and the
// save file. A test shapes the record in memory with GrownSave, then calls Open, which writes that
// record and loads the scene, so whatever the scene should find at its start must be set before
// Open. Mode 0 loads the scene alone and mode 1 on top of the battle, which decides the tabs on
// offer and where the back button leads. FromFile reads the record back from disk, apart from what
// is only in memory.
class HubTest : public TrainingFixture {};

TEST_F(HubTest, FromTheMenuTheHeroTabIsThereAndTheTreasureTabIsNot) {
  GrownSave(TwentyPieces());
  Open(0);
  EXPECT_TRUE(Obj("HeroBtn")->activeSelf());
  EXPECT_FALSE(Obj("HihoBtn")->activeSelf());
  EXPECT_EQ(hub->ShownTab(), "SobiUI") << "the scene opens on the equipment";
  Tap("BackBtn");
  // The tap only asks for the scene change; another frame lets it happen before the scenes are
  // looked up.
  Steps(1);
  EXPECT_EQ(world->GetSceneByName(IkuseiManager::kSceneName), nullptr);
  ASSERT_NE(world->GetActiveScene(), nullptr);
  EXPECT_EQ(world->GetActiveScene()->name(), IkuseiManager::kBattleSceneName) << "the battle scene is loaded afresh";
}

TEST_F(HubTest, OverABattleTheTreasureTabIsThereAndBackUnloadsOnlyTheTrainingScene) {
  GrownSave(TwentyPieces());
  Open(1);
  EXPECT_FALSE(Obj("HeroBtn")->activeSelf()) << "no hero change in the middle of a run";
  EXPECT_TRUE(Obj("HihoBtn")->activeSelf());
  Tap("BackBtn");
  Steps(1);
  EXPECT_EQ(world->GetSceneByName(IkuseiManager::kSceneName), nullptr);
  EXPECT_NE(world->FindIncludingInactive("BattleThing"), nullptr) << "the battle below stays";
  EXPECT_EQ(world->FindObjectOfType<IkuseiManager>(true), nullptr) << "nothing of the training scene is left";
}

TEST_F(HubTest, ThePreviewHeroHoldsTheEquippedWeaponInTheTrainingStance) {
  SaveData& save = GrownSave(TwentyPieces());
  // Piece 103 is i = 3 in TwentyPieces, so its kind is 3 % 6 = 3. GrownSave equips piece 100, so
  // finding 103 on the hero shows that the preview follows the record.
  save.CrSobiSNum = 103;  // a weapon of kind 3
  save.HeroList[2] = 1;
  save.CrCharaNo = 2;
  Open(0);
  engine::GameObject* hero = hub->PlayerObj.get();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->name, "Hero2");
  EXPECT_EQ(world->FindWithTag("Player"), hero) << "the placeholder is gone";
  EXPECT_EQ(hero->transform().parent(), &hub->transform());
  auto* equipment = hero->GetComponent<PlayerEquipmentController>();
  EXPECT_EQ(equipment->CrSobiData.SNum, 103);
  engine::Transform* weapon = equipment->WeaponHaveHand->transform().Find("Weapon");
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->gameObject().name, "Weapon");
  EXPECT_EQ(hero->GetComponent<engine::Animator>()->controller()->name(), "IkuseiScene");
  for (const auto& c : hero->components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()))
      if (!dynamic_cast<engine::Animator*>(b)) {
        // Of the hero's behaviours only these two may stay enabled; the animator is left out of
        // the check. A behaviour newly added to the hero fails here, under its type name, unless
        // the hub turns it off or it joins this list.
        const bool kept = dynamic_cast<MyCharaController*>(b) || dynamic_cast<PlayerEquipmentController*>(b);
        EXPECT_EQ(b->enabled(), kept) << b->TypeName();
      }
}

TEST_F(HubTest, StartShowsAndSavesTheMaterialAndClearsTheNewEquipmentMark) {
  SaveData& save = GrownSave(TwentyPieces());
  save.MtKyoka = 1234;
  save.InfomationIconDispKbn = 1;
  Open(0);
  EXPECT_EQ(hub->MtKyokaTx->text, "1234");
  EXPECT_EQ(SaveData::Instance().InfomationIconDispKbn, 0);
  hub->UpdateMtKyoka(0);
  EXPECT_EQ(FromFile().InfomationIconDispKbn, 0) << "UpdateMtKyoka(0) still saves";
  // 1234 - 2000 would be -766, so the counter stops at 0, and the file has to hold that 0 as well.
  hub->UpdateMtKyoka(-2000);
  EXPECT_EQ(hub->CrMtKyoka, 0) << "a counter never goes below 0";
  EXPECT_EQ(FromFile().MtKyoka, 0);
}

TEST_F(HubTest, TabsShowOnePanelAndTheCounterWhereMaterialIsSpent) {
  GrownSave(TwentyPieces());
  // Mode 1 is needed because the HihoBtn tapped below is inactive when the scene is opened from
  // the menu.
  Open(1);
  struct Case {
    const char* tab;
    const char* panel;
    float counter;
    bool hero;
  };
  // The order matters for the hero: the fusion panel hides it, and the last case goes back to the
  // equipment to show that it returns.
  for (const Case& c : {Case{"KyokaTabBtn", "KyokaUI", 1, true}, Case{"HihoBtn", "HihouUI", 0, true},
                        Case{"YugoTabBtn", "YugoUI", 0, false}, Case{"SobiTabBtn", "SobiUI", 0, true}}) {
    Tap(c.tab);
    EXPECT_EQ(hub->ShownTab(), c.panel) << c.tab;
    // All five canvases are looked at after each tap, so a former panel left on fails as well as a
    // missing new one.
    for (const char* p : {"SobiUI", "KyokaUI", "HeroUI", "HihouUI", "YugoUI"})
      EXPECT_EQ(CanvasOn(p), std::string(p) == c.panel) << c.tab << " " << p;
    EXPECT_EQ(hub->MtKyokaInfoCG->alpha(), c.counter) << c.tab;
    EXPECT_EQ(hub->PlayerObj->activeSelf(), c.hero) << c.tab;
  }
}

TEST_F(HubTest, FusionBeforeTheFirstClearShowsTheAlertAndKeepsThePanel) {
  SaveData& save = GrownSave(TwentyPieces());
  // GrownSave records one clear, which would open the fusion; 0 closes the gate again.
  save.ClearCntAtLevel[0] = 0;
  Open(0);
  // Moves off the opening panel first. Otherwise a refused tap that kept the panel would look the
  // same as one that fell back to SobiUI.
  Tap("KyokaTabBtn");
  Tap("YugoTabBtn");
  auto* alert = world->FindWithTag("AlertUI")->GetComponent<AlertUIController>();
  EXPECT_TRUE(alert->IsShown());
  EXPECT_EQ(alert->AlertMes->text, IkuseiManager::kYugoLockedMes);
  EXPECT_EQ(hub->ShownTab(), "KyokaUI");
}

TEST_F(HubTest, ChoosingAHeroReplacesThePreviewAndSavesChoosingTheSameChangesNothing) {
  SaveData& save = GrownSave(TwentyPieces());
  save.HeroList[4] = 1;
  Open(0);
  engine::GameObject* first = hub->PlayerObj.get();
  // The reference turns false when its object is destroyed, which a raw pointer cannot show. After
  // the change of hero, only this one may be asked about the former preview.
  engine::Ref<engine::GameObject> firstRef = first;
  const engine::Vec3 at = first->transform().position();
  // Open has already written the file, so 77 can reach it only through a save made after this
  // line.
  save.MtCrystal = 77;  // in memory only: a save would write it
  hub->ChangeDispHero(0);
  EXPECT_EQ(hub->PlayerObj.get(), first);
  EXPECT_NE(FromFile().MtCrystal, 77) << "the same hero does not save";

  hub->ChangeDispHero(4);
  engine::GameObject* now = hub->PlayerObj.get();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->name, "Hero4");
  EXPECT_LT(glm::distance(now->transform().position(), at), 1e-3f) << "in the same place";
  EXPECT_NE(now->GetComponent<PlayerEquipmentController>()->WeaponHaveHand->transform().Find("Weapon"), nullptr);
  EXPECT_EQ(now->GetComponent<engine::Animator>()->controller()->name(), "IkuseiScene");
  EXPECT_EQ(FromFile().CrCharaNo, 4);
  EXPECT_FALSE(firstRef) << "the former preview is gone";

  // HeroList[5] was not set, so the choice is refused and both the hub and the file stay at hero
  // 4.
  hub->ChangeDispHero(5);  // locked
  EXPECT_EQ(hub->crChara, 4);
  EXPECT_EQ(FromFile().CrCharaNo, 4);
}

TEST_F(HubTest, EveryTabStaysInsideTheSafeAreaOfANotchedPhoneAndIsReadable) {
  auto& screen = engine::platform::Screen::Get();
  screen.Resize(1280, 720);
  // The notch narrows the safe area that the texts are measured against. The screen outlives the
  // test, so TearDown sets the notch back to 0.
  screen.SimulateNotch(80);
  SaveData& save = GrownSave(TwentyPieces());
  save.HihouList.fill(-1);
  save.HihouList[3] = 1;
  Open(1);
  int checked = 0;
  for (const char* tab : {"SobiTabBtn", "KyokaTabBtn", "HihoBtn", "YugoTabBtn"}) {
    Tap(tab);
    checked += ExpectTextsInsideSafeArea(tab);
  }
  // The full path is needed because the equipment panel has a table with rows of the same names;
  // the CloseBtn paths below are written out for the same reason.
  Tap("YugoUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement1");
  checked += ExpectTextsInsideSafeArea("fusion info");
  Tap("YugoBtn");
  Tap("YugoUI/SafeArea/YugoWeaponInfo/Panel/CloseBtn");
  // A fusion takes two pieces: row 1 was taken with YugoBtn, and row 4 follows with SozaiBtn. The
  // dialog is closed in between because a tap lands on a point of the screen.
  Tap("YugoUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement4");
  Tap("SozaiBtn");
  Tap("YugoUI/SafeArea/YugoWeaponInfo/Panel/CloseBtn");
  Tap("YugoExecBtn");
  checked += ExpectTextsInsideSafeArea("fusion result");
  Tap("ConfirmBtn");
  Tap("HelpBtn");
  checked += ExpectTextsInsideSafeArea("fusion help");
  Tap("YugoUI/SafeArea/YugoHelp/Panel/CloseBtn");
  Tap("SobiTabBtn");
  Tap("SobiUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement0");
  checked += ExpectTextsInsideSafeArea("weapon dialog");
  Tap("SobiUI/SafeArea/WeaponInfoDialog/Panel/CloseBtn");
  Tap("KyokaTabBtn");
  Tap("KyokaElement0");
  checked += ExpectTextsInsideSafeArea("enhancement dialog");
  // Hidden, empty and clipped texts are skipped by the helper, so a panel that failed to open
  // would pass unnoticed. This lower bound on the total catches that.
  EXPECT_GE(checked, 150);
}

TEST_F(HubTest, TheHeroPanelAndItsDialogStayInsideTheSafeAreaOfANotchedPhone) {
  auto& screen = engine::platform::Screen::Get();
  screen.Resize(1280, 720);
  screen.SimulateNotch(80);
  GrownSave(TwentyPieces());
  Open(0);
  Tap("HeroBtn");
  Tap("HeroElement2");
  EXPECT_GE(ExpectTextsInsideSafeArea("hero dialog"), 8);
  auto& ui = world->GetOrAddSubsystem<engine::ui::UiSystem>();
  // The text check skips what is clipped away, so the frame of this grid element is measured
  // itself, with half a pixel allowed for rounding.
  const auto r = ui.StateOf(*Obj("HeroElement5")).screenRect;
  EXPECT_LE(r.max.x - 0.5f, screen.safeArea.x + screen.safeArea.width) << "the hero grid fits";
}

}  // namespace
}  // namespace trainingtest
