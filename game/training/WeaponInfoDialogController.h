// The detail dialog of the equipment panel: shows one piece of the list, equips it on the preview
// hero, or throws it away when it is not the equipped one.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/training/WeaponInfoBaseClass.h"

namespace engine::ui {
class Button;
}
class IkuseiManager;
class SFXManager;

class WeaponInfoDialogController : public WeaponInfoBaseClass {
 public:
  engine::Ref<engine::GameObject> PlayerObj;
  engine::Ref<engine::GameObject> IkuseiMangaerObj;
  engine::Ref<engine::ui::Button> DeleteBtn;
  engine::Ref<SFXManager> E_SFX;
  int selectSuf = -1;

  void SetWeaponInfo(int listSuf);
  void PushEquipmentBtn();
  void PushDeleteBtn();
  void PushCloseBtn();
  void UpdatePlayerObj();

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  IkuseiManager* Hub() const;
  // The piece shown, or nullptr when the index no longer fits the list.
  const SobiData* Selected() const;
};
