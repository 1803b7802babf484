#include "game/ui/battle/InfomationBoxController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

void InfomationBoxController::Awake() {
  if (!BoxCG) BoxCG = gameObject().GetComponent<engine::ui::CanvasGroup>();
}

void InfomationBoxController::SetInfomationText(std::string dispText) {
  if (engine::ui::Text* t = InfomationText.get()) t->text = std::move(dispText);
}

float InfomationBoxController::alpha() const { return BoxCG ? BoxCG->alpha : 0.0f; }

void InfomationBoxController::FadeoutProc(float dispTime, float fadeoutTime) {
  if (engine::ui::CanvasGroup* cg = BoxCG.get()) cg->alpha = 1.0f;
  StopAllCoroutines();
  StartCoroutine(Fade(dispTime, fadeoutTime));
}

engine::Routine InfomationBoxController::Fade(float dispTime, float fadeoutTime) {
  co_await engine::WaitForSeconds{dispTime};
  const double start = world().time().time();
  const float from = alpha();
  for (;;) {
    engine::ui::CanvasGroup* cg = BoxCG.get();
    if (!cg) co_return;
    const float t = fadeoutTime > 0 ? static_cast<float>(world().time().time() - start) / fadeoutTime : 1.0f;
    const float planned = from * (1.0f - std::clamp(t, 0.0f, 1.0f));
    cg->alpha = std::min(cg->alpha, planned);
    if (t >= 1.0f) co_return;
    co_await engine::NextFrame{};
  }
}

void InfomationBoxController::HideInfomationBox() {
  if (engine::ui::CanvasGroup* cg = BoxCG.get()) cg->alpha = 0.0f;
}

ENGINE_METHODS(InfomationBoxController, ENGINE_METHOD(InfomationBoxController, SetInfomationText),
               ENGINE_METHOD(InfomationBoxController, FadeoutProc),
               ENGINE_METHOD(InfomationBoxController, HideInfomationBox));
