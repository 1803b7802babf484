// One hero of the master data (`no` = hero 0 to 5): its own treasure and the egg rank that unlocks it.
#pragma once

struct MstHeroEntity {
  int no = 0;
  int initHiho = 0;
  int needEggRank = 0;
};
