// The training scene over a running battle: the battle's objects are switched off meanwhile, the
// back button unloads only the training scene, and the battle goes on with the weapon, the
// enhancements and the material chosen there.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"
#include "game/frontend/MenuUIController.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/rules/CO.h"
#include "game/training/KyokaInfoDialogController.h"
#include "game/training/TrainingFixture.h"
#include "game/training/WeaponInfoDialogController.h"
#include "game/ui/battle/EnemyRestartCntController.h"

namespace trainingtest {
namespace {

// Runs a real battle scene instead of opening the training scene alone. The helpers look their
// components up on each call, and gm is valid only while the world built in StartRun lives.
class BattleSeamTest : public TrainingFixture {
 protected:
  // The order matters: the save is prepared and written before the world exists, gm is looked up
  // once the scene has had two steps, and three more steps let level 1 get under way before a test
  // looks at it.
  void StartRun() {
    SaveData& save = GrownSave(TwentyPieces());
    save.MtKyoka = 300;
    save.Save();
    world = std::make_unique<engine::World>();
    // The title was passed before: the scene opens on the menu, which starts level 1.
    world->CreateGameObject("ShareGameManager")->AddComponent<ShareGameManager>()->gameAwakeOnce = 1;
    world->LoadScene("SampleScene");
    Steps(2);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    world->FindObjectOfType<MenuUIController>()->NewGameStart(1);
    Steps(3);
  }
  MyCharaController* Hero() { return gm->playerObj->GetComponent<MyCharaController>(); }
  EnemyRestartCntController* Countdown() { return gm->EnemyReStartCntObj->GetComponent<EnemyRestartCntController>(); }

  GameManager* gm = nullptr;
};

TEST_F(BattleSeamTest, TheBattleStandsStillUnderTheTrainingSceneAndTakesBackWhatChanged) {
  StartRun();
  ASSERT_EQ(gm->crState, GameManager::STATE_PRE_WAVE);
  const int lifeMax = gm->baseLifeMax;
  // The hero is hurt by 40 so that the filling up after the return can be seen.
  Hero()->hp = Hero()->maxHp - 40;
  const int hpBefore = Hero()->hp;

  Tap("IkuseiBtn");
  Steps(2);
  // The scene was entered from the battle and not through the fixture's Open(), so hub is set by
  // hand here. ShownTab, PushWeaponBtn and the like need it.
  hub = world->FindObjectOfType<IkuseiManager>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(ShareGameManager::Instance()->IkuseiSceneMode, 1);
  EXPECT_FALSE(gm->gameObject().activeInHierarchy()) << "the battle's objects are switched off";
  EXPECT_FALSE(gm->BattleUICanvas->activeInHierarchy());
  EXPECT_FALSE(gm->playerObj->activeInHierarchy());
  EXPECT_EQ(world->FindWithTag("Player"), hub->PlayerObj.get()) << "only the preview hero is about";
  EXPECT_FALSE(Obj("HeroBtn")->activeSelf());
  EXPECT_EQ(ShareGameManager::Instance()->CrHp, hpBefore);
  // Read before the 60 steps and compared afterwards; a countdown that still ran would have fallen
  // by then.
  const float countdown = Countdown()->nokoriTimeForNextWave;
  Steps(60);
  EXPECT_FLOAT_EQ(Countdown()->nokoriTimeForNextWave, countdown) << "the countdown stands still meanwhile";

  // TwentyPieces numbers its pieces from 100, so row 9 is piece 109, the number expected on the
  // hero later.
  hub->PushWeaponBtn(9);
  Tap("EquipmentBtn");
  // Both info dialogs have a CloseBtn, so the longer path picks the one that is meant.
  Tap("SobiUI/SafeArea/WeaponInfoDialog/Panel/CloseBtn");
  Tap("KyokaTabBtn");
  // Kind 0 raises the hero's life and kind 5 the base's life. Each goes from level 1 to 2 for 30,
  // so 300 - 2 * 30 leaves 240.
  for (int kind : {0, 5}) {
    hub->PushKyokaBtn(kind);
    Get<KyokaInfoDialogController>("KyokaInfoDialog")->PushKyokaBtn();
  }
  EXPECT_EQ(SaveData::Instance().MtKyoka, 240);
  Tap("KyokaUI/SafeArea/KyokaInfoDialog/Panel/CloseBtn");
  Tap("IkuseiUICanvas/SafeArea/BackBtn");
  Steps(2);

  EXPECT_EQ(world->GetSceneByName(IkuseiManager::kSceneName), nullptr);
  EXPECT_EQ(world->FindObjectOfType<IkuseiManager>(true), nullptr);
  EXPECT_TRUE(gm->gameObject().activeInHierarchy());
  EXPECT_TRUE(gm->BattleUICanvas->activeInHierarchy());
  EXPECT_EQ(gm->crState, GameManager::STATE_PRE_WAVE) << "the run is intact";
  EXPECT_LT(Countdown()->nokoriTimeForNextWave, countdown) << "the countdown goes on";
  // Together with the check above, this allows for the few steps since the return and for less
  // than one second in all.
  EXPECT_GT(Countdown()->nokoriTimeForNextWave, countdown - 1.0f);
  EXPECT_EQ(gm->playerObj->GetComponent<PlayerEquipmentController>()->CrSobiData.SNum, 109);
  EXPECT_EQ(Hero()->CrSobiData.SNum, 109);
  EXPECT_EQ(Hero()->KyokaHp, Const::CO::KyokaHpCalc(2));
  EXPECT_EQ(Hero()->hp, Hero()->maxHp) << "a raised life enhancement fills the hero";
  // Kind 5 gives 200 for each level above the first, so level 2 adds 200, and the base is filled
  // up to its new maximum as well.
  EXPECT_EQ(gm->baseLifeMax, lifeMax + 200);
  EXPECT_EQ(gm->baseLife, gm->baseLifeMax);
  EXPECT_EQ(gm->CrMtKyoka, 240);
  EXPECT_EQ(gm->MtKyokaTx->text, "240");
  // The preview hero carried the same tag, so a count of one shows that it went away with the
  // training scene.
  EXPECT_EQ(world->FindGameObjectsWithTag("Player").size(), 1u);
}

// The counterpart of the test above: the return may fill the hero only after a life enhancement
// was bought, so an odd value such as 123 has to survive the round trip.
TEST_F(BattleSeamTest, WithoutAnyChangeTheHeroKeepsItsLife) {
  StartRun();
  Hero()->hp = 123;
  gm->PushIkuseiBtn();
  Steps(2);
  world->FindObjectOfType<IkuseiManager>()->PushBackBtn();
  Steps(2);
  EXPECT_EQ(Hero()->hp, 123);
  EXPECT_EQ(Hero()->CrSobiData.SNum, 100);
  EXPECT_TRUE(gm->playerObj->activeInHierarchy());
}

}  // namespace
}  // namespace trainingtest
