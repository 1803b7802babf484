/*
 * Shows one piece and passes it to the fusion panel as base or material. The piece comes from a
 * list index or directly from a slot, and both ways fill DispSobiData. The two buttons send on
 * that copy, so a piece must be shown before either is pressed.
 */
#include "game/training/YugoWeaponinfoController.h"

#include "engine/core/Methods.h"
#include "engine/ui/Selectable.h"
#include "game/rules/SaveData.h"
#include "game/training/TrainingUi.h"
#include "game/training/YugoUIController.h"

void YugoWeaponinfoController::SetWeaponInfo(int argNo) {
  const auto& list = SaveData::Instance().SwordSobiList;
  if (argNo < 0 || argNo >= static_cast<int>(list.size())) return;
  SetWeaponInfo(list[argNo]);
}

void YugoWeaponinfoController::SetWeaponInfo(const SobiData& piece) {
  InitSetupWeaponInfo(piece);
  training::SetInteractable(SozaiBtn, piece.SNum != SaveData::Instance().CrSobiSNum);
}

void YugoWeaponinfoController::PushYugomotoBtn() {
  if (YugoUIController* panel = E_YUC.get()) panel->SetYugomoto(DispSobiData);
}

void YugoWeaponinfoController::PushSozaiBtn() {
  // The button state dates from when the piece was shown, so the equipped number is compared again
  // at the press.
  if (DispSobiData.SNum == SaveData::Instance().CrSobiSNum) return;
  if (YugoUIController* panel = E_YUC.get()) panel->SetSozai(DispSobiData);
}

void YugoWeaponinfoController::DumpFields(nlohmann::ordered_json& out) const {
  WeaponInfoBaseClass::DumpFields(out);
  out["sozaiAble"] = training::Interactable(SozaiBtn);
}

using ByIndex = void (YugoWeaponinfoController::*)(int);
// SetWeaponInfo is overloaded, so the cast is needed to pick the index version; the other is not
// registered.
ENGINE_METHODS(YugoWeaponinfoController,
               engine::MakeMethod<static_cast<ByIndex>(&YugoWeaponinfoController::SetWeaponInfo)>("SetWeaponInfo"),
               ENGINE_METHOD(YugoWeaponinfoController, PushYugomotoBtn),
               ENGINE_METHOD(YugoWeaponinfoController, PushSozaiBtn));
