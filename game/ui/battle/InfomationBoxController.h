// The information box: a hint shown at full opacity that fades out after a while, or is hidden
// at once when the first wave starts.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Text;
class CanvasGroup;
}  // namespace engine::ui

class InfomationBoxController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> InfomationText;
  engine::Ref<engine::ui::CanvasGroup> BoxCG;

  void Awake() override;
  void SetInfomationText(std::string dispText);
  // Opaque now; fades to transparent over `fadeoutTime` seconds starting `dispTime` seconds from now.
  void FadeoutProc(float dispTime, float fadeoutTime);
  // Transparent at once; a fade under way goes on from there (it never brings the box back).
  void HideInfomationBox();
  float alpha() const;

 private:
  engine::Tween fade_;
};
