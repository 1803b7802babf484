// The defence played through the battle screen: function keys choose what to place, the attack
// key places it where the camera looks, enemies walk round blocks and break the one that closes
// their way, soldiers defend the egg alone, and a saved field comes back in a new process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

#include "e2e/Run.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjHahenController.h"
#include "game/defences/BuildObjectController.h"
#include "game/defences/PutAjaster.h"
#include "game/defences/SoldierController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/MyCharaController.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 0.02f;

class DefenceScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    world->random().InitState(11);
    world->LoadScene("SampleScene");
    world->Step(kFrame);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
  }
  void TearDown() override { world.reset(); }

  void Play(const std::string& text) {
    auto runner = engine::automation::ScriptRunner::FromText(text, "play");
    for (int guard = 0; guard < 20000 && !runner.finished(); ++guard) {
      runner.Tick(*world);
      if (!runner.finished()) world->Step(kFrame);
    }
    ASSERT_TRUE(runner.finished());
    ASSERT_EQ(runner.error(), "");
  }
  // A new run on level 1 with the first countdown skipped.
  void StartDayOne() {
    engine::GameObject* title = world->FindIncludingInactive("OpeningUICanvas");
    auto* c = title ? title->GetComponent<engine::ui::Canvas>() : nullptr;
    if (c && c->isActiveAndEnabled()) Play("tap OpeningUICanvas\n");
    Play("tap StartBtn\ntap LevelBtn1\nframes 5\ntap SkipBtn\n");
    ASSERT_EQ(gm->crStage, 1);
    auto* camera = world->FindWithTag("MainCameraRig")->GetComponent<ThirdPersonCamera2>();
    camera->PlayerHormingFlg = false;
    camera->CameraHomingFlg = false;
  }
  // The camera looks so that the preview stands at `t`.
  void Look(Vec3 t) {
    GameObject* rig = world->FindWithTag("MainCameraRig");
    rig->transform().SetRotation(engine::IdentityQuat());
    rig->transform().SetPosition(t - Vec3(0, 0, 3));
  }
  // Aims at each point and presses the attack key; each placing costs `cost`.
  void PlaceAll(const std::vector<Vec3>& at, int cost) {
    for (Vec3 p : at) {
      Look(p);
      const int before = gm->crMtEnergy;
      Play("frames 3\nkey j\nwait 0.25\n");
      ASSERT_EQ(gm->crMtEnergy, before - cost) << p.x << "," << p.z;
    }
  }
  float GatePath(int gate) {
    const Vec3 from = gm->enemyGate[gate]->transform().position();
    return world->GetOrAddSubsystem<engine::NavSystem>().CalculatePath(from, Vec3(0.0f)).length();
  }
  void Run(float seconds, const std::function<bool()>& done) {
    for (float t = 0; t < seconds && !done(); t += kFrame) world->Step(kFrame);
  }

  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
};

TEST_F(DefenceScenarioTest, EnemiesWalkRoundBlocksAndBreakTheOneThatClosesTheirWay) {
  StartDayOne();
  Play("key 2\nframes 2\n");  // function button 1: blocks
  ASSERT_EQ(gm->crBattleMode, 1);
  const float open = GatePath(0);
  // A short wall across the way from gate 0, then a ring round the egg: 4 + 16 blocks, 1000 energy.
  PlaceAll({{-2, 0, 30}, {0, 0, 30}, {2, 0, 30}, {4, 0, 30}}, 50);
  EXPECT_GT(GatePath(0), open + 1.0f) << "the way from gate 0 goes round the wall";
  std::vector<Vec3> ring;
  for (int i = -4; i <= 4; i += 2) ring.insert(ring.end(), {{float(i), 0, -4}, {float(i), 0, 4}});
  for (int i = -2; i <= 2; i += 2) ring.insert(ring.end(), {{-4, 0, float(i)}, {4, 0, float(i)}});
  PlaceAll(ring, 50);
  EXPECT_EQ(gm->crMtEnergy, 0);
  EXPECT_EQ(world->FindGameObjectsWithTag("BuildObj").size(), 20u);
  Play("key 1\nframes 2\n");  // back to attack mode

  // The enemies reach the ring, strike it and break a block.
  bool struck = false, fragments = false;
  Run(120.0f, [&] {
    for (const EnemyManager& e : gm->enemyList)
      if (EnemyController* c = e.m_EnemyController.get()) struck = struck || c->atkTargetKbn == 2;
    fragments = fragments || !world->FindObjectsOfType<BuildObjHahenController>().empty();
    return fragments;
  });
  EXPECT_TRUE(struck) << "an enemy strikes a block";
  EXPECT_TRUE(fragments) << "a block breaks into fragments";
  EXPECT_LT(world->FindGameObjectsWithTag("BuildObj").size(), 20u);
}

