/*
 * Works out from the saved clear counts which levels are open, locks the buttons of the others,
 * and passes a chosen level to the menu, which starts the run. Awake fills the references that
 * Start and the button handlers rely on.
 */
#include "game/frontend/LevelSelectUIController.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/frontend/LevelSelectBtnController.h"
#include "game/frontend/MenuUIController.h"

void LevelSelectUIController::Awake() {
  engine::World& w = world();
  if (!E_MUC)
    if (engine::GameObject* menu = w.FindIncludingInactive("MenuUI")) E_MUC = menu->GetComponent<MenuUIController>();
  // A list set up beforehand is kept whole. Otherwise names count from 1 while slots count from 0,
  // so "LevelBtn3" lands at index 2.
  if (LevelBtns.empty())
    for (int level = 1; level <= SaveData::kLevelCount; ++level)
      LevelBtns.emplace_back(w.FindIncludingInactive("LevelBtn" + std::to_string(level)));
}

std::array<bool, SaveData::kLevelCount> LevelSelectUIController::OpenLevels(
    const std::array<int, SaveData::kLevelCount>& clears) {
  std::array<bool, SaveData::kLevelCount> open{};
  // The test for i == 0 comes first and so keeps clears[i - 1] from reading before the array.
  // Counts {2, 0, 0, 0, 0, 0} open levels 1 and 2.
  for (int i = 0; i < SaveData::kLevelCount; ++i) open[i] = i == 0 || clears[i] != 0 || clears[i - 1] > 0;
  return open;
}

void LevelSelectUIController::Start() {
  const auto open = OpenLevels(SaveData::Instance().ClearCntAtLevel);
  for (size_t i = 0; i < LevelBtns.size() && i < open.size(); ++i) {
    if (open[i]) continue;
    if (engine::GameObject* btn = LevelBtns[i].get())
      if (auto* c = btn->GetComponent<LevelSelectBtnController>()) c->SetBtnActive(false);
  }
}

void LevelSelectUIController::PushLevelBtn(int selectedLevel) {
  if (MenuUIController* menu = E_MUC.get()) menu->NewGameStart(selectedLevel);
  gameObject().SetActive(false);
}

void LevelSelectUIController::PushBackBtn() {
  // Disabling just the canvas hides the screen while its object stays active, which matches how
  // the menu's start button shows it.
  if (auto* c = gameObject().GetComponent<engine::ui::Canvas>())
    c->SetEnabled(false);
  else
    gameObject().SetActive(false);
}

ENGINE_METHODS(LevelSelectUIController, ENGINE_METHOD(LevelSelectUIController, PushLevelBtn),
               ENGINE_METHOD(LevelSelectUIController, PushBackBtn));
