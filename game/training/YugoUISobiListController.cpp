/*
 * Adds the fusion rules to the equipment list: which pieces can be tapped, and that a tap plays
 * the button sound and opens the info panel. Row numbers are used as positions in the saved
 * SwordSobiList. Rows must therefore be rebuilt whenever pieces are removed or reordered.
 */
#include "game/training/YugoUISobiListController.h"

#include "engine/core/Methods.h"
#include "engine/ui/Selectable.h"
#include "game/rules/SaveData.h"
#include "game/training/SobiElementContoller.h"
#include "game/training/YugoUIController.h"
#include "game/training/YugoWeaponinfoController.h"

void YugoUISobiListController::CreateYugoUISobilist() { CreateSobiList(); }

bool YugoUISobiListController::Tappable(const SobiData& piece) const {
  return piece.sobiRank < YugoUIController::kTopRank;
}

void YugoUISobiListController::DispTargetRankWeapon(int targetRank) {
  const auto& list = SaveData::Instance().SwordSobiList;
  for (SobiElementContoller* row : training::Rows(SobiElementTable.get())) {
    const int i = row->ElementNo;
    // With target 3, rows of rank 3 are enabled and the others disabled. A row whose number no
    // longer fits the list is disabled, and a target of kTopRank disables them all.
    const bool same = i >= 0 && i < static_cast<int>(list.size()) && list[i].sobiRank == targetRank &&
                      list[i].sobiRank < YugoUIController::kTopRank;
    row->EnableBtn(same);
  }
}

void YugoUISobiListController::PushSobiBtn(int btnNo) {
  training::PlayButton(E_SFX);
  if (YugoWeaponinfoController* info = YugoWeaponInfoDialog.get()) {
    info->CanvasGroupEnable(true);
    info->SetWeaponInfo(btnNo);
  }
}

ENGINE_METHODS(YugoUISobiListController, ENGINE_METHOD(YugoUISobiListController, CreateYugoUISobilist),
               ENGINE_METHOD(YugoUISobiListController, DispTargetRankWeapon),
               ENGINE_METHOD(YugoUISobiListController, PushSobiBtn));
