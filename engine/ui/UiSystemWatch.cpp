#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnabledComponent.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void UiSystem::RecordInputs() {
  shapes_.resize(walked_);
  values_.resize(walked_);
  childList_.clear();
  walkIndex_.clear();
  for (size_t i = 0; i < walked_; ++i) {
    shapes_[i] = ShapeOf(i);
    values_[i] = ValuesOf(i);
    RecordChildren(i);
    walkIndex_.emplace(walkParts_[i].object, i);
  }
  // What changed before this walk is in it.
  world_.TakeChangedObjects(changed_);
  inputsKnown_ = true;
  rootsChanged_ = false;
}

bool UiSystem::RelayoutChanged() {
  if (!inputsKnown_ || rootsChanged_) return false;
  world_.TakeChangedObjects(changed_);
  // Only objects of the last walk matter: one it did not reach gets there only through a change
  // of an object it reached (a parent's children, a canvas switched on).
  changedAt_.clear();
  for (const GameObject* o : changed_)
    if (auto it = walkIndex_.find(o); it != walkIndex_.end()) {
      const size_t i = it->second;
      ++layoutCounts_.compared;
      if (!ShapeStands(i)) return false;
      const Parts& p = walkParts_[i];
      // A root canvas is fitted to the screen before its walk: the whole layout does that.
      if (p.canvas && p.canvas == walkRecords_[i].root) {
        const auto* scaler = Enabled<CanvasScaler>(*p.object);
        const float scale = scaler ? scaler->ScaleFor(laidOutScreen_) : 1.0f;
        if (!(ValuesOf(i) == values_[i]) || scale != p.canvas->scaleFactor_ || !p.canvas->isRootCanvas()) return false;
      }
      changedAt_.push_back(i);
    }
  // The same objects in the same places: a changed one lays out its subtree again, from what its
  // parent handed down last time (or anew, when the parent was laid out again first).
  std::sort(changedAt_.begin(), changedAt_.end());
  size_t done = 0;
  for (const size_t i : changedAt_) {
    if (i < done || ValuesOf(i) == values_[i]) continue;
    const Parts& p = walkParts_[i];
    const WalkRecord& r = walkRecords_[i];
    const size_t end = r.end;
    const Context in = r.in;
    replacing_ = true;
    walkAt_ = i;
    Walk(*const_cast<GameObject*>(p.object), in, r.group, r.root);
    replacing_ = false;
    for (size_t j = i; j < end; ++j) values_[j] = ValuesOf(j);
    done = end;
  }
  return true;
}

bool UiSystem::ShapeStands(size_t at) const {
  const Parts& p = walkParts_[at];
  // The parts are read only while the components stamp still matches.
  return p.object->componentsStamp() == shapes_[at].stamp && ShapeOf(at) == shapes_[at] && ChildrenStand(at);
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
    s.overrideSorting = c->overrideSorting();
    s.sortOrder = c->sortOrder();
    s.order = c->order_;
  }
  return s;
}

UiSystem::ValueSnap UiSystem::ValuesOf(size_t at) const {
  const Parts& p = walkParts_[at];
  const GameObject& o = *p.object;
  auto v = ValueSnap{};
  if (const auto* g = EnabledFrom(p.group, o)) {
    v.alpha = g->alpha();
    v.interactable = g->interactable();
    v.blocks = g->blocksRaycasts();
  }
  if (const RectTransform* rt = p.rect) {
    v.rect[0] = rt->anchorMin_;
    v.rect[1] = rt->anchorMax_;
    v.rect[2] = rt->pivot_;
    v.rect[3] = rt->anchoredPosition_;
    v.rect[4] = rt->sizeDelta_;
  }
  if (const auto* grid = EnabledFrom(p.grid, o)) {
    v.grid[0] = grid->cellSize();
    v.grid[1] = grid->spacing();
    v.grid[2] = grid->paddingTopLeft();
    v.grid[3] = grid->paddingBottomRight();
    v.columns = grid->columns();
    v.fitHeight = grid->fitHeight();
  }
  v.scale = o.transform().localScale();
  if (const auto* sel = EnabledFrom(p.selectable, o)) v.tint = sel->CurrentTint();
  if (const auto* joy = EnabledFrom(p.joystick, o)) v.radius = joy->radius();
  return v;
}

namespace {
// A child, marked when a walk goes into it.
std::uintptr_t ChildMark(const Transform* child) {
  const GameObject& g = child->gameObject();
  return reinterpret_cast<std::uintptr_t>(child) | (g.activeSelf() && !g.IsDestroyed());
}
}  // namespace

// Children the walk did not reach are read only here.
void UiSystem::RecordChildren(size_t at) {
  walkRecords_[at].children = childList_.size();
  for (const Transform* child : walkParts_[at].object->transform().children()) childList_.push_back(ChildMark(child));
}

bool UiSystem::ChildrenStand(size_t at) const {
  const auto& children = walkParts_[at].object->transform().children();
  size_t from = walkRecords_[at].children;  // as many as recorded: the shape's count matched
  for (const Transform* child : children)
    if (childList_[from++] != ChildMark(child)) return false;
  return true;
}

}  // namespace engine::ui
