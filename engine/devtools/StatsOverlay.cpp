#include "engine/devtools/StatsOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/devtools/OverlayCanvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::devtools {

namespace {
constexpr float kFontSize = 22.0f;
constexpr float kRowHeight = 32.0f;  // canvas units; the font's line is about 1.45 of its size
constexpr float kWidth = 200.0f;
constexpr float kMargin = 8.0f;
}  // namespace

void StatsOverlay::AddRow(std::string name, std::function<std::string()> value) {
  rows_.push_back({std::move(name), std::move(value)});
}

void StatsOverlay::SetShown(bool shown) {
  shown_ = shown;
  if (GameObject* plate = plate_.get()) plate->SetActive(shown);
  Refresh();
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
  if (!plate_) {
    Plate p = CreatePlate(world_, "Stats", kFontSize);
    plate_ = p.plate;
    label_ = p.label;
  }
  const float height = kRowHeight * static_cast<float>(std::max<size_t>(rows_.size(), 1)) + 8.0f;
  plate_->GetComponent<ui::RectTransform>()->Place(Vec2(0.5f, 0.0f), Vec2(0.0f, kMargin), Vec2(kWidth, height),
                                                   Vec2(0.5f, 0.0f));
  if (ui::Text* label = label_.get()) label->text = Text();
}

}  // namespace engine::devtools
