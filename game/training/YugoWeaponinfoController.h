// The info panel of the fusion list: one piece in detail with the buttons that take it as the
// base or as the material (never the equipped piece).
#pragma once

#include "engine/core/Ref.h"
#include "game/training/WeaponInfoBaseClass.h"

namespace engine::ui {
class Button;
}
class YugoUIController;

class YugoWeaponinfoController : public WeaponInfoBaseClass {
 public:
  engine::Ref<YugoUIController> E_YUC;
  engine::Ref<engine::ui::Button> YugoBtn;
  engine::Ref<engine::ui::Button> SozaiBtn;

  void SetWeaponInfo(int argNo);
  void SetWeaponInfo(const SobiData& piece);
  void PushYugomotoBtn();
  void PushSozaiBtn();

  void DumpFields(nlohmann::ordered_json& out) const override;
};
