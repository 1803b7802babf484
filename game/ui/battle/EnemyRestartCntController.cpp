/*
 * Counts seconds down and hands over to the GameManager at the end. StartCnter stores the kind and
 * the time, Update lowers the time and rewrites the label, and RestartProc picks the manager call
 * by kind and deactivates the object. The skip button takes the same path early. StartCnter does
 * not activate the object, so whoever starts another countdown has to do that as well.
 */
#include "game/ui/battle/EnemyRestartCntController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"

const char* EnemyRestartCntController::PrefixOfKind(int kbn) {
  switch (kbn) {
    case KIND_NEXT_WAVE:
      return "敵の再出現まで:";
    case KIND_GAME_END:
      return "ゲーム終了まで:";
    case KIND_NEW_GATE:
      return "新たなゲート解放まで:";
    case KIND_FIRST_WAVE:
      return "敵の出現まで:";
    default:
      return "";
  }
}

std::string EnemyRestartCntController::LabelText(const std::string& prefix, float seconds) {
  // Whole seconds, halves away from zero; never "-0".
  const long rounded = std::lround(seconds);
  // For example, 2.5 seconds reads as 3 and 0.4 as 0.
  return prefix + std::to_string(rounded == 0 ? 0L : rounded);
}

void EnemyRestartCntController::StartCnter(float NokoriSec, int kbn) {
  // An unknown kind keeps the previous label; at its end RestartProc calls nothing on the manager
  // and only hides the countdown.
  if (kbn >= KIND_NEXT_WAVE && kbn <= KIND_FIRST_WAVE) NokoriTimeLb = PrefixOfKind(kbn);
  RestartKbn = kbn;
  nokoriTimeForNextWave = NokoriSec;
}

void EnemyRestartCntController::Update() {
  // Also the idle state: a countdown started with 0 or fewer seconds never ends by itself.
  if (nokoriTimeForNextWave <= 0) return;
  nokoriTimeForNextWave -= world().time().deltaTime();
  if (engine::ui::Text* label = CntLb.get()) label->text = LabelText(NokoriTimeLb, nokoriTimeForNextWave);
  // Reaching exactly 0 ends the countdown too: otherwise it would stand at 0 for ever.
  if (nokoriTimeForNextWave <= 0) RestartProc();
}

void EnemyRestartCntController::RestartProc() {
  engine::GameObject* gm = world().FindWithTag("GameManager");
  if (GameManager* manager = gm ? gm->GetComponent<GameManager>() : nullptr) {
    if (RestartKbn == KIND_GAME_END)
      manager->GameClearProc();
    else if (RestartKbn == KIND_NEXT_WAVE || RestartKbn == KIND_NEW_GATE || RestartKbn == KIND_FIRST_WAVE)
      manager->WaveStartProc();
  }
  gameObject().SetActive(false);
}

void EnemyRestartCntController::PushSkipBtn() {
  // Cleared first, so that Update cannot finish the same countdown a second time.
  nokoriTimeForNextWave = 0;
  RestartProc();
}

void EnemyRestartCntController::DumpFields(nlohmann::ordered_json& out) const {
  out["RestartKbn"] = RestartKbn;
  out["nokoriTimeForNextWave"] = nokoriTimeForNextWave;
  out["NokoriTimeLb"] = NokoriTimeLb;
}

ENGINE_METHODS(EnemyRestartCntController, ENGINE_METHOD(EnemyRestartCntController, StartCnter),
               ENGINE_METHOD(EnemyRestartCntController, PushSkipBtn),
               ENGINE_METHOD(EnemyRestartCntController, RestartProc));
