// The treasure dialog of a treasure chest: up to three treasures the run does not hold yet, drawn
// at random; the selected one is named and described, and the get button takes it for the run.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
class GameManager;
class MasterDataRepository;

class HihoGetDialogController : public engine::Behaviour {
 public:
  static constexpr int DEFAULT_DISP_CNT = 3;
  std::array<int, 3> DispHihouArray{-1, -1, -1};
  int DispHihouCnt = 0;
  int SelectedBtnNo = 0;
  std::array<engine::Ref<engine::GameObject>, 3> HihouBtnList;
  engine::Ref<engine::GameObject> SelectedLight;
  engine::Ref<engine::ui::Text> HihouTitle, HihouDiscript;
  const MasterDataRepository* masterData = nullptr;
  engine::Ref<GameManager> E_GM;

  void Awake() override;
  void Start() override;
  void InitSetup();
  void PushHihouBtn(int pushNo);
  void SelectHihou(int pushNo);
  void PushGetBtn();
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  bool offered_ = false;
};