// Only enemies that strike from close by, and a ring round the egg with no way in: the navigation
// mesh halts them half a unit short of the blocks, where they must strike the block in their way.
TEST_F(DefenceScenarioTest, CloseCombatEnemiesBreakIntoAClosedRingAndTheDayEnds) {
  gm->DispEnemyFlg = false;  // the test sends the day's enemies itself
  StartDayOne();
  Play("key 2\nframes 2\n");
  std::vector<Vec3> ring;
  for (int i = -4; i <= 4; i += 2) ring.insert(ring.end(), {{float(i), 0, -4}, {float(i), 0, 4}});
  for (int i = -2; i <= 2; i += 2) ring.insert(ring.end(), {{-4, 0, float(i)}, {4, 0, float(i)}});
  PlaceAll(ring, 50);
  Play("key 1\nframes 2\n");
  // The hero holds the fort beside the egg (and strikes nothing).
  world->FindWithTag("Player")->transform().SetPosition(Vec3(2, 0, 2));
  const Vec3 gate = gm->enemyGate[0]->transform().position();
  ASSERT_EQ(world->GetOrAddSubsystem<engine::NavSystem>().CalculatePath(gate, Vec3(0.0f)).status,
            engine::NavMeshPathStatus::PathPartial)
      << "no way into the ring";

  const int closeCombat[] = {0, 2, 3, 5};
  const auto& master = MasterDataRepository::Load();
  for (int type : closeCombat) ASSERT_EQ(master.GetMstEnemy(type)->kinen, 0) << type;
  int spawned = 0;
  float t = 0;
  // Walking in from the gates takes about 25 s, breaking in and felling the egg about 90 s more;
  // enemies standing at the ring for ever never end the day.
  for (; t < 240.0f && gm->crState == GameManager::STATE_WAVE; t += kFrame) {
    if (spawned < gm->crStageEnemySum && t >= spawned * 1.0f) gm->SpawnEnemyOfType(closeCombat[spawned++ % 4]);
    world->Step(kFrame);
  }
  EXPECT_NE(gm->crState, GameManager::STATE_WAVE) << "the day is still going after " << t << " s";
  EXPECT_EQ(spawned, 5);
  const auto blocks = world->FindGameObjectsWithTag("BuildObj");
  EXPECT_LT(blocks.size(), ring.size()) << "a block broke";
  for (GameObject* b : blocks) {
    const int hp = b->GetComponent<BuildObjectController>()->hp;
    EXPECT_EQ((100 - hp) % 20, 0) << "close strikes take 20 each: " << hp;
  }
  EXPECT_GT(gm->eggAllDamage, 0) << "the enemies walked in and struck the egg";
}

TEST_F(DefenceScenarioTest, ASwordSoldierAndAnArcherKillEnemiesWhileTheHeroStandsStill) {
  // Soldiers of the fifth enhancement level, bought in the training grounds.
  SaveData::Instance().Kyoka_KenheiLv = 5;
  SaveData::Instance().Kyoka_YumiheiLv = 5;
  StartDayOne();
  auto* hero = world->FindWithTag("Player")->GetComponent<MyCharaController>();
  const Vec3 heroAt = hero->transform().position();
  Look({2, 0, 6});
  Play("key 5\nframes 3\nkey j\nwait 0.25\n");  // a sword soldier
  Look({5, 0, 5});
  Play("key 6\nframes 3\nkey j\nwait 0.25\nkey 1\nframes 2\n");  // an archer, then attack mode
  ASSERT_EQ(gm->soldierList.size(), 2u);
  EXPECT_EQ(gm->crMtEnergy, 1000 - 200);
  Run(150.0f, [&] { return gm->crState != GameManager::STATE_WAVE; });
  EXPECT_EQ(gm->crState, GameManager::STATE_INTERVAL) << "the soldiers clear day 1 by themselves";
  EXPECT_GT(gm->baseLife, 0);
  EXPECT_LT(glm::distance(hero->transform().position(), heroAt), 0.5f);
  EXPECT_EQ(hero->lv, 1) << "no experience for the hero: it struck nothing";
}

