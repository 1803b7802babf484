/*
 * Turns the run records into the texts of the ranking and shows or hides its canvas. Show(true)
 * runs InitSetup first, so each opening reads the records afresh; the two static formatters build
 * the strings and touch no scene object.
 */
#include "game/frontend/RankingUIController.h"

#include <fmt/format.h>

#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "game/battle/GameManager.h"
#include "game/ui/battle/GameClearUIController.h"
#include "game/ui/battle/ScreenSwitch.h"

std::vector<std::string> RankingUIController::LevelRowCells(int level, const RunRecords::LevelBest& b) {
  const std::string none = "--";
  // The cells follow the column order of LevelRows. A negative rank, time or death count means
  // nothing is recorded and gives "--", while 0 is a real value: a clear without deaths shows "0".
  // The best day depends on runs instead, as a run need not be a clear. Two clears in five runs
  // end the row with "2 / 5".
  return {"Lv" + std::to_string(level),
          b.bestRank >= 0 ? GameClearUIController::RankLetter(b.bestRank) : none,
          b.fastestClear >= 0 ? GameManager::PassTimeText(static_cast<float>(b.fastestClear)) : none,
          b.fewestDeaths >= 0 ? std::to_string(b.fewestDeaths) : none,
          b.runs > 0 ? "Day " + std::to_string(b.bestDay) : none,
          fmt::format("{} / {}", b.clears, b.runs)};
}

std::string RankingUIController::RunRowMes(const RunRecords::Run& r) {
  // A cleared run shows its rank letter, any other the day it reached, such as "Day 7".
  const std::string end =
      r.clear ? "クリア " + GameClearUIController::RankLetter(r.rank) : "Day " + std::to_string(r.day);
  return fmt::format("Lv{}  {}  {}  撃破{}", r.level, end, GameManager::PassTimeText(static_cast<float>(r.seconds)),
                     r.kills);
}

void RankingUIController::InitSetup() {
  const RunRecords& records = RunRecords::Instance();
  // Both loops stop at the shorter side, so a scene with fewer rows or columns is filled as far as
  // it goes.
  for (size_t i = 0; i < LevelRows.size() && i < records.levels.size(); ++i) {
    const auto cells = LevelRowCells(static_cast<int>(i) + 1, records.levels[i]);
    for (size_t c = 0; c < LevelRows[i].size() && c < cells.size(); ++c)
      if (auto* t = LevelRows[i][c].get()) t->text = cells[c];
  }
  // Rows past the last recorded run are blanked, so no text from an earlier filling stays.
  for (size_t i = 0; i < RunRows.size(); ++i)
    if (auto* t = RunRows[i].get())
      t->text = i < records.lastRuns.size() ? std::to_string(i + 1) + ". " + RunRowMes(records.lastRuns[i]) : "";
  if (auto* t = EmptyLb.get()) t->text = records.lastRuns.empty() ? "まだ記録がありません。" : "";
}

void RankingUIController::Show(bool show) {
  if (show) InitSetup();
  screens::Show(&gameObject(), show);
}

void RankingUIController::PushCloseBtn() { Show(false); }

bool RankingUIController::IsShown() const { return screens::IsShown(&gameObject()); }

void RankingUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  auto& rows = out["runRows"] = nlohmann::ordered_json::array();
  for (const auto& r : RunRows)
    if (r && !r->text.empty()) rows.push_back(r->text);
}

ENGINE_METHODS(RankingUIController, ENGINE_METHOD(RankingUIController, PushCloseBtn),
               ENGINE_METHOD(RankingUIController, InitSetup));
