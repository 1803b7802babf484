// One placed build object of a run in progress, as the save record keeps it.
#pragma once

#include "engine/core/Math.h"
#include "game/rules/SaveJson.h"

struct BuildObjSaveData {
  int SNum = 0;
  engine::Vec3 DispPos{0.0f};
  engine::Quat DispRotation = engine::IdentityQuat();
  int maxHp = 0;
  int hp = 0;
  float Def = 0;
  int objType = 0;  // 1 = block, 2 = step

  SaveJson ToJson() const;
  static BuildObjSaveData FromJson(const SaveJson& object);

  bool operator==(const BuildObjSaveData&) const = default;
};
