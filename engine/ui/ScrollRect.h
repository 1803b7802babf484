// Scrolling lists: a viewport that clips its content and scrolls it by dragging, and a grid that
// places the content's children in cells (one column makes a plain list).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The object's own rectangle is the viewport; `content` (a child, anchored at the top) moves.
// Buttons inside still click; a drag longer than `dragThreshold` pixels scrolls instead.
class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;
  float dragThreshold = 10.0f;  // screen pixels

  // 1 = top (content at its start), 0 = bottom; 1 when the content fits.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  // Moves the content by a drag of `screenDelta` pixels, kept within its range.
  void ScrollBy(Vec2 screenDelta);
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  friend class UiSystem;
  float Range(int axis) const;
};

// Places the active children of its object in cells, row by row from the top left.
class GridLayout : public Behaviour {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(GridLayout); }
  Vec2 cellSize{100.0f};
  Vec2 spacing{0.0f};
  Vec2 paddingTopLeft{0.0f};
  Vec2 paddingBottomRight{0.0f};
  int columns = 0;        // 0 = as many as fit the width
  bool fitHeight = true;  // grow or shrink the object's height to its rows

  int ColumnsFor(float width) const;
};

}  // namespace engine::ui
