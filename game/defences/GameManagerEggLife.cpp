// The egg's life rules of the run controller, kept beside the egg's own behaviours.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"
#include "game/defences/LifeController.h"

// Adds a signed change to the egg's life and keeps the result between 0 and baseLifeMax. Once life
// is 0 the first test ends later calls, so further hits do not start the game over again.
void GameManager::updateBaseLife(int zobun, bool dispFlg) {
  if (baseLife <= 0) return;
  // The full hit counts, even past the life left: 8 on a life of 5 adds 8.
  if (zobun < 0) eggAllDamage += -zobun;
  if (dispFlg)
    if (engine::GameObject* life = LifeObj ? LifeObj.get() : world().FindWithTag("Life"))
      if (auto* lc = life->GetComponent<LifeController>()) lc->DispZobunHp(zobun);
  baseLife += zobun;
  if (baseLife <= 0) {
    baseLife = 0;
    GameOverProc();
  } else if (baseLife > baseLifeMax) {
    baseLife = baseLifeMax;
  }
  if (auto* label = lifeLabel.get()) label->text = std::to_string(baseLife) + "/" + std::to_string(baseLifeMax);
  if (auto* gage = baseLifeGage.get())
    gage->fillAmount = baseLifeMax != 0 ? static_cast<float>(baseLife) / static_cast<float>(baseLifeMax) : 0.0f;
}
