// A missile of the real content meets an enemy of the real content that was spawned after it was
// launched: the missile ends on the hit in its own handler, and the enemy is hurt all the same.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/ArrowMove.h"
#include "support/GameDataFolder.h"

namespace {

constexpr float kFrame = 0.02f;

TEST(MissileContactTest, ASwordWaveLaunchedBeforeItsEnemyIsSpawnedStillHurtsIt) {
  testsupport::GameDataFolder dir;
  auto world = std::make_unique<engine::World>();
  world->LoadScene("SampleScene");
  world->Step(kFrame);
  auto* gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
  gm->NewGameProc(1);
  gm->crStage = 0;
  gm->WaveStartProc();
  world->Step(kFrame);
  gm->delta = 0;

  // The wave flies along +x well away from the hero and the egg.
  const engine::Vec3 from(-30, 1.45f, -30);
  engine::GameObject* wave = world->Instantiate("Prefab/SwordWave");
  auto* arrow = wave->GetComponent<ArrowMove>();
  ASSERT_NE(arrow, nullptr);
  arrow->SetInit(nullptr, 60.0f, from, 3.0f);
  arrow->ArrowKbn = 0;
  arrow->Launch(engine::Vec3(800, 0, 0));
  world->Step(kFrame);

  // Then an enemy comes out and stands in its way: the enemy is the newer of the two.
  const size_t before = gm->enemyList.size();
  gm->delta = gm->enemySpawnInterval + 1.0f;
  world->Step(kFrame);
  ASSERT_EQ(gm->enemyList.size(), before + 1);
  engine::GameObject* enemy = gm->enemyList.back().m_Instance.get();
  EnemyController* ec = gm->enemyList.back().m_EnemyController.get();
  const engine::Vec3 inTheWay = from + engine::Vec3(4, -1.45f, 0);
  enemy->transform().SetPosition(inTheWay);
  if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) agent->Warp(inTheWay);
  world->Step(kFrame);
  const int full = ec->hp;
  ASSERT_GT(full, 0);

  engine::Ref<engine::GameObject> waveRef = wave;
  for (int i = 0; i < 50 && waveRef; ++i) world->Step(kFrame);
  EXPECT_FALSE(waveRef) << "the wave ends on the enemy";
  EXPECT_LT(ec->hp, full) << "and the enemy heard the hit";
}

}  // namespace
