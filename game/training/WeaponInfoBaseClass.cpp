/*
 * Fills the detail layout from one SobiData and reads it back for state dumps. InitSetupWeaponInfo
 * keeps a copy of the piece, then updates the big picture, the stars and the label rows. Rows are
 * found by path under WeaponInfoLbObj on every access, so the scene's object names must match the
 * row constants. Missing widgets are skipped, and the rest is still filled.
 */
#include "game/training/WeaponInfoBaseClass.h"

#include <algorithm>

#include "engine/core/Methods.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/training/SobiElementContoller.h"
#include "game/training/TrainingUi.h"

void WeaponInfoBaseClass::InitSetupWeaponInfo(const SobiData& p) {
  DispSobiData = p;
  if (SobiElementContoller* big = E_SobiElementController.get()) {
    big->SetWeaponImage(engine::ui::Sprites::Find("sword" + std::to_string(p.sobiNo)));
    big->SetWeaponRank(p.sobiRank);
    big->EnableElement(true);
  }
  if (engine::GameObject* stars = RankStars.get()) {
    int k = 0;
    // The counter advances for each child, so rank 3 shows children 0 to 2 and hides the rest, and
    // rank 0 hides them all.
    for (engine::Transform* star : stars->transform().children()) star->gameObject().SetActive(k++ < p.sobiRank);
  }
  SetInfoLb(kAtkRow, "攻撃力", std::to_string(p.Atk));
  SetInfoLb(kDefRow, "守備力", std::to_string(p.Def));
  for (int i = 0; i < SobiData::kEffectSlots; ++i) {
    const int type = p.EffectType[i];
    // Type -1 marks an empty slot, and both title and value read "---". Type 1 with 0.05 reads
    // "攻撃力" and "+5%".
    SetInfoLb(EffectRow(i), GetEffectName(type), type == -1 ? "---" : training::EffectPercentText(p.EffectValue[i]));
  }
}

engine::ui::Text* WeaponInfoBaseClass::RowTitle(const std::string& lbTitle) const {
  engine::GameObject* root = WeaponInfoLbObj.get();
  engine::Transform* row = root ? root->transform().Find(lbTitle) : nullptr;
  return row ? row->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Text* WeaponInfoBaseClass::RowValue(const std::string& lbTitle) const {
  engine::GameObject* root = WeaponInfoLbObj.get();
  engine::Transform* row = root ? root->transform().Find(lbTitle + "/Value") : nullptr;
  return row ? row->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

void WeaponInfoBaseClass::SetInfoLb(const std::string& lbTitle, const std::string& titleSt, const std::string& value) {
  if (engine::ui::Text* t = RowTitle(lbTitle)) t->text = titleSt;
  if (engine::ui::Text* v = RowValue(lbTitle)) v->text = value;
}

std::string WeaponInfoBaseClass::GetEffectName(int effectType) {
  switch (effectType) {
    case -1:
      return "---";
    case 0:
      return "HP";
    case 1:
      return "攻撃力";
    case 2:
      return "守備力";
    case 3:
      return "攻撃速度";
    case 4:
      return "ｸﾘﾃｨｶﾙ率";
    case 5:
      return "取得経験値";
    default:
      return "";
  }
}

// Panels are hidden by alpha while their object stays active, so both must be checked. Without a
// CanvasGroup the active state decides.
bool WeaponInfoBaseClass::Shown() const {
  const auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  return gameObject().activeInHierarchy() && (!group || group->alpha() > 0.0f);
}

// Row texts come from the labels themselves, not from DispSobiData, so the dump shows what is
// displayed. A missing label gives an empty string, which keeps the seven rows in fixed positions.
void WeaponInfoBaseClass::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = Shown();
  out["SNum"] = DispSobiData.SNum;
  out["sobiRank"] = DispSobiData.sobiRank;
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const std::string& r : {std::string(kAtkRow), std::string(kDefRow), EffectRow(0), EffectRow(1), EffectRow(2),
                               EffectRow(3), EffectRow(4)}) {
    const engine::ui::Text* t = RowTitle(r);
    const engine::ui::Text* v = RowValue(r);
    rows.push_back({t ? t->text : "", v ? v->text : ""});
  }
  out["rows"] = rows;
}
