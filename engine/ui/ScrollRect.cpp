/*
 * Moves a content rectangle inside its viewport and works out how many grid columns fit a width.
 * The travel comes from Range, the length in screen pixels by which the content outgrows the
 * viewport, and ScrollBy keeps the content's min edge within it. Setting the normalized position
 * goes through ScrollBy too. The code works on laid-out screen rectangles, so a layout has to come
 * first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {
// Screen pixels per canvas unit of a laid-out rectangle.
Vec2 PixelsPerUnit(const RectTransform& rt) {
  const Vec2 units = rt.rect().size(), px = rt.screenRect().size();
  return Vec2(units.x > 0 ? px.x / units.x : 1.0f, units.y > 0 ? px.y / units.y : 1.0f);
}
}  // namespace

float ScrollRect::Range(int axis) const {
  auto* view = gameObject().GetComponent<RectTransform>();
  RectTransform* c = content.get();
  if (!view || !c) return 0.0f;
  return std::max(0.0f, c->screenRect().size()[axis] - view->screenRect().size()[axis]);
}

void ScrollRect::ScrollBy(Vec2 delta) {
  auto* view = gameObject().GetComponent<RectTransform>();
  RectTransform* c = content.get();
  if (!view || !c) return;
  const Vec2 ppu = PixelsPerUnit(*c);
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    const float start = view->screenRect().min[axis];
    const float oldEdge = c->screenRect().min[axis];
    // With the viewport at 100 and a range of 300 the edge stays in -200..100, so a delta of 50
    // from 80 moves it by only 20. A range of 0 pins it to the viewport's start.
    const float newEdge = std::clamp(oldEdge + delta[axis], start - Range(axis), start);
    const float moved = newEdge - oldEdge;
    Vec2 position = c->anchoredPosition();
    position[axis] += moved / ppu[axis];
    c->SetAnchoredPosition(position);
    // Keep the laid-out rectangle in step so that several moves in one frame add up.
    c->screenRect_.min[axis] += moved;
    c->screenRect_.max[axis] += moved;
  }
}

float ScrollRect::verticalNormalizedPosition() const {
  auto* view = gameObject().GetComponent<RectTransform>();
  RectTransform* c = content.get();
  const float range = Range(1);
  if (!view || !c || range <= 0.0f) return 1.0f;
  return std::clamp(1.0f - (view->screenRect().min.y - c->screenRect().min.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  auto* view = gameObject().GetComponent<RectTransform>();
  RectTransform* c = content.get();
  if (!view || !c) return;
  const float target = view->screenRect().min.y - (1.0f - std::clamp(value, 0.0f, 1.0f)) * Range(1);
  // ScrollBy skips an axis that is switched off, so vertical is forced on for this call and both
  // flags are put back after it.
  const bool wasVertical = vertical, wasHorizontal = horizontal;
  vertical = true;
  horizontal = false;
  ScrollBy(Vec2(0.0f, target - c->screenRect().min.y));
  vertical = wasVertical;
  horizontal = wasHorizontal;
}

void ScrollRect::DumpFields(nlohmann::ordered_json& out) const {
  out["verticalNormalizedPosition"] = verticalNormalizedPosition();
}

int GridLayout::ColumnsFor(float width) const {
  if (columns_ > 0) return columns_;
  // One extra spacing makes up for the last cell having none after it: width 320, cells of 100 and
  // spacing 10 give 330 / 110 = 3. The small addend keeps rounding from turning such an exact fit
  // into 2.
  const float avail = width - paddingTopLeft_.x - paddingBottomRight_.x + spacing_.x;
  const float cell = cellSize_.x + spacing_.x;
  return std::max(1, cell > 0 ? static_cast<int>(std::floor(avail / cell + 1e-4f)) : 1);
}

}  // namespace engine::ui