// Two processes of the real game: the first places 3 blocks and 2 soldiers, clears day 1 by
// reporting its enemies and quits in the interval; the second resumes the run.
TEST(DefenceSaveScenario, ThreeBlocksAndTwoSoldiersComeBackInANewProcess) {
  testsupport::TempDir dir;
  const auto at = [&](const std::string& n) { return (dir.path() / n).string(); };
  std::string first =
      "frames 3\ntap OpeningUICanvas\nwait 4.5\ntap MenuUI/SafeArea/StartBtn\nwait 1\n"
      "tap LevelSelectUICanvas/Panel/LevelBtn1\nwait 1\ntap BattleUICanvas/SafeArea/EnemyReStartCnt/SkipBtn\n"
      "wait 0.5\n";
  // Three blocks a quarter turn apart, then a sword soldier and an archer.
  for (int i = 0; i < 3; ++i) first += "key 2\nwait 0.3\nkey j\nwait 0.3\nstick camera 1 0 0.35\n";
  first += "key 5\nwait 0.3\nkey j\nwait 0.3\nstick camera 1 0 0.35\nkey 6\nwait 0.3\nkey j\nwait 0.3\nkey 1\n";
  first += "wait 5\n";
  for (int n = 0; n < 5; ++n) first += "call GameManager removeFromEnemyList " + std::to_string(n) + "\n";
  first += "frames 2\ndump all " + at("first.json") + "\nquit 0\n";
  e2e::WriteText(dir.path() / "first.txt", first);
  const std::string common = " --headless --seed 7 --fixed-dt 0.02 --data-dir " + at("data");
  auto r = e2e::RunGame("--script " + at("first.txt") + common);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  e2e::WriteText(dir.path() / "second.txt",
                 "frames 3\ntap OpeningUICanvas\nwait 4.5\ntap ConfirmBtn\nframes 3\ndump all " + at("second.json") +
                     "\nquit 0\n");
  r = e2e::RunGame("--script " + at("second.txt") + common);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  using nlohmann::json;
  auto collect = [](const std::string& path, const char* tag, const char* component) {
    std::ifstream in(path);
    const json all = json::parse(in);
    std::vector<json> out;
    std::function<void(const json&)> walk = [&](const json& o) {
      if (o.contains("tag") && o["tag"] == tag && o["components"].contains(component))
        out.push_back({{"pos", o["position"]}, {"c", o["components"][component]}});
      if (o.contains("children"))
        for (const json& c : o["children"]) walk(c);
    };
    for (const json& o : all["objects"]) walk(o);
    std::sort(out.begin(), out.end(), [](const json& a, const json& b) { return a["pos"].dump() < b["pos"].dump(); });
    return out;
  };
  const auto blocks1 = collect(at("first.json"), "BuildObj", "BuildObjectController");
  const auto blocks2 = collect(at("second.json"), "BuildObj", "BuildObjectController");
  const auto soldiers1 = collect(at("first.json"), "Soldier", "SoldierController");
  const auto soldiers2 = collect(at("second.json"), "Soldier", "SoldierController");
  ASSERT_EQ(blocks1.size(), 3u);
  ASSERT_EQ(soldiers1.size(), 2u);
  ASSERT_EQ(blocks2.size(), 3u);
  ASSERT_EQ(soldiers2.size(), 2u);
  for (size_t i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(blocks2[i]["pos"][k].get<float>(), blocks1[i]["pos"][k].get<float>(), 1e-3);
    EXPECT_EQ(blocks2[i]["c"]["hp"], blocks1[i]["c"]["hp"]);
    EXPECT_EQ(blocks2[i]["c"]["maxHp"], blocks1[i]["c"]["maxHp"]);
  }
  for (size_t i = 0; i < 2; ++i) {
    for (int k : {0, 2}) EXPECT_NEAR(soldiers2[i]["pos"][k].get<float>(), soldiers1[i]["pos"][k].get<float>(), 0.05);
    EXPECT_EQ(soldiers2[i]["c"]["hp"], soldiers1[i]["c"]["hp"]);
    EXPECT_EQ(soldiers2[i]["c"]["soldierType"], soldiers1[i]["c"]["soldierType"]);
  }
}

}  // namespace
