#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnabledComponent.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

bool UiSystem::InputsUnchanged(Vec2 screenSize) {
  inputs_.Compare();
  Observe(inputs_, screenSize);
  return inputs_.same() && inputs_.finished();
}

// Mirrors what Layout and Walk read. The objects come from the last walk; the removal of one of
// them clears the tape, and their parts are only used while their components stamp still matches.
void UiSystem::Observe(InputTape& tape, Vec2 screenSize) const {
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
    const auto* g = EnabledFrom(p.group, o);
    tape.Put(g);
    if (g) {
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
    const auto* grid = EnabledFrom(p.grid, o);
    tape.Put(grid);
    if (grid) {
      tape.Put(grid->cellSize);
      tape.Put(grid->spacing);
      tape.Put(grid->paddingTopLeft);
      tape.Put(grid->paddingBottomRight);
      tape.Put(grid->columns);
      tape.Put(grid->fitHeight);
    }
    tape.Put(o.transform().localScale());
    const auto* sel = EnabledFrom(p.selectable, o);
    tape.Put(sel);
    if (sel) tape.Put(sel->CurrentTint());
    tape.Put(EnabledFrom(p.scroll, o));
    const auto* joy = EnabledFrom(p.joystick, o);
    tape.Put(joy);
    if (joy) tape.Put(joy->radius);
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

}  // namespace engine::ui
