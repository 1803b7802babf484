/*
 * Converts between edge offsets and the stored position and size, and resolves anchors and offsets
 * against a parent rectangle.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  // Size comes first because the position is computed from it: offsets 10 and 110 with pivot 0.5
  // give size 100, position 60.
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::Stretch() {
  SetAnchors(Vec2(0.0f), Vec2(1.0f));
  SetOffsets(Vec2(0.0f), Vec2(0.0f));
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
  SetAnchors(anchor, anchor);
  SetPivot(pivotPoint);
  SetAnchoredPosition(position);
  SetSizeDelta(size);
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  const Vec2 ps = parent.size();
  const Vec2 aMin = parent.min + anchorMin_ * ps;
  const Vec2 aMax = parent.min + anchorMax_ * ps;
  // In a parent spanning 0 to 200, the default centred 100-unit rectangle runs from 50 to 150.
  UiRect r{aMin + offsetMin(), aMax + offsetMax()};
  return r;
}

void RectTransform::DumpFields(nlohmann::ordered_json& out) const {
  out["anchoredPosition"] = {anchoredPosition_.x, anchoredPosition_.y};
  out["sizeDelta"] = {sizeDelta_.x, sizeDelta_.y};
  out["screenRect"] = {screenRect_.min.x, screenRect_.min.y, screenRect_.max.x, screenRect_.max.y};
}

}  // namespace engine::ui
