// One slot of an equipment list (and the big picture of a detail panel): the weapon's picture, its
// rank as "+N", a dimming cover over a slot that cannot be chosen, and the "E" mark of the
// equipped piece on its child "Text".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
class Button;
}  // namespace engine::ui

class SobiElementContoller : public engine::Behaviour {
 public:
  static constexpr const char* kEquipMark = "E";

  engine::Ref<engine::ui::Image> WeaponImage;
  engine::Ref<engine::ui::Text> RankTx;
  engine::Ref<engine::GameObject> HideImage;
  engine::Ref<engine::ui::Button> ThisBtn;
  int ElementNo = -1;
  int ElementSNum = -1;

  void SetWeaponImage(int weaponSp);
  void SetWeaponRank(int argRank);
  void EnableElement(bool enable);
  void EnableBtn(bool enable);
  // The "E" mark on the child "Text" when `equipped`, the empty text otherwise.
  void SetEquipMark(bool equipped);
  bool HasEquipMark() const;

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  engine::ui::Text* MarkText() const;
};
