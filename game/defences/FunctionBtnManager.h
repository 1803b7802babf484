// The function button bar of the battle screen: attack mode, block, step, sword soldier and
// archer, each with its cost shown in its "NeedMoney" label.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameManager;

class FunctionBtnManager : public engine::Behaviour {
 public:
  static constexpr int kButtons = 6;
  engine::Ref<GameManager> E_GM;
  std::array<engine::Ref<engine::GameObject>, kButtons> FunctionBtnList;  // by button number

  void Awake() override;
  // Marks the chosen button ("Selected" child): attack mode or what is being placed.
  void Update() override;
  void PushFunctionBtn(int btnNo);
  void UpdateNeedMt(int NeedMtForBuild, int NeedMtForSol);
};
