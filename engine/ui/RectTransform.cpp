/*
 * Keeps a rectangle as pivot position plus size delta and converts it to and from edge offsets;
 * RectIn adds those offsets to the anchor points of a given parent rectangle.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Inverse of offsetMin and offsetMax for the current pivot, so set the pivot first. Offsets 10 and
// -10 with pivot 0.5 give sizeDelta -20 and anchoredPosition 0.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  sizeDelta = max - min;
  anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::Stretch() {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  SetOffsets(Vec2(0.0f), Vec2(0.0f));
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = size;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  const Vec2 ps = parent.size();
  const Vec2 aMin = parent.min + anchorMin * ps;
  const Vec2 aMax = parent.min + anchorMax * ps;
  UiRect r{aMin + offsetMin(), aMax + offsetMax()};
  return r;
}

void RectTransform::DumpFields(nlohmann::ordered_json& out) const {
  out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
  out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
  out["screenRect"] = {screenRect_.min.x, screenRect_.min.y, screenRect_.max.x, screenRect_.max.y};
}

}  // namespace engine::ui
