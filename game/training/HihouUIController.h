// The treasure panel: the treasures held in the current run, in number order, and a dialog with
// the name and description of a tapped one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
class MasterDataRepository;
class SFXManager;

class HihouUIController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> HihouBtnList;
  std::string HihouBtnPrefab = "Prefab/HihouBtn";
  engine::Ref<engine::ui::Text> HihouName;
  engine::Ref<engine::ui::Text> HihouDiscript;
  engine::Ref<engine::GameObject> DiscriptDialog;
  // Shown when the run holds no treasure.
  engine::Ref<engine::GameObject> EmptyLb;
  engine::Ref<SFXManager> E_SFX;
  const MasterDataRepository* masterData = nullptr;

  void Awake() override;
  void CreateHihouUI();
  void PushHihouBtn(int number);
  void PushCloseBtn();

  void DumpFields(nlohmann::ordered_json& out) const override;
};
