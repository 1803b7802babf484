/*
 * Puts a background and a treasure picture on an icon, both picked by index from lists of sprite
 * names. An index without a name, or a name without a sprite, leaves the picture already there.
 */
#include "game/ui/battle/HihouIconController.h"

#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/rules/CO.h"

namespace {
// Sprites::Find gives 0 for no sprite, so 0 is never assigned.
void Picture(engine::ui::Image* img, const std::vector<std::string>& names, int index) {
  if (!img || index < 0 || index >= static_cast<int>(names.size())) return;
  if (int id = engine::ui::Sprites::Find(names[static_cast<size_t>(index)])) img->sprite = id;
}
}  // namespace

void HihouIconController::Awake() {
  // Names already set are kept; only an empty list gets the numbered defaults.
  if (HihouIconList.empty())
    for (int i = 0; i < Const::CO::HIHOU_MAX; ++i) HihouIconList.push_back("hihou" + std::to_string(i));
}

void HihouIconController::InitSetup(int bkNo, int hihoNo) {
  shownHihou = hihoNo;
  Picture(BkImage.get(), BkList, bkNo);
  Picture(IconImage.get(), HihouIconList, hihoNo);
}

ENGINE_METHODS(HihouIconController, ENGINE_METHOD(HihouIconController, InitSetup));
