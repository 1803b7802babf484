// The master data's enemy table.
#pragma once

#include <vector>

#include "game/rules/MstEnemyEntity.h"

struct MstEnemyExcel {
  std::vector<MstEnemyEntity> Sheet1;
};
