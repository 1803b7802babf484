#include "engine/devtools/StatsOverlay.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::devtools {

namespace {
constexpr float kRowHeight = 32.0f;  // canvas units; the font's line is about 1.45 of its size
constexpr float kWidth = 200.0f;
constexpr float kMargin = 8.0f;
}  // namespace

// Placed in Refresh, as the plate grows with its rows.
StatsOverlay::StatsOverlay(World& world) : plate_(world, "Stats", 22.0f, [](ui::RectTransform&, ui::Text&) {}) {}

void StatsOverlay::AddRow(std::string name, std::function<std::string()> value) {
  rows_.push_back({std::move(name), std::move(value)});
}

void StatsOverlay::SetShown(bool shown) {
  shown_ = shown;
  if (shown)
    Refresh();
  else
    plate_.Hide();
}

std::string StatsOverlay::Text() const {
  std::string text;
  for (const Row& row : rows_) {
    if (!text.empty()) text += '\n';
    text += row.name + ' ' + row.value();
  }
  return text;
}

void StatsOverlay::Refresh() {
  if (!shown_) return;
  plate_.Show(Text());
  // Rows may join at any time: the plate grows with them.
  const float height = kRowHeight * static_cast<float>(std::max<size_t>(rows_.size(), 1)) + 8.0f;
  plate_.rect()->Place(Vec2(0.5f, 0.0f), Vec2(0.0f, kMargin), Vec2(kWidth, height), Vec2(0.5f, 0.0f));
}

}  // namespace engine::devtools
