// One soldier of a run in progress, as the save record keeps it: its post and where it stood.
#pragma once

#include "engine/core/Math.h"
#include "game/rules/SaveJson.h"

struct SoldierSaveData {
  int SNum = 0;
  engine::Vec3 InitPos{0.0f};
  // All four parts 0 until the soldier is placed: the record's default, not a rotation.
  engine::Quat InitRotation{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 CrPos{0.0f};
  engine::Quat CrRotation = engine::IdentityQuat();
  int SoldierLv = 0;
  int SoldierType = 0;  // 1 = sword soldier, 2 = archer

  SaveJson ToJson() const;
  static SoldierSaveData FromJson(const SaveJson& object);

  bool operator==(const SoldierSaveData&) const = default;
};
