/*
 * Shows the fused piece in the inherited detail rows, then colours the rows that differ from the
 * base.
 */
#include "game/training/YugoResultWeaponInfoController.h"

#include "engine/ui/Graphic.h"

void YugoResultWeaponInfoController::InitSetupResultInfo(const SobiData& argSobi, const SobiData& baseSobi) {
  InitSetupWeaponInfo(argSobi);
  // Colours stay on the text objects between fusions, so earlier yellow must be cleared before
  // comparing.
  LbChangeWhite();
  if (argSobi.Atk != baseSobi.Atk) ChangeColor(kAtkRow, kYellow, 0);
  if (argSobi.Def != baseSobi.Def) ChangeColor(kDefRow, kYellow, 0);
  for (int i = 0; i < SobiData::kEffectSlots; ++i) {
    // A new kind marks title and value. With the same kind, a change such as 0.05 to 0.06 marks
    // the value alone.
    if (argSobi.EffectType[i] != baseSobi.EffectType[i])
      ChangeColor(EffectRow(i), kYellow, 1);
    else if (argSobi.EffectValue[i] != baseSobi.EffectValue[i])
      ChangeColor(EffectRow(i), kYellow, 0);
  }
}

void YugoResultWeaponInfoController::ChangeColor(const std::string& lbTitle, engine::Vec4 afterColor, int kbn) {
  if (kbn != 0 && kbn != 1) return;
  if (kbn == 1)
    if (engine::ui::Text* t = RowTitle(lbTitle)) t->color = afterColor;
  if (engine::ui::Text* v = RowValue(lbTitle)) v->color = afterColor;
}

void YugoResultWeaponInfoController::LbChangeWhite() {
  for (const std::string& row : {std::string(kAtkRow), std::string(kDefRow), EffectRow(0), EffectRow(1), EffectRow(2),
                                 EffectRow(3), EffectRow(4)})
    ChangeColor(row, kWhite, 1);
}
