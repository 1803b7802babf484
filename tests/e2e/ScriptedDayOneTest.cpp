// Day 1 of level 1 played the way a player plays it, in one process: the move stick runs the hero
// at the nearest enemy, the camera stick turns it to face the enemy, and taps on the attack button
// (or its key J) swing the sword until all five enemies are down and the day is cleared. Every kill
// pays the hero the enemy's experience and the run its material energy and enhancement material.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/MyCharaController.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 0.02f;

class ScriptedDayOneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    world->random().InitState(21);
    world->LoadScene("SampleScene");
    world->Step(kFrame);
  }
  void TearDown() override { world.reset(); }

  // Runs a script to its end, one frame per tick as the game's runner does.
  void Play(const std::string& text) {
    auto runner = engine::automation::ScriptRunner::FromText(text, "play");
    for (int guard = 0; guard < 100000; ++guard) {
      runner.Tick(*world);
      if (runner.finished()) break;
      world->Step(kFrame);
    }
    ASSERT_TRUE(runner.finished());
    ASSERT_EQ(runner.error(), "");
  }

  bool CanvasShown(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    auto* c = o ? o->GetComponent<engine::ui::Canvas>() : nullptr;
    return c && c->isActiveAndEnabled();
  }

  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world;
};

// Experience gathered since level 1 with nothing towards level 2.
int ExperienceOf(const MyCharaController& hero) {
  const ShareGameManager* table = ShareGameManager::Instance();
  int total = 0;
  for (int level = 1; level < hero.lv; ++level) total += table->GetExpTableValue(level + 1);
  return total + table->GetExpTableValue(hero.lv + 1) - hero.needExpForNextLv;
}

float YawOf(Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

float WrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}

struct Reward {
  int exp, money, kyoka;
};

TEST_F(ScriptedDayOneTest, HeroWalksToEachEnemyAndStrikesUntilDayOneIsCleared) {
  if (CanvasShown("OpeningUICanvas")) Play("tap OpeningUICanvas\n");
  Play("tap StartBtn\ntap LevelBtn1\nframes 5\ntap SkipBtn\n");
  GameManager* gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
  ASSERT_EQ(gm->SelectedLevel, 1);
  ASSERT_EQ(gm->crStage, 1) << "the skipped countdown starts day 1";
  auto* hero = world->FindWithTag("Player")->GetComponent<MyCharaController>();
  auto* animator = hero->gameObject().GetComponentInChildren<engine::Animator>(true);
  auto& ui = world->GetOrAddSubsystem<engine::ui::UiSystem>();
  engine::ui::Joystick* move = ui.FindJoystick("move");
  engine::ui::Joystick* camera = ui.FindJoystick("camera");
  ASSERT_TRUE(hero && animator && move && camera);

  const int energy0 = gm->crMtEnergy, kyoka0 = gm->CrMtKyoka, exp0 = ExperienceOf(*hero);
  std::map<int, Reward> rewards;  // of every enemy seen, by number
  std::optional<engine::automation::ScriptRunner> tap;
  int taps = 0;
  size_t mostNumbers = 0;
  for (float t = 0; t < 400.0f && gm->crState != GameManager::STATE_INTERVAL; t += kFrame) {
    // The nearest living enemy.
    const Vec3 me = hero->transform().position();
    EnemyController* target = nullptr;
    float best = 1e9f;
    for (const EnemyManager& e : gm->enemyList) {
      EnemyController* c = e.m_EnemyController.get();
      if (!c || !c->aliveFlg) continue;
      rewards[c->enemyNo] = {c->GetKillExp(), c->GetEnemyMoney(), c->GetEnemyKyokaMt()};
      Vec3 d = c->transform().position() - me;
      d.y = 0;
      if (glm::length(d) < best) {
        best = glm::length(d);
        target = c;
      }
    }
    engine::Vec2 moveDir(0.0f), turn(0.0f);
    if (target) {
      const Vec3 d = target->transform().position() - me;
      const float err = WrapDegrees(YawOf(d) - YawOf(hero->transform().forward()));
      turn.x = std::clamp(err / 20.0f, -1.0f, 1.0f);
      // Run while roughly facing it; step in to sword reach, the strike's own lunge does the rest.
      if (best > 1.2f && std::abs(err) < 60.0f) moveDir.y = 1.0f;
      const bool swinging = animator->GetCurrentAnimatorStateInfo(0).name == "Attack1";
      if (!tap && !swinging && best < 2.0f && std::abs(err) < 25.0f) {
        // The attack button and, every other time, its key.
        tap.emplace(engine::automation::ScriptRunner::FromText(taps % 2 == 0 ? "tap AtkBtn\n" : "key j\n", "attack"));
        ++taps;
      }
    }
    move->SetOverride(moveDir);
    camera->SetOverride(turn);
    if (tap) {
      tap->Tick(*world);
      if (tap->finished()) {
        ASSERT_EQ(tap->error(), "");
        tap.reset();
      }
    }
    world->Step(kFrame);
    mostNumbers = std::max(mostNumbers, world->FindObjectsOfType<DamageTextController>().size());
  }
  move->ClearOverride();
  camera->ClearOverride();

  ASSERT_EQ(gm->crState, GameManager::STATE_INTERVAL) << "day 1 cleared; " << gm->killEnemyCnt << " kills";
  EXPECT_EQ(gm->killEnemyCnt, 5);
  ASSERT_EQ(rewards.size(), 5u);
  int exp = 0, money = 0, kyoka = 0;
  for (const auto& [no, r] : rewards) {
    exp += r.exp;
    money += r.money;
    kyoka += r.kyoka;
  }
  EXPECT_GT(exp, 0);
  EXPECT_EQ(ExperienceOf(*hero) - exp0, exp) << "each sword kill pays the enemy's experience";
  EXPECT_EQ(gm->crMtEnergy - energy0, money) << "each kill pays baseExp + 30 material energy";
  EXPECT_EQ(gm->CrMtKyoka - kyoka0, kyoka) << "each kill on level 1 pays 1 enhancement material";
  EXPECT_EQ(kyoka, 5);
  EXPECT_EQ(SaveData::Instance().mtValue, gm->crMtEnergy);
  EXPECT_GT(mostNumbers, 0u) << "hits showed floating numbers";
  EXPECT_GE(taps, 5);
  EXPECT_TRUE(hero->aliveFlg);
}

}  // namespace
