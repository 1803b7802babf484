// The run controller in the real battle scene, with the real templates: the day's last kill and
// the level it gives surviving a resume, the egg's fade and trigger at the clear and under fire,
// the picture of the equipped weapon, the enemy-release button at the egg and the dialogs in the
// safe area.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamageController.h"
#include "game/player/ArrowMove.h"
#include "game/player/MyCharaController.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/EnemyRestartCntController.h"
#include "support/SampleSceneFixture.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class BattleSceneTest : public testsupport::SampleSceneFixture {
 protected:
  void Load() { SampleSceneFixture::Load(kFrame); }
  void StepSeconds(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world->Step(kFrame);
  }
  // A new run on level 1 with its first countdown skipped: day 1's wave is under way.
  void StartDayOne() {
    gm->NewGameProc(1);
    Countdown()->PushSkipBtn();
    world->Step(kFrame);
  }
  EnemyRestartCntController* Countdown() const {
    return gm->EnemyReStartCntObj->GetComponent<EnemyRestartCntController>();
  }
  MyCharaController* Hero() const { return gm->playerObj->GetComponent<MyCharaController>(); }
  engine::render::MeshRenderer* EggPart(const char* name) const {
    engine::Transform* part = gm->LifeObj->transform().Find(std::string("Egg/") + name);
    return part ? part->gameObject().GetComponent<engine::render::MeshRenderer>() : nullptr;
  }
};

TEST_F(BattleSceneTest, LevelGainedByTheDaysLastKillSurvivesAResume) {
  Load();
  StartDayOne();
  for (int i = 0; i < 200 && gm->dispedEnemyCnt < gm->crStageEnemySum; ++i) world->Step(0.25f);
  world->Step(kFrame);  // the last one sets itself up
  ASSERT_EQ(gm->enemyList.size(), 5u);
  const auto enemies = gm->enemyList;
  for (size_t i = 0; i + 1 < enemies.size(); ++i)
    gm->DamageForTargetEnemy(enemies[i].m_EnemyController->enemyNo, -1000000);
  ASSERT_EQ(gm->killEnemyCnt, 4);
  // The hero is one point of experience short of level 2; its blow kills the day's last enemy.
  Hero()->needExpForNextLv = 1;
  EnemyController* last = enemies.back().m_EnemyController.get();
  last->gameObject().GetComponent<EnemyDamageController>()->EnemyDamageProc(1e7f, 1e7f, "PlayerDamageObj", true, false,
                                                                            last->transform().position(), false);
  ASSERT_EQ(gm->crState, GameManager::STATE_INTERVAL);
  ASSERT_EQ(Hero()->lv, 2);
  world->Step(kFrame);

  // The game is closed here and started again: the run resumes from the file.
  world.reset();
  SaveData::ResetInstanceForTests();
  Load();
  EXPECT_EQ(SaveData::Instance().crCharaLv, 2);
  gm->GameStartProc(false);
  EXPECT_EQ(Hero()->lv, 2);
  EXPECT_EQ(gm->crStage, 1);
  EXPECT_EQ(Countdown()->RestartKbn, 1);
}

TEST_F(BattleSceneTest, EggShellAndCrownFadeWithTheClear) {
  Load();
  StartDayOne();
  ASSERT_NE(EggPart("Shell"), nullptr);
  ASSERT_NE(EggPart("Crown"), nullptr);
  const engine::Vec4 shell = EggPart("Shell")->material.color;
  gm->GameClearProc();
  StepSeconds(1.75f);  // half of the egg's 3.5 s fade
  for (const char* part : {"Shell", "Crown"}) EXPECT_NEAR(EggPart(part)->material.color.a, 0.5f, 0.05f) << part;
  EXPECT_FLOAT_EQ(EggPart("Shell")->material.color.r, shell.r) << "each part keeps its colour";
  EXPECT_EQ(EggPart("Jewel0"), nullptr) << "the jewels fade faster, on their own";
  StepSeconds(1.9f);
  EXPECT_EQ(gm->LifeObj->transform().Find("Egg"), nullptr) << "the faded egg is gone";
}

