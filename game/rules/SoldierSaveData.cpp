/*
 * Converts one soldier to and from its JSON object, with positions and rotations as nested objects
 * of named parts. A field added to one method needs the same key in the other to survive a reload.
 */
#include "game/rules/SoldierSaveData.h"

SaveJson SoldierSaveData::ToJson() const {
  SaveJson j = SaveJson::object();
  j["SNum"] = SNum;
  j["InitPos"] = SaveJsonField::FromPosition(InitPos);
  j["InitRotation"] = SaveJsonField::FromRotation(InitRotation);
  j["CrPos"] = SaveJsonField::FromPosition(CrPos);
  j["CrRotation"] = SaveJsonField::FromRotation(CrRotation);
  j["SoldierLv"] = SoldierLv;
  j["SoldierType"] = SoldierType;
  return j;
}

SoldierSaveData SoldierSaveData::FromJson(const SaveJson& o) {
  const SoldierSaveData d;
  SoldierSaveData s;
  s.SNum = SaveJsonField::Int(o, "SNum", d.SNum);
  s.InitPos = SaveJsonField::Position(o, "InitPos", d.InitPos);
  // The fallback here is four zeros, while CrRotation below falls back to the identity.
  s.InitRotation = SaveJsonField::Rotation(o, "InitRotation", d.InitRotation);
  s.CrPos = SaveJsonField::Position(o, "CrPos", d.CrPos);
  s.CrRotation = SaveJsonField::Rotation(o, "CrRotation", d.CrRotation);
  s.SoldierLv = SaveJsonField::Int(o, "SoldierLv", d.SoldierLv);
  s.SoldierType = SaveJsonField::Int(o, "SoldierType", d.SoldierType);
  return s;
}
