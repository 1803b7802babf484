#include "game/ui/battle/ActionBtnDispController.h"

#include "engine/core/World.h"

void ActionBtnDispController::Start() {
  if (!LifeObj) LifeObj = world().FindWithTag("Life");
  // On the hero, which a template makes: the scene's button is found by its name.
  if (!EnemyReleaseBtn) EnemyReleaseBtn = world().FindIncludingInactive(kReleaseBtnName);
  DispFlg = true;
}

void ActionBtnDispController::Update() {
  if (!DispFlg) return;
  engine::GameObject* life = LifeObj.get();
  engine::GameObject* button = EnemyReleaseBtn.get();
  if (!life || !button) return;
  const float distance = glm::distance(transform().position(), life->transform().position());
  button->SetActive(distance < kShowDistance);
}
