// The pause menu's 画質 button: each press takes the next picture quality (高 → 標準 → 低 →
// 自動 → 高) and keeps it in the preferences, where the renderer reads it every frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Quality.h"

namespace engine::ui {
class Text;
}

class QualitySettingController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> QualityLb;

  void OnEnable() override;
  void PushQualityBtn();
  static std::string QualityText(engine::render::QualityChoice choice);
  static engine::render::QualityChoice Next(engine::render::QualityChoice choice);

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void Show();
};
