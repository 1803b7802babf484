// A small plate of figures at the top middle of the screen for whoever tunes the game: one row per
// figure, "NAME VALUE", refreshed every frame while shown. The frame rate is its first row; other
// figures (draw calls, say) join with AddRow.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/devtools/OverlayCanvas.h"

namespace engine::devtools {

class StatsOverlay {
 public:
  explicit StatsOverlay(World& world);

  // A row shown as "NAME VALUE"; `value` is asked once a frame while the overlay is shown.
  void AddRow(std::string name, std::function<std::string()> value);
  void SetShown(bool shown);
  void Toggle() { SetShown(!shown_); }
  bool shown() const { return shown_; }
  // The rows as they stand now, one a line.
  std::string Text() const;
  // Brings the plate up to date (once a frame).
  void Refresh();

 private:
  struct Row {
    std::string name;
    std::function<std::string()> value;
  };
  std::vector<Row> rows_;
  bool shown_ = false;
  Plate plate_;
};

}  // namespace engine::devtools
