/*
 * Keeps one ShareGameManager registered in a function-local reference, which Awake() sets and
 * OnDestroy() clears. The level table is loaded and checked as a whole in Awake(), so a bad table
 * shows at the start and not in the middle of a battle.
 */
#include "game/rules/ShareGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/rules/DataError.h"
#include "game/rules/TextTable.h"

namespace {
engine::Ref<ShareGameManager>& TheInstance() {
  static engine::Ref<ShareGameManager> instance;
  return instance;
}
}  // namespace

ShareGameManager* ShareGameManager::Instance() { return TheInstance().get(); }

void ShareGameManager::Awake() {
  if (ShareGameManager* first = Instance(); first && first != this) {
    world().Destroy(&gameObject());
    return;
  }
  // The table first: if it is missing, the start stops here and no half-made Instance remains.
  initSetUpExpTable();
  TheInstance() = this;
  world().DontDestroyOnLoad(&gameObject());
  CrHp = 100;
}

void ShareGameManager::OnDestroy() {
  // A duplicate destroyed by Awake() comes through here too and must not clear the first one's
  // registration.
  if (Instance() == this) TheInstance().reset();
}

void ShareGameManager::initSetUpExpTable() { expData = CheckedExpTable(TextTable::Load(kExpTable)); }

TextTable::Rows ShareGameManager::CheckedExpTable(TextTable::Rows rows) {
  // More than 102 lines are accepted; the extra ones stay in expData without being checked here.
  if (rows.size() < static_cast<size_t>(kExpRows))
    throw DataError(
        kExpTable, static_cast<int>(rows.size()),
        "the level table needs " + std::to_string(kExpRows) + " lines, it has " + std::to_string(rows.size()));
  // Rows 0 and 1 are never read as numbers; every later one is.
  for (size_t r = 2; r < static_cast<size_t>(kExpRows); ++r) TextTable::IntAt(rows, r, 1, kExpTable);
  return rows;
}

int ShareGameManager::GetExpTableValue(int row) const {
  // Tested before the cast, which would turn -1 into a huge row number.
  if (row < 0) throw DataError(kExpTable, 0, "there is no row " + std::to_string(row));
  return TextTable::IntAt(expData, static_cast<size_t>(row), 1, kExpTable);
}

void ShareGameManager::DumpFields(nlohmann::ordered_json& out) const {
  out["gameAwakeOnce"] = gameAwakeOnce;
  out["CrHp"] = CrHp;
  out["IkuseiSceneMode"] = IkuseiSceneMode;
  out["expRows"] = expData.size();
}
