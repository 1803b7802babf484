// The run controller's part of the saved run that the defences make up: every placed build object
// and soldier goes into the save record, and a resumed run rebuilds them where they stood.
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
  // With none on the field the saved lists stay: a break after the last save loses nothing.
  const auto builds = world().FindGameObjectsWithTag("BuildObj");
  if (!builds.empty()) {
    std::vector<BuildObjSaveData> list;
    for (GameObject* o : builds) {
      const auto* c = o->GetComponent<BuildObjectController>();
      if (!c) continue;
      BuildObjSaveData d;
      d.SNum = c->BSNum;
      d.DispPos = o->transform().position();
      d.DispRotation = o->transform().rotation();
      d.maxHp = c->maxHp;
      d.hp = c->hp;
      d.Def = c->Def;
      d.objType = c->objType;
      list.push_back(d);
    }
    save.SaveBuildObjList = std::move(list);
    save.BuildObjSaveFlg = true;
  }
  const auto soldiers = world().FindGameObjectsWithTag("Soldier");
  if (!soldiers.empty()) {
    std::vector<SoldierSaveData> list;
    for (GameObject* o : soldiers) {
      const auto* c = o->GetComponent<SoldierController>();
      if (!c) continue;
      SoldierSaveData d;
      d.SNum = c->SSNum;
      d.InitPos = c->InitPos;
      d.InitRotation = c->InitRotation;
      d.CrPos = o->transform().position();
      d.CrRotation = o->transform().rotation();
      d.SoldierLv = c->lv;
      d.SoldierType = c->soldierType;
      list.push_back(d);
    }
    save.SaveSoldierList = std::move(list);
    save.SoldierSaveFlg = true;
  }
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
