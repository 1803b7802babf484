// The level select: six level buttons, each open once the level below it has been cleared (level 1
// always); choosing one starts a new run on it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rules/SaveData.h"

class MenuUIController;

class LevelSelectUIController : public engine::Behaviour {
 public:
  engine::Ref<MenuUIController> E_MUC;
  // Index i is the button of difficulty level i + 1.
  std::vector<engine::Ref<engine::GameObject>> LevelBtns;

  // Scene references left empty are looked up by name ("MenuUI", "LevelBtn1".."LevelBtn6").
  void Awake() override;
  // Covers the locked levels, once per scene load.
  void Start() override;

  void PushLevelBtn(int selectedLevel);
  void PushBackBtn();

  // Which levels are open for these clear counts: level i + 1 when i is 0, when it was cleared
  // itself, or when the level below it was cleared.
  static std::array<bool, SaveData::kLevelCount> OpenLevels(const std::array<int, SaveData::kLevelCount>& clears);
};
