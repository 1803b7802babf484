// The ranking on the menu: the player's own bests of each level (best rank, fastest clear, fewest
// falls of the hero in a clear, best day reached) and the last twenty runs, newest first, from the
// records of this device.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/RunRecords.h"

namespace engine::ui {
class Text;
}

class RankingUIController : public engine::Behaviour {
 public:
  static constexpr int kLevelColumns = 6;
  // Per level, one text per column: level, best rank, fastest clear, fewest falls, best day, runs.
  std::vector<std::vector<engine::Ref<engine::ui::Text>>> LevelRows;
  std::vector<engine::Ref<engine::ui::Text>> RunRows;  // kLastRuns rows
  engine::Ref<engine::ui::Text> EmptyLb;

  void InitSetup();
  void Show(bool show);
  void PushCloseBtn();
  bool IsShown() const;
  static std::vector<std::string> LevelRowCells(int level, const RunRecords::LevelBest& best);
  static std::string RunRowMes(const RunRecords::Run& run);
  void DumpFields(nlohmann::ordered_json& out) const override;
};
