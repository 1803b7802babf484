// The two tables the battle controller reads at its set-up: "data/dropTable" (10 lines of 6
// integers) and "data/weaponStar" (6 lines of 2 numbers).
#pragma once

#include <array>

#include "game/rules/TextTable.h"

class BattleTables {
 public:
  using DropGrid = std::array<std::array<int, 6>, 10>;
  using WeaponStarGrid = std::array<std::array<float, 2>, 6>;

  static constexpr const char* kDropTable = "data/dropTable";
  static constexpr const char* kWeaponStarTable = "data/weaponStar";

  // Line j, field k into [j][k]. Throw DataError naming the file and line when a line or field is
  // missing or not a number; further lines and fields are not read.
  static DropGrid InitSetupDropTable();
  static WeaponStarGrid InitSetupWeaponStarTable();
  // The same with the table's lines already read.
  static DropGrid DropTableFrom(const TextTable::Rows& rows);
  static WeaponStarGrid WeaponStarTableFrom(const TextTable::Rows& rows);
};
