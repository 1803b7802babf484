// The weapon-get banner: shows a newly obtained piece of equipment for 2 s, then fades out in 0.5 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class Image;
class CanvasGroup;
}  // namespace engine::ui
struct SobiData;

class WeaponGetDialogController : public engine::Behaviour {
 public:
  static constexpr float DEFALUT_DISP_TIME = 2.0f;
  static constexpr float FADEOUT_TIME = 0.5f;
  engine::Ref<engine::ui::CanvasGroup> M_CanvasGroup;
  engine::Ref<engine::ui::Image> WeaponImage;
  engine::Ref<engine::ui::Text> AtkText, DefText;
  float DispTime = 0;

  void Start() override;
  void Update() override;
  void SetWeaponInfo(const SobiData& argData);
  void DumpFields(nlohmann::ordered_json& out) const override;
};
