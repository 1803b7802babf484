// The master data's hero table.
#pragma once

#include <vector>

#include "game/rules/MstHeroEntity.h"

struct HeroData {
  std::vector<MstHeroEntity> Sheet1;
};
