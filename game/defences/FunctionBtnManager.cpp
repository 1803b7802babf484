/*
 * Links the button bar to the run controller: presses are passed on by number, costs are written
 * into the labels on request, and Update reads the controller's mode and choice back to mark one
 * button. The bar keeps no choice of its own.
 */
#include "game/defences/FunctionBtnManager.h"

#include <string>

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"

ENGINE_METHODS(FunctionBtnManager, ENGINE_METHOD(FunctionBtnManager, PushFunctionBtn),
               ENGINE_METHOD(FunctionBtnManager, UpdateNeedMt));

void FunctionBtnManager::Awake() {
  if (!E_GM)
    if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void FunctionBtnManager::PushFunctionBtn(int btnNo) {
  if (GameManager* gm = E_GM.get()) gm->PushFunctionBtnProc(btnNo);
}

void FunctionBtnManager::UpdateNeedMt(int NeedMtForBuild, int NeedMtForSol) {
  // Button 0 is attack mode and has no cost, so labels start at 1.
  for (int i = 1; i < kButtons; ++i) {
    engine::GameObject* btn = FunctionBtnList[i].get();
    if (!btn) continue;
    if (engine::Transform* label = btn->transform().Find("NeedMoney"))
      if (auto* text = label->gameObject().GetComponent<engine::ui::Text>())
        text->text = std::to_string(i <= 3 ? NeedMtForBuild : NeedMtForSol);
  }
}

void FunctionBtnManager::Update() {
  const GameManager* gm = E_GM.get();
  if (!gm) return;
  // Attack mode overrides the last pushed number, which may still name a build button.
  const int chosen = gm->crBattleMode == 0 ? 0 : gm->pushFunctionBtnNo;
  for (int i = 0; i < kButtons; ++i) {
    engine::GameObject* btn = FunctionBtnList[i].get();
    engine::Transform* mark = btn ? btn->transform().Find("Selected") : nullptr;
    // SetActive is called just when the mark has to change.
    if (mark && mark->gameObject().activeSelf() != (i == chosen)) mark->gameObject().SetActive(i == chosen);
  }
}
