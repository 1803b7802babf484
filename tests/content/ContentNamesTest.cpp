// Every template the code asks for is one the real content registers. The World notes each name
// it is asked about; the battle is played along the paths that ask for templates (spawns, hits,
// treasures, the sword wave, revival, the clear, the level buttons, every scene and template built
// once), and each noted name must be registered; no clip or text asset may be missing either.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/defences/LifeController.h"
#include "game/enemies/EnemyDamageController.h"
#include "game/frontend/LevelSelectBtnController.h"
#include "game/player/MyCharaController.h"
#include "game/player/SwordAttack.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"

namespace {

class ContentNamesTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(ContentNamesTest, EveryTemplateTheBattleAsksForIsRegistered) {
  // Sound clips and text assets that cannot be found are logged as errors: none may be.
  testing::internal::CaptureStderr();
  world->LoadScene("SampleScene");
  Frames(2);
  auto* gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
  for (auto* button : world->FindObjectsOfType<LevelSelectBtnController>(true)) button->SetBtnActive(false);

  gm->NewGameProc(1);
  Frames(2);
  SaveData& save = SaveData::Instance();
  for (int treasure : {1, 2, 3, 4, 13, 16}) save.HihouList[treasure] = 1;
  gm->crStage = 0;
  gm->WaveStartProc();
  for (int spawned = 0; spawned < 3; ++spawned) {
    gm->delta = gm->enemySpawnInterval + 1.0f;
    Frames(1);
  }
  ASSERT_FALSE(gm->enemyList.empty());

  engine::GameObject* hero = world->FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  engine::Transform* weapon = nullptr;
  for (auto* t : world->FindGameObjectsWithTag("PlayerDamageObj")) weapon = &t->transform();
  ASSERT_NE(weapon, nullptr);
  for (int hit = 0; hit < 30; ++hit)
    for (const auto& e : gm->enemyList)
      if (auto* enemy = e.m_Instance.get())
        if (auto* edc = enemy->GetComponent<EnemyDamageController>()) edc->EnemyDamageFromObj(weapon->gameObject());
  hero->GetComponent<SwordAttack>()->Attack1End();  // the sword wave of treasure 13
  hero->GetComponent<MyCharaController>()->RebornProc();
  gm->LifeObj->GetComponent<LifeController>()->ClearProck();
  Frames(10);

  // The other scenes on top, the showcase and the training scene among them.
  for (const std::string& scene : world->SceneNames())
    if (scene != "SampleScene") world->LoadScene(scene, engine::LoadSceneMode::Additive);
  Frames(2);
  for (const std::string& name : world->TemplateNames()) {
    SCOPED_TRACE(name);
    world->Instantiate(name, engine::Vec3(0, -50, 0), engine::IdentityQuat());
    Frames(1);
  }

  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("[tovrik error]"), std::string::npos) << log;
  const auto& asked = world->TemplatesAskedFor();
  // The paths above did run: each of these is asked for only on one of them.
  for (const char* name : {"Prefab/Enemy0", "Prefab/EnemyAppearEffect", "Prefab/HitEffect", "DamageText",
                           "Prefab/SwordWave", "Prefab/Hihou0Effect", "Prefab/EggClearEffect", "Prefab/SwordTrail"})
    EXPECT_EQ(asked.count(name), 1u) << name << " was never asked for: the path that asks did not run";
  for (const std::string& name : asked) EXPECT_TRUE(world->HasTemplate(name)) << "the code asks for '" << name << "'";
}

TEST_F(ContentNamesTest, AMissingTemplateIsLeftOutAndToldOnceByName) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(world->InstantiateIfPresent("Prefab/NoSuchBurst"), nullptr);
  EXPECT_EQ(world->InstantiateIfPresent("Prefab/NoSuchBurst", engine::Vec3(1, 0, 0), engine::IdentityQuat()), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  const auto first = err.find("'Prefab/NoSuchBurst'");
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find("'Prefab/NoSuchBurst'", first + 1), std::string::npos) << "told once: " << err;
  EXPECT_TRUE(world->AllObjects().empty());
}

}  // namespace
