// A treasure's icon: a background picture and the treasure's own picture.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

class HihouIconController : public engine::Behaviour {
 public:
  std::vector<int> HihouIconList;  // sprite ids by treasure number
  std::vector<int> BkList;
  engine::Ref<engine::ui::Image> BkImage;
  engine::Ref<engine::ui::Image> IconImage;
  int shownHihou = -1;

  void InitSetup(int bkNo, int hihoNo);
};
