/*
 * Switches alpha, interactability and raycast blocking together, adding a CanvasGroup if the
 * object has none; the object itself stays active, so hiding does not deactivate it.
 */
#include "game/ui/battle/CommonBaseClass.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void CommonBaseClass::CanvasGroupEnable(bool enable) {
  auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = gameObject().AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(enable ? 1.0f : 0.0f);
  group->SetInteractable(enable);
  group->SetBlocksRaycasts(enable);
}

ENGINE_METHODS(CommonBaseClass, ENGINE_METHOD(CommonBaseClass, CanvasGroupEnable));
