/*
 * Drives one row of the equipment list: its picture, rank, cover and equipped mark. The mark has
 * no field of its own; it lives in the text of the child "Text", which SetEquipMark writes and
 * HasEquipMark reads back.
 */
#include "game/training/SobiElementContoller.h"

#include <fmt/format.h>

#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// Takes a sprite id, and does nothing when no image is set.
void SobiElementContoller::SetWeaponImage(int weaponSp) {
  if (engine::ui::Image* img = WeaponImage.get()) img->sprite = weaponSp;
}

void SobiElementContoller::SetWeaponRank(int argRank) {
  if (engine::ui::Text* t = RankTx.get()) t->text = fmt::format("+{}", argRank);
}

// Shows or hides the content only; whether the row can be tapped is up to EnableBtn.
void SobiElementContoller::EnableElement(bool enable) {
  if (engine::ui::Image* img = WeaponImage.get()) img->SetEnabled(enable);
  if (engine::ui::Text* t = RankTx.get()) t->SetEnabled(enable);
}

void SobiElementContoller::EnableBtn(bool enable) {
  // The cover is the inverse of the button: it lies over a row that cannot be tapped.
  if (engine::GameObject* cover = HideImage.get()) cover->SetActive(!enable);
  if (engine::ui::Button* b = ThisBtn.get()) b->SetInteractable(enable);
}

engine::ui::Text* SobiElementContoller::MarkText() const {
  engine::Transform* t = transform().Find("Text");
  return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

void SobiElementContoller::SetEquipMark(bool equipped) {
  if (engine::ui::Text* t = MarkText()) t->text = std::string(equipped ? kEquipMark : "");
}

bool SobiElementContoller::HasEquipMark() const {
  const engine::ui::Text* t = MarkText();
  // A missing label counts as not equipped.
  return t && t->text == kEquipMark;
}

void SobiElementContoller::DumpFields(nlohmann::ordered_json& out) const {
  out["ElementNo"] = ElementNo;
  out["ElementSNum"] = ElementSNum;
  out["rank"] = RankTx ? RankTx->text : "";
  out["equipped"] = HasEquipMark();
  out["enabled"] = ThisBtn && ThisBtn->interactable();
}

ENGINE_METHODS(SobiElementContoller, ENGINE_METHOD(SobiElementContoller, SetWeaponRank),
               ENGINE_METHOD(SobiElementContoller, EnableElement), ENGINE_METHOD(SobiElementContoller, EnableBtn));
