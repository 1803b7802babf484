// One treasure of the master data (`no` = treasure 0 to 21): the title and description shown.
#pragma once

#include <string>

struct MstHihouEntity {
  int no = 0;
  std::string name;
  std::string discript;
};
