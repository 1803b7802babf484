// The result panel of a fusion: the base as it was beside the fused piece; its button closes it.
#pragma once

#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"
#include "game/ui/battle/CommonBaseClass.h"

class YugoUIController;
class WeaponInfoBaseClass;
class YugoResultWeaponInfoController;

class YugoResultContoroller : public CommonBaseClass {
 public:
  engine::Ref<YugoUIController> E_YUC;
  engine::Ref<WeaponInfoBaseClass> PreInfo;
  engine::Ref<YugoResultWeaponInfoController> ResultInfo;

  void InitSetup(const SobiData& preSobi, const SobiData& resultSobi);
  void PushConfirmBtn();
};
