#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnabledComponent.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void UiSystem::RecordInputs(Vec2 screenSize) {
  shape_.Record();
  ObserveShape(shape_, screenSize);
  values_.Record();
  for (size_t i = 0; i < walked_; ++i) {
    walkRecords_[i].values = values_.size();
    ObserveValues(values_, i);
  }
}

bool UiSystem::RelayoutChanged(Vec2 screenSize) {
  if (shape_.empty()) return false;
  shape_.Seek(0, InputTape::Mode::Compare);
  ObserveShape(shape_, screenSize);
  if (!shape_.same() || shape_.at() != shape_.size()) return false;
  // The same objects in the same places: a changed one lays out its subtree again, from what its
  // parent handed down last time (or anew, when the parent was laid out again first).
  for (size_t i = 0; i < walked_;) {
    values_.Seek(walkRecords_[i].values, InputTape::Mode::Compare);
    ObserveValues(values_, i);
    if (values_.same()) {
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
    for (size_t j = i; j < end; ++j) {
      values_.Seek(walkRecords_[j].values, InputTape::Mode::Overwrite);
      ObserveValues(values_, j);
    }
    i = end;
  }
  return true;
}

// Mirrors what Layout and Walk read to decide what they reach. The objects come from the last
// walk; the removal of one of them clears the tape, and their parts are only used while their
// components stamp still matches.
void UiSystem::ObserveShape(InputTape& tape, Vec2 screenSize) const {
  tape.Put(screenSize);
  for (const auto& r : canvases_) {
    const Canvas* c = r.get();
    tape.Put(c);
    if (!c) continue;
    const bool root = c->isActiveAndEnabled() && c->isRootCanvas();
    tape.Put(root);
    if (!root) continue;
    tape.Put(c->sortOrder);
    tape.Put(c->order_);
    const auto* scaler = Enabled<CanvasScaler>(c->gameObject());
    tape.Put(scaler ? scaler->ScaleFor(screenSize) : 1.0f);
  }
  tape.Put(walked_);
  for (size_t i = 0; i < walked_ && tape.same(); ++i) {
    const Parts& p = walkParts_[i];
    const GameObject& o = *p.object;
    tape.Put(o.componentsStamp());
    if (!tape.same()) return;
    tape.Put(o.IsDestroyed());
    tape.Put(o.activeSelf());
    if (const Canvas* c = p.canvas) {
      tape.Put(c->enabled());
      tape.Put(c->overrideSorting);
      tape.Put(c->sortOrder);
      tape.Put(c->order_);
    }
    tape.Put(EnabledFrom(p.group, o));
    tape.Put(EnabledFrom(p.grid, o));
    tape.Put(EnabledFrom(p.selectable, o));
    tape.Put(EnabledFrom(p.scroll, o));
    tape.Put(EnabledFrom(p.joystick, o));
    // The children as they stand; those the walk did not reach are only read here.
    const auto& children = o.transform().children();
    tape.Put(children.size());
    for (const Transform* child : children) {
      tape.Put(child);
      tape.Put(child->gameObject().activeSelf());
      tape.Put(child->gameObject().IsDestroyed());
    }
  }
}

// Only called while the shape matches, so the parts looked up last time still stand.
void UiSystem::ObserveValues(InputTape& tape, size_t at) const {
  const Parts& p = walkParts_[at];
  const GameObject& o = *p.object;
  if (const auto* g = EnabledFrom(p.group, o)) {
    tape.Put(g->alpha);
    tape.Put(g->interactable);
    tape.Put(g->blocksRaycasts);
  }
  if (const RectTransform* rt = p.rect) {
    tape.Put(rt->anchorMin);
    tape.Put(rt->anchorMax);
    tape.Put(rt->pivot);
    tape.Put(rt->anchoredPosition);
    tape.Put(rt->sizeDelta);
  }
  if (const auto* grid = EnabledFrom(p.grid, o)) {
    tape.Put(grid->cellSize);
    tape.Put(grid->spacing);
    tape.Put(grid->paddingTopLeft);
    tape.Put(grid->paddingBottomRight);
    tape.Put(grid->columns);
    tape.Put(grid->fitHeight);
  }
  tape.Put(o.transform().localScale());
  if (const auto* sel = EnabledFrom(p.selectable, o)) tape.Put(sel->CurrentTint());
  if (const auto* joy = EnabledFrom(p.joystick, o)) tape.Put(joy->radius);
}

}  // namespace engine::ui
