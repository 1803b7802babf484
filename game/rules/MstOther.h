// The master data's other tables: the enhancement price list.
#pragma once

#include <vector>

#include "game/rules/MstKyokasozairyo.h"

struct MstOther {
  std::vector<MstKyokasozairyo> Kyokasozairyo;
};
