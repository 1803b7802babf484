/*
 * Fills both halves of the fusion result; the fused half also receives the base, so it can mark
 * what changed, and a half that is not set is skipped.
 */
#include "game/training/YugoResultContoroller.h"

#include "engine/core/Methods.h"
#include "game/training/YugoResultWeaponInfoController.h"

void YugoResultContoroller::InitSetup(const SobiData& preSobi, const SobiData& resultSobi) {
  if (WeaponInfoBaseClass* pre = PreInfo.get()) pre->InitSetupWeaponInfo(preSobi);
  if (YugoResultWeaponInfoController* result = ResultInfo.get()) result->InitSetupResultInfo(resultSobi, preSobi);
}

void YugoResultContoroller::PushConfirmBtn() { CanvasGroupEnable(false); }

ENGINE_METHODS(YugoResultContoroller, ENGINE_METHOD(YugoResultContoroller, PushConfirmBtn));
