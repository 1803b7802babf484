/*
 * Shows a text through a canvas group's alpha and fades it with a delayed tween. FadeoutProc makes
 * the box opaque and replaces any earlier fade, while HideInfomationBox only sets the alpha to 0
 * and leaves the tween running.
 */
#include "game/ui/battle/InfomationBoxController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

void InfomationBoxController::Awake() {
  if (!BoxCG) BoxCG = gameObject().GetComponent<engine::ui::CanvasGroup>();
}

void InfomationBoxController::SetInfomationText(std::string dispText) {
  if (engine::ui::Text* t = InfomationText.get()) t->text = std::move(dispText);
}

float InfomationBoxController::alpha() const { return BoxCG ? BoxCG->alpha() : 0.0f; }

void InfomationBoxController::FadeoutProc(float dispTime, float fadeoutTime) {
  engine::ui::CanvasGroup* cg = BoxCG.get();
  if (!cg) return;
  cg->SetAlpha(1.0f);
  // Without this an earlier fade would go on lowering the alpha of the newly shown box.
  fade_.Kill();
  engine::Ref<engine::ui::CanvasGroup> group = cg;
  // Starts from the alpha when the wait is over; it only ever lowers it, so a box hidden meanwhile
  // stays hidden.
  fade_ = engine::DOFade(
              gameObject(), [group] { return group ? group->alpha() : 0.0f; },
              [group](float a) {
                // If the box is hidden at 0.4 and the next step asks for 0.38, min(0, 0.38) keeps
                // it at 0.
                if (engine::ui::CanvasGroup* g = group.get()) g->SetAlpha(std::min(g->alpha(), a));
              },
              0.0f, fadeoutTime)
              .SetDelay(dispTime);
}

void InfomationBoxController::HideInfomationBox() {
  if (engine::ui::CanvasGroup* cg = BoxCG.get()) cg->SetAlpha(0.0f);
}

ENGINE_METHODS(InfomationBoxController, ENGINE_METHOD(InfomationBoxController, SetInfomationText),
               ENGINE_METHOD(InfomationBoxController, FadeoutProc),
               ENGINE_METHOD(InfomationBoxController, HideInfomationBox));
