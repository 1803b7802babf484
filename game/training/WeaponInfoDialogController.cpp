/*
 * Lets the player equip or delete the piece at index selectSuf of the saved SwordSobiList.
 * SetWeaponInfo stores the index, and each press resolves it again through Selected, so an index
 * that no longer fits makes the press do nothing. Equipping and deleting both change SaveData,
 * write it out and tell the IkuseiManager to refresh.
 */
#include "game/training/WeaponInfoDialogController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SFXManager.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/rules/SaveData.h"
#include "game/training/IkuseiManager.h"
#include "game/training/TrainingUi.h"

IkuseiManager* WeaponInfoDialogController::Hub() const {
  engine::GameObject* o = IkuseiMangaerObj.get();
  return o ? o->GetComponent<IkuseiManager>() : nullptr;
}

const SobiData* WeaponInfoDialogController::Selected() const {
  const auto& list = SaveData::Instance().SwordSobiList;
  // The pointer refers into the list itself, so it is good only until the list is next changed.
  // Index -1 or an empty list gives nullptr.
  return selectSuf >= 0 && selectSuf < static_cast<int>(list.size()) ? &list[selectSuf] : nullptr;
}

void WeaponInfoDialogController::SetWeaponInfo(int listSuf) {
  // Stored before the check: after a bad index the old texts stay, but the equip and delete
  // buttons find no piece.
  selectSuf = listSuf;
  const SobiData* piece = Selected();
  if (!piece) {
    engine::LogWarning("no equipment at list index {}", listSuf);
    return;
  }
  InitSetupWeaponInfo(*piece);
  training::SetInteractable(DeleteBtn, piece->SNum != SaveData::Instance().CrSobiSNum);
}

void WeaponInfoDialogController::PushEquipmentBtn() {
  const SobiData* piece = Selected();
  if (!piece) return;
  const int s = piece->SNum;
  if (engine::GameObject* hero = PlayerObj.get())
    if (auto* equipment = hero->GetComponent<PlayerEquipmentController>()) equipment->UpdateEquipment(s);
  SaveData& save = SaveData::Instance();
  // The choice is saved even when no hero was found to put it on.
  save.CrSobiSNum = s;
  save.Save();
  if (SFXManager* sfx = E_SFX.get()) sfx->PlaySobiEquip();
  if (IkuseiManager* hub = Hub()) hub->UpdateEquipmentMark();
  // This piece has just become the equipped one, which must not be deleted.
  training::SetInteractable(DeleteBtn, false);
}

void WeaponInfoDialogController::PushDeleteBtn() {
  const SobiData* piece = Selected();
  SaveData& save = SaveData::Instance();
  // The equipped piece stays, whatever pressed the button.
  if (!piece || piece->SNum == save.CrSobiSNum) return;
  // Leaves `piece` dangling and moves later pieces down: after removing index 2 of five, the
  // former index 3 sits at 2. SetWeaponInfo must choose the index anew.
  save.SwordSobiList.erase(save.SwordSobiList.begin() + selectSuf);
  if (SFXManager* sfx = E_SFX.get()) sfx->PlaySobiDelete();
  if (IkuseiManager* hub = Hub()) hub->UpdateSobiUI();
  CanvasGroupEnable(false);
  save.Save();
}

void WeaponInfoDialogController::PushCloseBtn() { CanvasGroupEnable(false); }

void WeaponInfoDialogController::UpdatePlayerObj() { PlayerObj = world().FindWithTag("Player"); }

void WeaponInfoDialogController::DumpFields(nlohmann::ordered_json& out) const {
  WeaponInfoBaseClass::DumpFields(out);
  out["selectSuf"] = selectSuf;
  out["deleteAble"] = training::Interactable(DeleteBtn);
}

ENGINE_METHODS(WeaponInfoDialogController, ENGINE_METHOD(WeaponInfoDialogController, SetWeaponInfo),
               ENGINE_METHOD(WeaponInfoDialogController, PushEquipmentBtn),
               ENGINE_METHOD(WeaponInfoDialogController, PushDeleteBtn),
               ENGINE_METHOD(WeaponInfoDialogController, PushCloseBtn),
               ENGINE_METHOD(WeaponInfoDialogController, UpdatePlayerObj));
