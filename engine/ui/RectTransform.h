// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent),
// pivot, position and size in canvas units. UI coordinates follow the screen: origin top left,
// x right, y down; anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle, origin top left, y down.
struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  UiRect Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
  }
};

// The fields are set through setters: a change tells the UI that this object needs laying out.
class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }  // pivot relative to the anchor reference point
  Vec2 sizeDelta() const { return sizeDelta_; }                // size minus the anchors' span, canvas units
  void SetAnchorMin(Vec2 v) { SetField(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { SetField(anchorMax_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    SetField(anchorMin_, min);
    SetField(anchorMax_, max);
  }
  void SetPivot(Vec2 v) { SetField(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { SetField(anchoredPosition_, v); }
  void SetSizeDelta(Vec2 v) { SetField(sizeDelta_, v); }

  // Edges relative to the anchor corners (as offsetMin/offsetMax of a stretched rectangle).
  Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1.0f) - pivot_); }
  void SetOffsets(Vec2 min, Vec2 max);
  // Anchors 0..1 with zero offsets: the parent's whole rectangle.
  void Stretch();
  // A fixed-size rectangle at one anchor point.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = Vec2(0.5f));

  // The rectangle in the parent's canvas units, given the parent's rectangle.
  UiRect RectIn(const UiRect& parent) const;

  // On screen, in pixels, as of the last layout (the UI lays out once a frame, after LateUpdate, and
  // again at a frame's start only when input or a change needs it; UiSystem::Layout() brings it up
  // to date at once).
  const UiRect& screenRect() const { return screenRect_; }
  // The rectangle in canvas units (its own size), as of the last layout.
  const UiRect& rect() const { return localRect_; }

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  friend class UiSystem;
  friend class ScrollRect;
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
  UiRect screenRect_;
  UiRect localRect_;
  // What the last layout of this rectangle was computed from; equal inputs give the same result.
  struct LayoutInputs {
    UiRect parent;
    Vec2 offset{0.0f}, scale{0.0f};
    Vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    Vec3 localScale{0.0f};
    bool operator==(const LayoutInputs& o) const {
      return parent.min == o.parent.min && parent.max == o.parent.max && offset == o.offset && scale == o.scale &&
             anchorMin == o.anchorMin && anchorMax == o.anchorMax && pivot == o.pivot &&
             anchoredPosition == o.anchoredPosition && sizeDelta == o.sizeDelta && localScale == o.localScale;
    }
  };
  LayoutInputs laidOutFrom_;
  bool laidOut_ = false;
  UiRect layoutLocal_;  // the rectangle in the parent's units, as last laid out
  Vec2 layoutOffset_{0.0f}, layoutScale_{0.0f};
};

}  // namespace engine::ui
