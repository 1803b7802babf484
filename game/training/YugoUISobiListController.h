// The equipment list of the fusion panel: pieces of the top rank are dimmed, a tap opens the
// fusion info panel, and once a slot is filled only pieces of its rank stay tappable.
#pragma once

#include "engine/core/Ref.h"
#include "game/training/SobiListBaseClass.h"

class SFXManager;
class YugoWeaponinfoController;

class YugoUISobiListController : public SobiListBaseClass {
 public:
  engine::Ref<YugoWeaponinfoController> YugoWeaponInfoDialog;
  engine::Ref<SFXManager> E_SFX;

  void CreateYugoUISobilist();
  void DispTargetRankWeapon(int targetRank);
  void PushSobiBtn(int btnNo) override;

 protected:
  bool Tappable(const SobiData& piece) const override;
};
