/*
 * Runs the fusion of two equipment pieces, from choosing them to saving the outcome. SetYugomoto
 * and SetSozai copy a piece into the base or material slot through Choose, which also narrows the
 * list and refreshes the execute button. PushYugoExecBtn checks the slots against the save record,
 * computes the result, replaces the base, removes the material, saves, and then shows the result
 * panel. The slots hold copies, so pieces are matched to the save record by SNum, and a negative
 * SNum means an empty slot.
 */
#include "game/training/YugoUIController.h"

#include <algorithm>

#include "engine/core/Methods.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SFXManager.h"
#include "game/rules/CO.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"
#include "game/training/SobiElementContoller.h"
#include "game/training/YugoHelpController.h"
#include "game/training/YugoResultContoroller.h"
#include "game/training/YugoUISobiListController.h"
#include "game/training/YugoWeaponinfoController.h"

using Const::CO;

SobiData YugoUIController::CreateEmpSobiData() {
  SobiData empty;
  empty.SNum = -1;
  return empty;
}

void YugoUIController::EmptySlots() {
  YugomotoSobi = CreateEmpSobiData();
  SozaiSobi = CreateEmpSobiData();
  for (SobiElementContoller* w : {YugomotoSobiController.get(), SozaiSobiController.get()})
    if (w) w->EnableElement(false);
  CheckAndEnableYugoBtn();
}

void YugoUIController::InitSetup() {
  SwordSprite = training::LoadSwordSprites();
  EmptySlots();
  if (YugoUISobiListController* list = SobiListC.get()) list->CreateYugoUISobilist();
  if (YugoWeaponinfoController* info = E_YWIC.get()) info->CanvasGroupEnable(false);
  if (YugoResultContoroller* result = E_YRC.get()) result->CanvasGroupEnable(false);
}

// A piece can fill only one slot, so choosing it for the second one moves it there. `piece` must
// not refer to `other` itself, because `other` is emptied before `piece` is copied. If the other
// slot holds a piece of a different rank it stays, and CheckEnableYugo then keeps the button off.
void YugoUIController::Choose(SobiData& slot, SobiElementContoller* slotWidget, SobiData& other,
                              SobiElementContoller* otherWidget, const SobiData& piece) {
  if (other.SNum == piece.SNum) {
    other = CreateEmpSobiData();
    if (otherWidget) otherWidget->EnableElement(false);
  }
  slot = piece;
  if (slotWidget) {
    slotWidget->EnableElement(true);
    slotWidget->SetWeaponImage(training::SwordSprite(SwordSprite, piece.sobiNo));
    slotWidget->SetWeaponRank(piece.sobiRank);
  }
  if (YugoUISobiListController* list = SobiListC.get()) list->DispTargetRankWeapon(piece.sobiRank);
  CheckAndEnableYugoBtn();
}

void YugoUIController::SetYugomoto(const SobiData& piece) {
  Choose(YugomotoSobi, YugomotoSobiController.get(), SozaiSobi, SozaiSobiController.get(), piece);
}

void YugoUIController::SetSozai(const SobiData& piece) {
  Choose(SozaiSobi, SozaiSobiController.get(), YugomotoSobi, YugomotoSobiController.get(), piece);
}

void YugoUIController::PushYugomotoElementBtn() {
  if (YugomotoSobi.SNum < 0) return;
  if (YugoWeaponinfoController* info = E_YWIC.get()) info->SetWeaponInfo(YugomotoSobi);
}

void YugoUIController::PushSozaiElementBtn() {
  if (SozaiSobi.SNum < 0) return;
  if (YugoWeaponinfoController* info = E_YWIC.get()) info->SetWeaponInfo(SozaiSobi);
}

// Comparing SNum stops a piece from being fused with itself. Two pieces of rank 9 may still fuse
// into rank 10, but two of rank 10 may not.
bool YugoUIController::CheckEnableYugo() const {
  return YugomotoSobi.SNum >= 0 && SozaiSobi.SNum >= 0 && YugomotoSobi.SNum != SozaiSobi.SNum &&
         YugomotoSobi.sobiRank == SozaiSobi.sobiRank && YugomotoSobi.sobiRank < kTopRank;
}

void YugoUIController::CheckAndEnableYugoBtn() { training::SetInteractable(YugoExecBtn, CheckEnableYugo()); }

