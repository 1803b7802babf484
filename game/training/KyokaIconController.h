// The icon of an enhancement kind: a background picture and the kind's own picture.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

class KyokaIconController : public engine::Behaviour {
 public:
  std::vector<int> KyokaIconList;  // sprite ids, one per kind
  std::vector<int> BkList;         // background sprite ids
  engine::Ref<engine::ui::Image> BkImage;
  engine::Ref<engine::ui::Image> IconImage;
  int shownIcon = -1;

  void InitSetup(int bkNo, int kyokaNo);
};
