// The run controller's part of the saved run that the defences make up: every placed build object
// and soldier goes into the save record, and a resumed run rebuilds them where they stood.
#include <algorithm>

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjectController.h"
#include "game/defences/PutAjaster.h"
#include "game/defences/SoldierController.h"
#include "game/rules/SaveData.h"

using engine::GameObject;

namespace {
bool IsIdentity(const engine::Quat& q) { return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }
}  // namespace

void GameManager::SaveBuildObjSoldier() {
  SaveData& save = SaveData::Instance();
  // The field as it stands: what enemies broke or felled since the last save stays gone.
  std::vector<BuildObjSaveData> builds;
  for (GameObject* o : world().FindGameObjectsWithTag("BuildObj")) {
    const auto* c = o->GetComponent<BuildObjectController>();
    if (!c || o->IsDestroyed() || c->hp <= 0) continue;
    BuildObjSaveData d;
    d.SNum = c->BSNum;
    d.DispPos = o->transform().position();
    d.DispRotation = o->transform().rotation();
    d.maxHp = c->maxHp;
    d.hp = c->hp;
    d.Def = c->Def;
    d.objType = c->objType;
    builds.push_back(d);
  }
  save.BuildObjSaveFlg = !builds.empty();
  save.SaveBuildObjList = std::move(builds);

  // A felled soldier leaves the run's list at once, unless a treasure is about to raise it again.
  const auto listed = [&](const GameObject* o) {
    return std::any_of(soldierList.begin(), soldierList.end(),
                       [&](const SoldierManager& m) { return m.m_Instance.get() == o; });
  };
  std::vector<SoldierSaveData> soldiers;
  for (GameObject* o : world().FindGameObjectsWithTag("Soldier")) {
    const auto* c = o->GetComponent<SoldierController>();
    if (!c || o->IsDestroyed() || (!c->aliveFlg && !listed(o))) continue;
    SoldierSaveData d;
    d.SNum = c->SSNum;
    d.InitPos = c->InitPos;
    d.InitRotation = c->InitRotation;
    d.CrPos = o->transform().position();
    d.CrRotation = o->transform().rotation();
    d.SoldierLv = c->lv;
    d.SoldierType = c->soldierType;
    soldiers.push_back(d);
  }
  save.SoldierSaveFlg = !soldiers.empty();
  save.SaveSoldierList = std::move(soldiers);
}

void GameManager::RestoreBuildObjSoldier() {
  const SaveData& save = SaveData::Instance();
  if (save.BuildObjSaveFlg) {
    for (const BuildObjSaveData& d : save.SaveBuildObjList) {
      if (d.objType != 1 && d.objType != 2) continue;  // walls are not offered
      const std::string& prefab = d.objType == 1 ? BuildBlockPrefab : BuildStepPrefab;
      if (!world().HasTemplate(prefab)) continue;
      GameObject* o = world().Instantiate(prefab, d.DispPos, d.DispRotation);
      auto* put = o->GetComponent<PutAjaster>();
      auto* build = o->GetComponent<BuildObjectController>();
      if (!build) continue;
      if (put) {
        put->putKbn = 0;
        put->objType = d.objType;
        put->putAble = true;
      }
      build->objType = d.objType;
      build->putObject();
      build->maxHp = d.maxHp;
      build->hp = d.hp;
      build->Def = d.Def;
    }
    // The treasure effects that act through build objects; defined with the treasures.
    gameObject().SendMessage("UpdateHihouEffectForAllBuildObj");
  }
  if (save.SoldierSaveFlg) {
    for (SoldierSaveData d : save.SaveSoldierList) {
      if (d.SoldierType != 1 && d.SoldierType != 2) continue;
      // A record written before the soldier had a post holds no rotation at all.
      if (glm::length(d.InitRotation) < 1e-6f) d.InitRotation = engine::IdentityQuat();
      if (d.CrPos == engine::Vec3(0.0f)) d.CrPos = d.InitPos;
      if (IsIdentity(d.CrRotation)) d.CrRotation = d.InitRotation;
      createSoldier(d.SoldierType, d.InitPos, d.InitRotation, d.CrPos, d.CrRotation, d.SoldierLv);
    }
  }
}
