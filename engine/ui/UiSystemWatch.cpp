#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnabledComponent.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void UiSystem::RecordInputs(Vec2 screenSize) {
  RootsStand(screenSize, true);
  shapes_.resize(walked_);
  values_.resize(walked_);
  childList_.clear();
  size_t from = 0;
  for (size_t i = 0; i < walked_; ++i) {
    shapes_[i] = ShapeOf(i);
    values_[i] = ValuesOf(i);
    ChildrenStand(i, childList_, from, true);
  }
  inputsKnown_ = true;
}

bool UiSystem::RelayoutChanged(Vec2 screenSize) {
  if (!inputsKnown_ || !RootsStand(screenSize, false)) return false;
  // The objects come from the last walk; the removal of one of them forgets the inputs, and their
  // parts are only read while their components stamp still matches.
  size_t from = 0;
  for (size_t i = 0; i < walked_; ++i) {
    if (walkParts_[i].object->componentsStamp() != shapes_[i].stamp) return false;
    if (!(ShapeOf(i) == shapes_[i]) || !ChildrenStand(i, childList_, from, false)) return false;
  }
  // The same objects in the same places: a changed one lays out its subtree again, from what its
  // parent handed down last time (or anew, when the parent was laid out again first).
  for (size_t i = 0; i < walked_;) {
    if (ValuesOf(i) == values_[i]) {
      ++i;
      continue;
    }
    const Parts& p = walkParts_[i];
    const WalkRecord& r = walkRecords_[i];
    // A root canvas is fitted to the screen before its walk: the whole layout does that.
    if (p.canvas && p.canvas == r.root) return false;
    const size_t end = r.end;
    const Context in = r.in;
    replacing_ = true;
    walkAt_ = i;
    Walk(*const_cast<GameObject*>(p.object), in, r.group, r.root);
    replacing_ = false;
    for (size_t j = i; j < end; ++j) values_[j] = ValuesOf(j);
    i = end;
  }
  return true;
}

bool UiSystem::RootsStand(Vec2 screenSize, bool record) {
  if (record) rootSnaps_.clear();
  size_t at = 0;
  auto put = [&](const RootSnap& s) {
    if (record) {
      rootSnaps_.push_back(s);
      return true;
    }
    return at < rootSnaps_.size() && rootSnaps_[at++] == s;
  };
  auto snap = RootSnap{};
  snap.scale = screenSize.x;
  snap.order = static_cast<long long>(screenSize.y);
  if (!put(snap)) return false;
  for (const auto& ref : canvases_) {
    const Canvas* c = ref.get();
    snap = RootSnap{};
    snap.canvas = c;
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) {
      snap.root = 1;
      snap.sortOrder = c->sortOrder;
      snap.order = c->order_;
      const auto* scaler = Enabled<CanvasScaler>(c->gameObject());
      snap.scale = scaler ? scaler->ScaleFor(screenSize) : 1.0f;
    }
    if (!put(snap)) return false;
  }
  return record || at == rootSnaps_.size();
}

UiSystem::ShapeSnap UiSystem::ShapeOf(size_t at) const {
  const Parts& p = walkParts_[at];
  const GameObject& o = *p.object;
  auto s = ShapeSnap{};
  s.stamp = o.componentsStamp();
  s.parts[0] = EnabledFrom(p.group, o);
  s.parts[1] = EnabledFrom(p.grid, o);
  s.parts[2] = EnabledFrom(p.selectable, o);
  s.parts[3] = EnabledFrom(p.scroll, o);
  s.parts[4] = EnabledFrom(p.joystick, o);
  s.children = o.transform().children().size();
  s.destroyed = o.IsDestroyed();
  s.active = o.activeSelf();
  if (const Canvas* c = p.canvas) {
    s.canvasEnabled = c->enabled();
    s.overrideSorting = c->overrideSorting;
    s.sortOrder = c->sortOrder;
    s.order = c->order_;
  }
  return s;
}

UiSystem::ValueSnap UiSystem::ValuesOf(size_t at) const {
  const Parts& p = walkParts_[at];
  const GameObject& o = *p.object;
  auto v = ValueSnap{};
  if (const auto* g = EnabledFrom(p.group, o)) {
    v.alpha = g->alpha;
    v.interactable = g->interactable;
    v.blocks = g->blocksRaycasts;
  }
  if (const RectTransform* rt = p.rect) {
    v.rect[0] = rt->anchorMin;
    v.rect[1] = rt->anchorMax;
    v.rect[2] = rt->pivot;
    v.rect[3] = rt->anchoredPosition;
    v.rect[4] = rt->sizeDelta;
  }
  if (const auto* grid = EnabledFrom(p.grid, o)) {
    v.grid[0] = grid->cellSize;
    v.grid[1] = grid->spacing;
    v.grid[2] = grid->paddingTopLeft;
    v.grid[3] = grid->paddingBottomRight;
    v.columns = grid->columns;
    v.fitHeight = grid->fitHeight;
  }
  v.scale = o.transform().localScale();
  if (const auto* sel = EnabledFrom(p.selectable, o)) v.tint = sel->CurrentTint();
  if (const auto* joy = EnabledFrom(p.joystick, o)) v.radius = joy->radius;
  return v;
}

// Children the walk did not reach are read only here.
bool UiSystem::ChildrenStand(size_t at, std::vector<std::uintptr_t>& out, size_t& from, bool record) const {
  for (const Transform* child : walkParts_[at].object->transform().children()) {
    const GameObject& g = child->gameObject();
    const std::uintptr_t mark = reinterpret_cast<std::uintptr_t>(child) | (g.activeSelf() && !g.IsDestroyed());
    if (record)
      out.push_back(mark);
    else if (from >= out.size() || out[from++] != mark)
      return false;
  }
  return true;
}

}  // namespace engine::ui
