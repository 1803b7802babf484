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
  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 v) { SetField(cellSize_, v); }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 v) { SetField(spacing_, v); }
  Vec2 paddingTopLeft() const { return paddingTopLeft_; }
  void SetPaddingTopLeft(Vec2 v) { SetField(paddingTopLeft_, v); }
  Vec2 paddingBottomRight() const { return paddingBottomRight_; }
  void SetPaddingBottomRight(Vec2 v) { SetField(paddingBottomRight_, v); }
  // 0 = as many as fit the width
  int columns() const { return columns_; }
  void SetColumns(int v) { SetField(columns_, v); }
  // grow or shrink the object's height to its rows
  bool fitHeight() const { return fitHeight_; }
  void SetFitHeight(bool v) { SetField(fitHeight_, v); }

  int ColumnsFor(float width) const;

 private:
  Vec2 cellSize_{100.0f};
  Vec2 spacing_{0.0f};
  Vec2 paddingTopLeft_{0.0f};
  Vec2 paddingBottomRight_{0.0f};
  int columns_{0};
  bool fitHeight_{true};
};

}  // namespace engine::ui
