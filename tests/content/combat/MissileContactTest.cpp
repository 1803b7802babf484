// A missile of the real content meets an enemy of the real content that was spawned after it was
// launched: the missile ends on the hit in its own handler, and the enemy is hurt all the same.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/ArrowMove.h"
#include "game/player/MyCharaController.h"
#include "support/GameDataFolder.h"

namespace {

constexpr float kFrame = 0.02f;

// The real battle scene in a data folder of its own, a new run of level 1 started and its first
// wave begun at once.
struct FirstWave {
  testsupport::GameDataFolder dir;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  GameManager* gm = nullptr;
  explicit FirstWave(bool withEnemies) {
    world->LoadScene("SampleScene");
    world->Step(kFrame);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    gm->NewGameProc(1);
    gm->crStage = 0;
    gm->WaveStartProc();
    if (!withEnemies) gm->DispEnemyFlg = false;
    world->Step(kFrame);
  }
};

TEST(MissileContactTest, ASwordWaveLaunchedBeforeItsEnemyIsSpawnedStillHurtsIt) {
  FirstWave run(true);
  auto& world = run.world;
  GameManager* gm = run.gm;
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

// An enemy's fireball flying at the egg over the hero: a living hero takes it in the egg's stead, a
// fallen one does not (its body would shield the egg for good, and a run whose hero has no revival
// left could never end).
TEST(MissileContactTest, AFireballPassesOverTheFallenHeroToTheEgg) {
  for (const bool heroAlive : {true, false}) {
    SCOPED_TRACE(heroAlive ? "a living hero in the way" : "the fallen hero in the way");
    FirstWave run(false);  // no enemies of the wave
    auto& world = run.world;
    GameManager* gm = run.gm;
    engine::GameObject* hero = gm->playerObj.get();
    ASSERT_NE(hero, nullptr);
    auto* chara = hero->GetComponent<MyCharaController>();
    ASSERT_NE(chara, nullptr);
    hero->transform().SetPosition({6, 0, 0});
    if (!heroAlive) chara->updateHp(-chara->hp, false);
    for (int i = 0; i < 5; ++i) world->Step(kFrame);
    ASSERT_EQ(chara->aliveFlg, heroAlive);
    const engine::Vec3 at = hero->transform().position();
    ASSERT_LT(std::abs(at.x - 6.0f), 0.5f);
    ASSERT_LT(std::abs(at.z), 0.5f);

    const int life = gm->baseLife;
    engine::GameObject* fireball = world->Instantiate("Prefab/Fireball");
    auto* arrow = fireball->GetComponent<ArrowMove>();
    ASSERT_NE(arrow, nullptr);
    arrow->SetInit(nullptr, 100.0f, {8.5f, 1.45f, 0}, 3.0f);
    arrow->ArrowKbn = 1;
    arrow->mstAtk = 40;
    arrow->SetTargetPos({0, 0.6f, 0}, 800.0f);
    engine::Ref<engine::GameObject> ref = fireball;
    for (int i = 0; i < 100 && ref; ++i) world->Step(kFrame);
    EXPECT_FALSE(ref) << "the fireball ends on what it meets";
    EXPECT_EQ(gm->baseLife, heroAlive ? life : life - 40);
  }
}
