/*
 * Turns the rows of the two text tables into fixed-size number grids, with loading kept apart from
 * conversion so that rows from elsewhere can be converted too.
 */
#include "game/rules/BattleTables.h"

BattleTables::DropGrid BattleTables::InitSetupDropTable() { return DropTableFrom(TextTable::Load(kDropTable)); }

BattleTables::WeaponStarGrid BattleTables::InitSetupWeaponStarTable() {
  return WeaponStarTableFrom(TextTable::Load(kWeaponStarTable));
}

BattleTables::DropGrid BattleTables::DropTableFrom(const TextTable::Rows& rows) {
  DropGrid DropPerTable{};
  // The grid's own dimensions drive the loops, so changing DropGrid also changes how many lines
  // and fields the file must have.
  for (size_t j = 0; j < DropPerTable.size(); ++j)
    for (size_t k = 0; k < DropPerTable[j].size(); ++k) DropPerTable[j][k] = TextTable::IntAt(rows, j, k, kDropTable);
  return DropPerTable;
}

BattleTables::WeaponStarGrid BattleTables::WeaponStarTableFrom(const TextTable::Rows& rows) {
  WeaponStarGrid WeaponTimesByStar{};
  for (size_t j = 0; j < WeaponTimesByStar.size(); ++j)
    for (size_t k = 0; k < WeaponTimesByStar[j].size(); ++k)
      WeaponTimesByStar[j][k] = TextTable::FloatAt(rows, j, k, kWeaponStarTable);
  return WeaponTimesByStar;
}
