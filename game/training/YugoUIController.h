// The fusion panel: a base piece and a material piece of the same rank become one piece of the
// next rank that keeps the base's identity and gains attack, defence and effect values drawn partly
// from the material, which is consumed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"
#include "game/training/TrainingUi.h"

namespace engine::ui {
class Button;
}
class SFXManager;
class SobiElementContoller;
class YugoUISobiListController;
class YugoResultContoroller;
class YugoWeaponinfoController;
class YugoHelpController;

class YugoUIController : public engine::Behaviour {
 public:
  // Pieces of this rank or more cannot be fused any further.
  static constexpr int kTopRank = 10;

  engine::Ref<YugoUISobiListController> SobiListC;
  engine::Ref<YugoResultContoroller> E_YRC;
  engine::Ref<YugoWeaponinfoController> E_YWIC;
  engine::Ref<SobiElementContoller> YugomotoSobiController;
  engine::Ref<SobiElementContoller> SozaiSobiController;
  engine::Ref<engine::ui::Button> YugoExecBtn;
  engine::Ref<YugoHelpController> YugoHelp;
  engine::Ref<SFXManager> E_SFX;
  training::SwordSprites SwordSprite{};
  SobiData YugomotoSobi = CreateEmpSobiData();
  SobiData SozaiSobi = CreateEmpSobiData();

  void InitSetup();
  void SetYugomoto(const SobiData& piece);
  void SetSozai(const SobiData& piece);
  void PushYugomotoElementBtn();
  void PushSozaiElementBtn();
  void CheckAndEnableYugoBtn();
  bool CheckEnableYugo() const;
  void PushYugoExecBtn();
  void PushHelpBtn();

  static SobiData YugoExecProc(const SobiData& yugomoto, const SobiData& sozai);
  static int GetYugoAddAtkDefValue(int motoValue, int sozaiValue);
  static void CopySobiData(const SobiData& fromData, SobiData& toData);
  static SobiData CreateEmpSobiData();

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  // Puts `piece` in one slot (emptying the other slot when it holds the same piece).
  void Choose(SobiData& slot, SobiElementContoller* slotWidget, SobiData& other, SobiElementContoller* otherWidget,
              const SobiData& piece);
  void EmptySlots();
};
