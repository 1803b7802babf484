/*
 * Adds the training button to the battle HUD; a press plays the button sound and then passes
 * control to the game manager, if it still exists.
 */
#include "content/training/BattleIkuseiButton.h"

#include "content/training/TrainingSprites.h"
#include "content/training/TrainingWidgets.h"
#include "engine/core/World.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/training/TrainingUi.h"

namespace trainingcontent {

void BuildIkuseiButton(engine::World& w, engine::Transform* hud, GameManager& gm) {
  engine::Ref<GameManager> ref = &gm;
  engine::ui::Button* b = PushButton(w, "IkuseiBtn", hud, "育成", {1, 0}, {-20, 196}, {220, 64}, kGreenLook, [ref] {
    if (GameManager* m = ref.get()) {
      training::PlayButton(m->E_SFXManager);
      m->PushIkuseiBtn();
    }
  });
  auto* mark = Picture(w, "InfomationIcon", &b->transform(), {1, 0}, {8, -8}, {36, 36}, {1, 0}, NoticeMark());
  // Alpha 0 keeps the mark unseen from the start, while its object stays reachable through gm.
  mark->color.a = 0;
  gm.InfomationIcon = &mark->gameObject();
}

}  // namespace trainingcontent
