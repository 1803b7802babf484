// One enhancement price of the master data: the enhancement material a target level costs.
#pragma once

struct MstKyokasozairyo {
  int kyokalv = 0;
  int need = 0;
};