TEST_F(BattleSceneTest, FireballGrazingTheEggsTriggerEndsThereAndHitsOnce) {
  Load();
  StartDayOne();
  const int before = gm->baseLife;
  // Past the egg's side: through its trigger volume but clear of its solid body.
  const engine::Vec3 from{1.5f, 1.4f, -6.0f};
  engine::GameObject* fireball = world->Instantiate("Prefab/Fireball");
  auto* arrow = fireball->GetComponent<ArrowMove>();
  arrow->SetInit(nullptr, 10.0f, from, 5.0f);
  arrow->mstAtk = 37.0f;
  arrow->ArrowKbn = 1;
  arrow->SetTargetPos(from + engine::Vec3(0, 0, 12), 800.0f);
  engine::Ref<engine::GameObject> ref(fireball);
  StepSeconds(2.0f);
  EXPECT_FALSE(ref) << "the missile ends on the egg";
  EXPECT_EQ(gm->baseLife, before - 37) << "and hurts it once";
}

TEST_F(BattleSceneTest, BattleScreenShowsThePictureOfTheEquippedWeapon) {
  {
    SaveData& save = SaveData::Instance();
    SobiData great;
    great.SNum = 7;
    great.sobiNo = 4;
    great.sobiRank = 2;
    great.Atk = 50;
    great.Def = 30;
    save.SwordSobiList.push_back(great);
    save.CrSobiSNum = 7;
    save.Save();
  }
  Load();
  for (int kind = 0; kind < 6; ++kind) {
    const int id = engine::ui::Sprites::Find("sword" + std::to_string(kind));
    ASSERT_NE(id, 0) << kind;
    const engine::ui::SpriteImage* picture = engine::ui::Sprites::Get(id);
    int opaque = 0;
    for (size_t i = 3; i < picture->rgba.size(); i += 4) opaque += picture->rgba[i] > 128;
    EXPECT_GT(opaque, 400) << "sword" << kind << " shows a sword";
  }
  EXPECT_NE(engine::ui::Sprites::Get(engine::ui::Sprites::Find("sword0"))->rgba,
            engine::ui::Sprites::Get(engine::ui::Sprites::Find("sword4"))->rgba);
  ASSERT_TRUE(gm->WeaponImage);
  gm->NewGameProc(1);
  EXPECT_EQ(gm->WeaponImage->sprite, engine::ui::Sprites::Find("sword4"));
  EXPECT_TRUE(gm->WeaponImage->gameObject().activeInHierarchy());
}

TEST_F(BattleSceneTest, EnemyReleaseButtonShowsAtTheEggAndCallsTheEnemies) {
  Load();
  gm->NewGameProc(1);
  world->Step(kFrame);
  engine::GameObject* button = world->FindIncludingInactive("EnemyReleaseBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf()) << "the hero starts away from the egg";
  gm->playerObj->transform().SetPosition({1.6f, 0, 0});
  world->Step(kFrame);
  ASSERT_TRUE(button->activeInHierarchy());
  button->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(gm->crState, GameManager::STATE_WAVE);
  EXPECT_EQ(gm->crStage, 1);
  EXPECT_FALSE(button->activeInHierarchy()) << "it leaves with the countdown";
  gm->playerObj->transform().SetPosition({0, 0, -6});
  world->Step(kFrame);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(BattleSceneTest, DialogsSitInTheSafeArea) {
  auto& screen = engine::platform::Screen::Get();
  screen.Resize(1280, 720);
  screen.SimulateNotch(80);
  Load();
  for (const char* dialog : {"AlertUI/SafeArea", "ConfirmUI/SafeArea"}) {
    engine::GameObject* safe = world->FindIncludingInactive(dialog);
    ASSERT_NE(safe, nullptr) << dialog;
    const auto* rect = safe->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(rect->anchorMin().x, 80.0f / 1280.0f, 1e-4f) << dialog;
    EXPECT_NEAR(rect->anchorMax().x, 1.0f, 1e-4f) << dialog;
  }
}

}  // namespace
