#include "game/rules/BattleTables.h"

#include "game/rules/TextTable.h"

BattleTables::DropGrid BattleTables::InitSetupDropTable() {
  const TextTable::Rows rows = TextTable::Load(kDropTable);
  DropGrid DropPerTable{};
  for (size_t j = 0; j < DropPerTable.size(); ++j)
    for (size_t k = 0; k < DropPerTable[j].size(); ++k) DropPerTable[j][k] = TextTable::IntAt(rows, j, k, kDropTable);
  return DropPerTable;
}

BattleTables::WeaponStarGrid BattleTables::InitSetupWeaponStarTable() {
  const TextTable::Rows rows = TextTable::Load(kWeaponStarTable);
  WeaponStarGrid WeaponTimesByStar{};
  for (size_t j = 0; j < WeaponTimesByStar.size(); ++j)
    for (size_t k = 0; k < WeaponTimesByStar[j].size(); ++k)
      WeaponTimesByStar[j][k] = TextTable::FloatAt(rows, j, k, kWeaponStarTable);
  return WeaponTimesByStar;
}
