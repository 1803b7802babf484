// The master data's treasure table.
#pragma once

#include <vector>

#include "game/rules/MstHihouEntity.h"

struct HihouData {
  std::vector<MstHihouEntity> Sheet1;
};
