// A small fight for combat tests: a fresh data folder, the master data of two enemy types, a
// level table, a run controller that only keeps books (switched off, so no wave runs), the egg,
// the hero and enemies built from the game's behaviours without models.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"
#include "game/defences/LifeController.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EdThirdPersonCharacter.h"
#include "game/enemies/EnemyAppearEffectController.h"
#include "game/enemies/EnemyCollisionManager.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamageController.h"
#include "game/enemies/EnemyGageController.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerMoveController.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace combattest {

// Tests derive from this and build what they need with MakeEgg, MakeHero and MakeEnemy, then move
// time on with Step. The world owns every object, so the raw pointers here are good until TearDown
// or until the object is destroyed. Behaviours find each other through tags and the lists of `gm`,
// which is why the helpers fill in both.
class CombatFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    // Type 0: the example type of the stats (hp 100, atk 20, def 10); type 1 fights from afar.
    master.enemys.Sheet1.push_back({0, 100, 20, 10, 1, 5, 0, 3.5f});
    master.enemys.Sheet1.push_back({1, 80, 30, 5, 2, 5, 1, 3.0f});
    world = std::make_unique<engine::World>();
    // A fixed seed makes chance effects fall the same way in every run.
    world->random().InitState(77);
    // Registered when the world does not know the template yet, so an existing one is not
    // replaced.
    if (!world->HasTemplate("DamageText"))
      world->RegisterTemplate("DamageText", [](engine::World& w) {
        engine::GameObject* o = w.CreateGameObject("DamageText");
        o->AddComponent<engine::render::TextMesh>();
        o->AddComponent<DamageTextController>();
        return o;
      });
    engine::GameObject* sgmObj = world->CreateGameObject("ShareGameManager");
    sgm = sgmObj->AddComponent<ShareGameManager>();
    // Row r needs 10 × r experience.
    sgm->expData.clear();
    // With this rule row 2 needs 20, the same figure MakeHero sets as the need of its level-1
    // hero.
    for (int r = 0; r < ShareGameManager::kExpRows; ++r)
      sgm->expData.push_back({"lv" + std::to_string(r), std::to_string(10 * r)});

    engine::GameObject* gmObj = world->CreateGameObject("GameManager");
    gmObj->tag = "GameManager";
    gm = gmObj->AddComponent<GameManager>();
    // A disabled manager gets no updates, but its lists, counters and methods still work when
    // enemies call them.
    gm->SetEnabled(false);
    gm->crStage = 1;
    gm->SelectedLevel = 1;
    // Far above the number of enemies a test makes, so its kills stay well short of the stage's
    // total.
    gm->crStageEnemySum = 1000;
    gm->baseLifeMax = 1000;
    gm->baseLife = 1000;

    engine::GameObject* gage = world->CreateGameObject("EnemyHpGage");
    gage->tag = "EnemyHpGage";
    gage->AddComponent<engine::ui::CanvasGroup>();
    // The bar is a child of the gauge object, and the controller is handed it by reference below.
    // The tests read its fill through `gageBar`.
    engine::GameObject* bar = world->CreateGameObject("EnemyGageBar", &gage->transform());
    gageBar = bar->AddComponent<engine::ui::Image>();
    gauge = gage->AddComponent<EnemyGageController>();
    gauge->EnemyGageBar = bar;
    gauge->EnemyNameLb = world->CreateGameObject("EnemyNameLb", &gage->transform())->AddComponent<engine::ui::Text>();
  }

  // The world goes first, while the master data its enemies point to and the data folder still
  // exist.
  void TearDown() override { world.reset(); }

  SaveData& save() { return SaveData::Instance(); }
  // The index is the treasure's number. Tests call this before the hit whose effect they check.
  void Own(int hihou) { save().HihouList[hihou] = 1; }

  // The child named Egg exists before LifeController is added, so the controller can find it from
  // its start. The manager is then told where the egg is.
  engine::GameObject* MakeEgg(engine::Vec3 pos = {0, 0, 0}) {
    engine::GameObject* life = world->CreateGameObject("Life");
    life->tag = "Life";
    life->transform().SetPosition(pos);
    world->CreateGameObject("Egg", &life->transform());
    egg = life->AddComponent<LifeController>();
    gm->LifeObj = life;
    return life;
  }

  // A level-1 hero with a weapon of attack and defence 100 (stats 310/200/200).
  MyCharaController* MakeHero(engine::Vec3 pos = {0, 0, 20}) {
    SobiData w;
    w.SNum = 7;
    w.Atk = 100;
    w.Def = 100;
    save().SwordSobiList = {w};
    // The same serial as the weapon above. It is what makes that weapon the one in use, so the two
    // must change together.
    save().CrSobiSNum = 7;
    save().crCharaLv = 1;
    save().crNeedExp = 20;
    engine::GameObject* o = world->CreateGameObject("Hero");
    o->tag = "Player";
    o->transform().SetPosition(pos);
    heroMove = o->AddComponent<PlayerMoveController>();
    hero = o->AddComponent<MyCharaController>();
    // Both tables must be set before InitSetUpForGameScene, which works out the hero's stats from
    // them and the saved weapon.
    hero->masterDataRepository = &master;
    hero->expTable = sgm;
    hero->InitSetUpForGameScene();
    hero->GameStartProc(true);
    gm->playerObj = o;
    return hero;
  }

  // An enemy of `type` at `pos`, set up and listed in the run like a spawned one.
  EnemyController* MakeEnemy(engine::Vec3 pos, int type = 0, int boss = 0) {
    engine::GameObject* o = world->CreateGameObject("Enemy");
    o->tag = "Enemy";
    o->transform().SetPosition(pos);
    o->AddComponent<EdThirdPersonCharacter>();
    o->AddComponent<EdAICharacterControl>();
    auto* ec = o->AddComponent<EnemyController>();
    // The enemy looks up its type's row here when it is set up, so this has to come before the
    // first step. Stats that a test wants to differ are overwritten after that step.
    ec->masterDataRepository = &master;
    ec->baseExp = 10;
    ec->EnemyType = type;
    ec->BossKbn = boss;
    // Numbers start at 0 and are not reused within a test, so the gauge and area damage can tell
    // enemies apart. The gauge uses -1 for no enemy.
    ec->enemyNo = nextEnemyNo++;
    o->AddComponent<EnemyDamageController>();
    o->AddComponent<EnemyCollisionManager>();
    o->AddComponent<EnemyAppearEffectController>();
    gm->enemyList.push_back({o, ec});
    // The count is kept beside the list, as in a real run. Listing an enemy without counting it
    // would leave the two out of step when it dies.
    ++gm->crEnemyCnt;
    return ec;
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }
  // The added half rounds to the nearest step, because a quotient such as 5.1 / 0.02 may come out
  // just below 255 and lose a step.
  void StepSeconds(float s) { Step(static_cast<int>(s / kStep + 0.5f)); }

  // Floating numbers alive now, in creation order.
  std::vector<DamageTextController*> Numbers() const { return world->FindObjectsOfType<DamageTextController>(); }
  static std::string TextOf(const DamageTextController* dt) {
    return dt->gameObject().GetComponentInChildren<engine::render::TextMesh>(true)->text;
  }

  // Declared first and so destroyed last: the data folder outlasts everything that might still use
  // it.
  testsupport::GameDataFolder dir_;
  MasterDataRepository master;
  std::unique_ptr<engine::World> world;
  ShareGameManager* sgm = nullptr;
  GameManager* gm = nullptr;
  EnemyGageController* gauge = nullptr;
  engine::ui::Image* gageBar = nullptr;
  LifeController* egg = nullptr;
  MyCharaController* hero = nullptr;
  PlayerMoveController* heroMove = nullptr;
  int nextEnemyNo = 0;
};

}  // namespace combattest
