// The one object that lives for the whole run of the app, across scene loads: the level table and
// the flags the battle, the title and the training scene hand to each other.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class ShareGameManager : public engine::Behaviour {
 public:
  static constexpr const char* kExpTable = "data/lvExp";
  // Rows 0 to 101: every level up to the highest finds the row of its next level.
  static constexpr int kExpRows = 102;

  // The first ShareGameManager created; nullptr before the battle scene made one.
  static ShareGameManager* Instance();

  // 0 until the title has run once; then 1 and the title is skipped on later loads.
  int gameAwakeOnce = 0;
  // The hero's HP carried from the battle into the training scene and back.
  int CrHp = 100;
  // The level table: the fields of each line of "data/lvExp".
  std::vector<std::vector<std::string>> expData;
  // 1 = the training scene was opened from a running battle, 0 = from the menu.
  int IkuseiSceneMode = 0;

  // The first one becomes Instance and survives scene loads; a later one destroys itself at once.
  void Awake() override;
  void OnDestroy() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

  // Reads "data/lvExp" into expData; throws DataError when the table is missing, short, or a value
  // read as a number is not one.
  void initSetUpExpTable();
  // The checks of initSetUpExpTable() on a table already read; returns it, or throws DataError.
  static std::vector<std::vector<std::string>> CheckedExpTable(std::vector<std::vector<std::string>> rows);
  // Column 1 of row `row` of the level table as a number (the hero at level L needs row L + 1).
  int GetExpTableValue(int row) const;
};