void YugoUIController::PushYugoExecBtn() {
  if (!CheckEnableYugo()) return;
  SaveData& save = SaveData::Instance();
  auto& list = save.SwordSobiList;
  // The material must still be in the list and never be the equipped piece.
  const auto material =
      std::find_if(list.begin(), list.end(), [&](const SobiData& s) { return s.SNum == SozaiSobi.SNum; });
  // The base may be the equipped piece: the result keeps its SNum, so CrSobiSNum still finds it.
  const bool baseHeld =
      std::any_of(list.begin(), list.end(), [&](const SobiData& s) { return s.SNum == YugomotoSobi.SNum; });
  if (material == list.end() || !baseHeld || SozaiSobi.SNum == save.CrSobiSNum) return;
  // Copies of both states are needed because EmptySlots clears the slots at the end.
  const SobiData pre = YugomotoSobi;
  const SobiData result = YugoExecProc(YugomotoSobi, SozaiSobi);
  list.erase(material);
  // The base is searched for only now, since the erase shifts later elements and would invalidate
  // a position found earlier. Writing in place keeps its position among the remaining pieces.
  for (SobiData& s : list)
    if (s.SNum == pre.SNum) {
      s = result;
      break;
    }
  save.Save();
  RunRecords::Instance().ForgeWeapon(result);
  if (SFXManager* sfx = E_SFX.get()) sfx->PlayKyokaUp();
  if (YugoResultContoroller* panel = E_YRC.get()) {
    panel->CanvasGroupEnable(true);
    panel->InitSetup(pre, result);
  }
  if (YugoUISobiListController* l = SobiListC.get()) l->CreateYugoUISobilist();
  if (YugoWeaponinfoController* info = E_YWIC.get()) info->CanvasGroupEnable(false);
  EmptySlots();
}

void YugoUIController::PushHelpBtn() {
  training::PlayButton(E_SFX);
  if (YugoHelpController* help = YugoHelp.get()) help->CanvasGroupEnable(true);
}

// Copies field by field, and YugoExecProc builds its result from this, so a field added to
// SobiData must be added here too or fused pieces lose it.
void YugoUIController::CopySobiData(const SobiData& fromData, SobiData& toData) {
  toData.SNum = fromData.SNum;
  toData.sobiRank = fromData.sobiRank;
  toData.Name = fromData.Name;
  toData.sobiType = fromData.sobiType;
  toData.sobiNo = fromData.sobiNo;
  toData.Atk = fromData.Atk;
  toData.Def = fromData.Def;
  for (int i = 0; i < SobiData::kEffectSlots; ++i) {
    toData.EffectType[i] = fromData.EffectType[i];
    toData.EffectValue[i] = fromData.EffectValue[i];
  }
}

// The gain is half the material's lead, kept between 10 and 50. From 100 against 150 it is 25; a
// lead of 12 gives 6, raised to 10; a lead of 102 or more gives 50. The wider type keeps the
// subtraction from overflowing.
int YugoUIController::GetYugoAddAtkDefValue(int motoValue, int sozaiValue) {
  if (motoValue >= sozaiValue) return 10;
  const long long d = static_cast<long long>(sozaiValue) - motoValue;
  const int a = d < 102 ? static_cast<int>(d / 2) : 50;
  return std::max(a, 10);
}

SobiData YugoUIController::YugoExecProc(const SobiData& yugomoto, const SobiData& sozai) {
  SobiData out;
  CopySobiData(yugomoto, out);
  out.Atk = yugomoto.Atk + GetYugoAddAtkDefValue(yugomoto.Atk, sozai.Atk);
  out.Def = yugomoto.Def + GetYugoAddAtkDefValue(yugomoto.Def, sozai.Def);
  for (int i = 0; i < SobiData::kEffectSlots; ++i) {
    const int type = out.EffectType[i];
    if (type == -1) continue;
    // Only effects the base already has can grow; the material's other kinds are dropped. There is
    // no break, so several material slots of the same kind each add, compared with the value
    // raised so far.
    for (int j = 0; j < SobiData::kEffectSlots; ++j) {
      if (sozai.EffectType[j] != type) continue;
      const float c = CO::GetWeaponEffectBase(type);
      float add;
      if (out.EffectValue[i] >= sozai.EffectValue[j]) {
        add = c / 20.0f;
      } else {
        add = (sozai.EffectValue[j] - out.EffectValue[i]) * 0.5f;
        // The step is half the material's lead, held between c/20 and c/10. With c = 0.1, base
        // 0.05 and material 0.15, half the lead is 0.05, cut to 0.01, giving 0.06. The total then
        // stops at 2c, here 0.2.
        add = std::max(std::min(add, c / 10.0f), c / 20.0f);
      }
      out.EffectValue[i] += add;
      if (out.EffectValue[i] > 2.0f * c) out.EffectValue[i] = 2.0f * c;
    }
  }
  // The top rank is not checked here; callers must pass CheckEnableYugo first.
  out.sobiRank = yugomoto.sobiRank + 1;
  return out;
}

void YugoUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["YugomotoSNum"] = YugomotoSobi.SNum;
  out["SozaiSNum"] = SozaiSobi.SNum;
  // Reads the button rather than CheckEnableYugo, so it is also false while the button's object is
  // inactive.
  out["yugoAble"] = training::Interactable(YugoExecBtn);
}

ENGINE_METHODS(YugoUIController, ENGINE_METHOD(YugoUIController, InitSetup),
               ENGINE_METHOD(YugoUIController, PushYugomotoElementBtn),
               ENGINE_METHOD(YugoUIController, PushSozaiElementBtn),
               ENGINE_METHOD(YugoUIController, CheckAndEnableYugoBtn), ENGINE_METHOD(YugoUIController, PushYugoExecBtn),
               ENGINE_METHOD(YugoUIController, PushHelpBtn));
