/*
 * Converts one piece of equipment to and from its JSON object. The key texts are the file format:
 * both methods must use the same ones, or a saved value comes back as its default.
 */
#include "game/rules/SobiData.h"

SaveJson SobiData::ToJson() const {
  SaveJson j = SaveJson::object();
  j["SNum"] = SNum;
  j["sobiRank"] = sobiRank;
  j["Name"] = Name;
  j["sobiType"] = sobiType;
  j["sobiNo"] = sobiNo;
  j["Atk"] = Atk;
  j["Def"] = Def;
  j["EffectType"] = EffectType;
  j["EffectValue"] = EffectValue;
  return j;
}

SobiData SobiData::FromJson(const SaveJson& o) {
  // An untouched piece supplies the fallbacks, so the defaults are stated once, in the struct.
  const SobiData d;
  SobiData s;
  s.SNum = SaveJsonField::Int(o, "SNum", d.SNum);
  s.sobiRank = SaveJsonField::Int(o, "sobiRank", d.sobiRank);
  s.Name = SaveJsonField::String(o, "Name", d.Name);
  s.sobiType = SaveJsonField::Int(o, "sobiType", d.sobiType);
  s.sobiNo = SaveJsonField::Int(o, "sobiNo", d.sobiNo);
  s.Atk = SaveJsonField::Int(o, "Atk", d.Atk);
  s.Def = SaveJsonField::Int(o, "Def", d.Def);
  s.EffectType = SaveJsonField::IntArray(o, "EffectType", d.EffectType);
  s.EffectValue = SaveJsonField::FloatArray(o, "EffectValue", d.EffectValue);
  return s;
}
