// The real battle scene with a new run on level 1 in a fresh data folder: the game's own block,
// step, soldier and enemy templates. The countdown stands still unless a test starts the wave; the
// camera rig stops following the hero so that a test aims the preview where it wants it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjectController.h"
#include "game/defences/PutAjaster.h"
#include "game/defences/SoldierController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/ArrowMove.h"
#include "game/player/MyCharaController.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/EnemyRestartCntController.h"
#include "support/GameDataFolder.h"

namespace defencetest {

using engine::GameObject;
using engine::Vec3;

class DefenceFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override { Open(); }
  void TearDown() override { world.reset(); }

  // Loads the scene; `newRun` starts a run on level 1, else the saved one resumes.
  void Open(bool newRun = true) {
    world = std::make_unique<engine::World>();
    world->random().InitState(5);
    world->LoadScene("SampleScene");
    world->Step(kStep);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    if (newRun)
      gm->NewGameProc(1);
    else
      gm->GameStartProc(false);
    Countdown()->SetEnabled(false);  // no wave unless a test starts one
    rig = world->FindWithTag("MainCameraRig");
    auto* camera = rig->GetComponent<ThirdPersonCamera2>();
    camera->PlayerHormingFlg = false;
    camera->CameraHomingFlg = false;
    Steps(2);
  }
  EnemyRestartCntController* Countdown() { return gm->EnemyReStartCntObj->GetComponent<EnemyRestartCntController>(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }
  void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }
  // Points the camera rig so that the preview's target point (3 ahead of the rig) is `t`.
  void AimAt(Vec3 t) {
    rig->transform().SetRotation(engine::IdentityQuat());
    rig->transform().SetPosition(t - Vec3(0, 0, 3));
  }
  PutAjaster* Preview() {
    GameObject* p = world->FindWithTag("PreBuildObj");
    return p ? p->GetComponent<PutAjaster>() : nullptr;
  }
  // Places a block (1) or a step (2) at the grid point nearest `t` through the function button and
  // the put button; returns it, or null when the placing was refused.
  BuildObjectController* Place(int btnNo, Vec3 t) {
    AimAt(t);
    gm->PushFunctionBtnProc(btnNo);
    Steps(2);
    GameObject* preview = world->FindWithTag("PreBuildObj");
    gm->PushAtkBtn();
    if (!preview || !preview->CompareTag("BuildObj")) return nullptr;
    Seconds(0.25f);  // the next preview comes 0.2 s later
    return preview->GetComponent<BuildObjectController>();
  }
  SoldierController* Hire(int soldierType, Vec3 at) {
    GameObject* s = gm->createSoldier(soldierType, at, engine::IdentityQuat(), at, engine::IdentityQuat(), 1);
    Steps(1);
    return s ? s->GetComponent<SoldierController>() : nullptr;
  }
  // An enemy of type 0 listed as the spawner lists it; `hold` keeps it standing where it is.
  EnemyController* Enemy(Vec3 at, bool hold = true) {
    GameObject* e = world->Instantiate("Prefab/Enemy0", at, engine::IdentityQuat());
    if (auto* agent = e->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
    auto* c = e->GetComponent<EnemyController>();
    c->enemyNo = gm->enemyCnter++;
    EnemyManager record;
    record.m_Instance = e;
    record.m_EnemyController = c;
    gm->enemyList.push_back(record);
    ++gm->crEnemyCnt;
    Steps(1);
    if (hold) c->ActionStop(1000.0f);
    return c;
  }
  static bool Played(const std::string& clip) {
    for (const auto& r : engine::audio::PlayLog())
      if (r.clip == clip) return true;
    return false;
  }
  // A held enemy stands where its Transform is; its agent goes along.
  void MoveEnemy(EnemyController* e, Vec3 to) {
    e->transform().SetPosition(to);
    if (auto* agent = e->gameObject().GetComponent<engine::NavMeshAgent>()) agent->Warp(to);
  }
  std::vector<GameObject*> Tagged(const char* tag) { return world->FindGameObjectsWithTag(tag); }
  engine::NavSystem& Nav() { return world->GetOrAddSubsystem<engine::NavSystem>(); }
  bool AlertShown() {
    GameObject* alert = gm->AlertUI.get();
    auto* box = alert ? alert->GetComponent<AlertUIController>() : nullptr;
    return box && box->IsShown();
  }

  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  GameObject* rig = nullptr;
};

}  // namespace defencetest
