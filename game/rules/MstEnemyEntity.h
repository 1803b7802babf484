// One enemy type of the master data (`no` = enemy type 0 to 5).
#pragma once

struct MstEnemyEntity {
  int no = 0;
  int hp = 0;
  float atk = 0;
  float def = 0;
  float atkSp = 0;
  int exp = 0;
  int kinen = 0;  // not 0: fights from a distance
  float moveSp = 0;
};
