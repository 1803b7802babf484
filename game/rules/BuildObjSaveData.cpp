/*
 * Converts a placed object to and from its JSON record, with the same seven keys on both sides so
 * that a written record reads back into the same fields.
 */
#include "game/rules/BuildObjSaveData.h"

SaveJson BuildObjSaveData::ToJson() const {
  SaveJson j = SaveJson::object();
  j["SNum"] = SNum;
  j["DispPos"] = SaveJsonField::FromPosition(DispPos);
  j["DispRotation"] = SaveJsonField::FromRotation(DispRotation);
  j["maxHp"] = maxHp;
  j["hp"] = hp;
  j["Def"] = Def;
  j["objType"] = objType;
  return j;
}

BuildObjSaveData BuildObjSaveData::FromJson(const SaveJson& o) {
  // A default-constructed object supplies the fallback for each field, so the defaults stay in the
  // struct alone.
  const BuildObjSaveData d;
  BuildObjSaveData b;
  b.SNum = SaveJsonField::Int(o, "SNum", d.SNum);
  b.DispPos = SaveJsonField::Position(o, "DispPos", d.DispPos);
  b.DispRotation = SaveJsonField::Rotation(o, "DispRotation", d.DispRotation);
  b.maxHp = SaveJsonField::Int(o, "maxHp", d.maxHp);
  b.hp = SaveJsonField::Int(o, "hp", d.hp);
  b.Def = SaveJsonField::Float(o, "Def", d.Def);
  b.objType = SaveJsonField::Int(o, "objType", d.objType);
  return b;
}
