/*
 * Turns queued key and pointer events into button presses, clicks, scrolling and stick movement. A
 * finger going down is bound to one capture by its id, and its moves and release go to whatever
 * that capture holds, not to what lies under the finger by then. Keys act on bound buttons in a
 * similar way, with keyPresses_ remembering which binding took the press. Handlers may change the
 * UI in the middle of a queue, so callbacksRan_ marks the layout as doubtful and the next event
 * lays out again before it is handled.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/EnabledComponent.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GamepadInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"

namespace engine::ui {

// --- keys ----------------------------------------------------------------------------------------

bool UiSystem::KeyHeld(std::string_view key) const { return held_.find(key) != held_.end(); }
bool UiSystem::KeyDown(std::string_view key) const { return down_.find(key) != down_.end(); }
bool UiSystem::KeyUp(std::string_view key) const { return up_.find(key) != up_.end(); }

void UiSystem::HandleKeys() {
  for (const platform::KeyEvent& e : platform::InputQueue::Get().TakeKeys()) {
    // The checks below read StateOf and HitTest, so they need a layout that includes what an
    // earlier handler changed.
    if (callbacksRan_) {
      callbacksRan_ = false;
      Layout();
    }
    if (e.down) {
      // A repeated down for a key already held is dropped, so holding a key presses its button
      // once.
      if (held_.count(e.key)) continue;
      held_.insert(e.key);
      down_.insert(e.key);
    } else {
      // A release of a key not held is ignored, such as one arriving after CancelAll has emptied
      // held_.
      if (!held_.erase(e.key)) continue;
      up_.insert(e.key);
    }
    // Buttons bound to the key.
    const auto bindings = keyBindings_;
    // Whether a key press may reach this binding now: it is enabled and bound to the key, and its
    // button is laid out, not fully faded and interactable, fade groups included. With
    // topmostOnly, a hit test at the middle of the button's visible part must also find that same
    // button.
    auto pressable = [&](KeyBinding* kb) {
      if (!kb || !kb->isActiveAndEnabled()) return false;
      if (std::find(kb->keys.begin(), kb->keys.end(), e.key) == kb->keys.end()) return false;
      const Selectable* sel = Enabled<Selectable>(kb->gameObject());
      const ObjectState st = StateOf(kb->gameObject());
      if (!sel || !st.laidOut || st.alpha <= 0.0f || !sel->interactable() || !st.interactable) return false;
      // A dialog over it (its dimmer takes the touches) keeps the back key from what is behind.
      return !kb->topmostOnly || HitTest(st.clip.Intersect(st.screenRect).center()).selectable == sel;
    };
    // Of the bindings that want only the topmost, the one latest in the draw order.
    const KeyBinding* topmost = nullptr;
    // The winner is settled before any handler runs, so one press of the key goes to a single
    // topmostOnly binding, even if its handler closes a dialog and uncovers another.
    if (e.down) {
      size_t topIndex = 0;
      for (const Ref<KeyBinding>& ref : bindings) {
        KeyBinding* kb = ref.get();
        if (!kb || !kb->topmostOnly || !pressable(kb)) continue;
        const size_t index = nodeIndex_.at(&kb->gameObject());
        if (!topmost || index > topIndex) {
          topmost = kb;
          topIndex = index;
        }
      }
    }
    for (const Ref<KeyBinding>& ref : bindings) {
      // The loop walks a copy of the bindings because handlers may add or remove some, so each
      // reference is looked up afresh and may have become null.
      KeyBinding* kb = ref.get();
      if (!kb || !kb->isActiveAndEnabled()) continue;
      if (std::find(kb->keys.begin(), kb->keys.end(), e.key) == kb->keys.end()) continue;
      Ref<Selectable> sel = Enabled<Selectable>(kb->gameObject());
      if (!sel) continue;
      const auto key = std::make_pair(static_cast<const KeyBinding*>(kb), e.key);
      if (e.down) {
        if (!pressable(kb) || (kb->topmostOnly && kb != topmost)) continue;
        // Noted per binding and key, so that the release acts only on a button that took this
        // key's press.
        keyPresses_.insert(key);
        sel->AddPress();
        callbacksRan_ = true;
        sel->onPointerDown.Invoke();
      } else if (keyPresses_.erase(key)) {
        if (Selectable* s = sel.get()) {
          s->DropPress();
          callbacksRan_ = true;
          s->onPointerUp.Invoke();
          // Looked up again because the pointer-up handler may have destroyed or disabled the
          // button; it is clicked only if it is still there and interactable.
          if (Selectable* again = sel.get(); again && again->IsInteractable()) again->Click();
        }
      }
    }
  }
  // Sticks fed by keys.
  for (const Ref<Joystick>& ref : joysticks_) {
    Joystick* j = ref.get();
    if (!j) continue;
    auto any = [&](const std::vector<std::string>& keys) {
      for (const auto& k : keys)
        if (held_.count(k)) return 1.0f;
      return 0.0f;
    };
    // Opposite keys cancel out. Right and up together give (1, 1), which is shortened to about
    // (0.71, 0.71) so that diagonals are no stronger. This is written even when no key is held,
    // which brings the stick's key direction back to 0.
    Vec2 d(any(j->rightKeys) - any(j->leftKeys), any(j->upKeys) - any(j->downKeys));
    if (glm::length(d) > 1.0f) d = glm::normalize(d);
    j->keyDirection_ = d;
  }
}

// --- pointers ------------------------------------------------------------------------------------

void UiSystem::TrackTouch(const platform::PointerEvent& e) {
  if (e.id == -2) return;  // the right mouse button only drags the camera
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
  switch (e.type) {
    case platform::PointerEvent::Type::Down:
      // A second down without an up replaces the old touch and goes to the end, keeping the list
      // in the order fingers went down.
      if (it != touches_.end()) touches_.erase(it);
      // For down, up, down within one frame, the id was marked as lifted by the up; without this
      // the new touch would be removed next frame while still held.
      touchesLifted_.erase(e.id);
      touches_.push_back(Touch{e.id, e.position, TouchPhase::Began});
      break;
    case platform::PointerEvent::Type::Move:
      if (it == touches_.end()) break;
      it->position = e.position;
      // A touch that began this frame stays Began even if it also moved, so readers do not miss
      // its start.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      break;
    case platform::PointerEvent::Type::Up:
      if (it == touches_.end()) break;
      it->position = e.position;
      if (it->phase == TouchPhase::Began)
        touchesLifted_.insert(e.id);
      else
        it->phase = TouchPhase::Ended;
      break;
  }
}

void UiSystem::HandlePointers() {
  // Last frame's ended fingers leave; the others stand still until an event says otherwise.
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(),
                     [&](const Touch& t) { return t.phase == TouchPhase::Ended || touchesLifted_.count(t.id); }),
      touches_.end());
  touchesLifted_.clear();
  // Must come before the events, which then overwrite the phase of the touches they concern.
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  for (const platform::PointerEvent& e : platform::InputQueue::Get().TakePointers()) {
    // Done before any handler of this event runs, so a handler that reads Touches() already sees
    // it.
    TrackTouch(e);
    // A handler of an earlier event may have shown, hidden or moved widgets.
    if (callbacksRan_) {
      callbacksRan_ = false;
      Layout();
    }
    switch (e.type) {
      case platform::PointerEvent::Type::Down:
        PointerDown(e.id, e.position);
        break;
      case platform::PointerEvent::Type::Move:
        PointerMove(e.id, e.position);
        break;
      case platform::PointerEvent::Type::Up:
        PointerUp(e.id, e.position);
        break;
    }
  }
}

void UiSystem::PointerDown(long long id, Vec2 p) {
  if (auto it = captures_.find(id); it != captures_.end()) {
    // A down without an up (a lost event): end the old press first.
    Release(it->second);
    captures_.erase(it);
  }
  Capture c;
  c.id = id;
  c.start = c.last = p;
  // The pointer takes stick `j`, centred where it went down.
  auto takeStick = [&](Joystick* j) {
    // pointer_ ties the stick to one finger; while it is set, the searches here pass the stick
    // over for others.
    j->pointer_ = id;
    j->center_ = j->knob_ = p;
    c.kind = CaptureKind::Joystick;
    c.joystick = j;
  };
  if (id == -2) {
    // The right mouse button only drags a desktop camera stick.
    for (const Ref<Joystick>& ref : joysticks_) {
      Joystick* j = ref.get();
      if (j && j->isActiveAndEnabled() && j->rightMouseDrag && !j->pointer_ && StateOf(j->gameObject()).laidOut) {
        takeStick(j);
        break;
      }
    }
    captures_[id] = c;
    return;
  }
  const Hit hit = HitTest(p);
  if (hit.target) {
    if (hit.selectable) {
      const ObjectState st = StateOf(hit.selectable->gameObject());
      if (hit.selectable->interactable() && st.interactable) {
        c.kind = CaptureKind::Selectable;
        c.selectable = hit.selectable;
        c.scroll = hit.scroll;
        c.pressing = true;
        hit.selectable->AddPress();
        // Stored before the handler runs, so that a CancelAll called from it finds this press and
        // ends it.
        captures_[id] = c;
        callbacksRan_ = true;
        hit.selectable->onPointerDown.Invoke();
        return;
      }
      // A button that is not interactable still takes the touch, so nothing behind it or no stick
      // reacts, but a list around it can still be dragged.
      c.kind = hit.scroll ? CaptureKind::Scroll : CaptureKind::Blocked;
      c.scroll = hit.scroll;
    } else if (hit.scroll) {
      c.kind = CaptureKind::Scroll;
      c.scroll = hit.scroll;
    } else if (Joystick* j = Enabled<Joystick>(*hit.target); j && !j->pointer_) {
      takeStick(j);  // a stick zone with a picture of its own
    } else {
      c.kind = CaptureKind::Blocked;
    }
    captures_[id] = c;
    return;
  }
  // Untaken: the frontmost free stick whose zone holds the point.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    // Goes from front to back, using the clip as well as the rectangle so that a zone's hidden
    // part does not count. Nodes date from the last layout, so their object may have been
    // destroyed since.
    if (!n.blocks || !n.clip.Contains(p) || !n.screen.Contains(p) || n.object->IsDestroyed()) continue;
    Joystick* j = Enabled<Joystick>(*n.object);
    if (!j || j->pointer_) continue;
    takeStick(j);
    break;
  }
  // Kept even when nothing took the finger, so it counts as held, and sliding onto a button later
  // does not press it.
  captures_[id] = c;
}

void UiSystem::PointerMove(long long id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Capture& c = it->second;
  switch (c.kind) {
    case CaptureKind::Selectable: {
      ScrollRect* sc = c.scroll.get();
      // With a threshold of 10, a finger 5 pixels from its start still presses the item, while at
      // 15 the press turns into a scroll. Distance is measured from the start, so slow drags count
      // too. Clearing pressing keeps the later release from dropping the press twice or clicking.
      if (sc && c.pressing && glm::length(p - c.start) > sc->dragThreshold) {
        // The finger drags the list: the press on the item inside ends without a click.
        c.pressing = false;
        if (Selectable* s = c.selectable.get()) {
          s->DropPress();
          callbacksRan_ = true;
          s->onPointerUp.Invoke();
        }
        c.kind = CaptureKind::Scroll;
        // Earlier moves below the threshold scrolled nothing, so the whole distance from the start
        // is made up here; later moves add only the step since the last one.
        sc->ScrollBy(p - c.start);
      }
      break;
    }
    case CaptureKind::Scroll:
      if (ScrollRect* sc = c.scroll.get()) sc->ScrollBy(p - c.last);
      break;
    case CaptureKind::Joystick:
      if (Joystick* j = c.joystick.get(); j && j->pointer_ == c.id) j->knob_ = p;
      break;
    default:
      break;
  }
  c.last = p;
}

// Ends whatever the capture still holds, without clicking. The stick is freed only if this finger
// still owns it.
void UiSystem::Release(Capture& c) {
  if (c.kind == CaptureKind::Selectable && c.pressing) {
    c.pressing = false;
    if (Selectable* s = c.selectable.get()) {
      s->DropPress();
      callbacksRan_ = true;
      s->onPointerUp.Invoke();
    }
  }
  if (c.kind == CaptureKind::Joystick)
    if (Joystick* j = c.joystick.get(); j && j->pointer_ == c.id) j->pointer_.reset();
}

void UiSystem::CancelAll() {
  // The captures are moved out before any handler runs, so a handler that cancels again does not
  // release the same presses twice. The clear() makes sure the moved-from map is empty.
  auto captures = std::move(captures_);
  captures_.clear();
  for (auto& [id, c] : captures) Release(c);
  auto presses = std::move(keyPresses_);
  keyPresses_.clear();
  for (const auto& ref : keyBindings_) {
    KeyBinding* kb = ref.get();
    if (!kb) continue;
    for (const auto& [binding, key] : presses) {
      if (binding != kb) continue;
      if (Selectable* s = Enabled<Selectable>(kb->gameObject())) {
        s->DropPress();
        s->onPointerUp.Invoke();
      }
    }
  }
  // Releases that still arrive for these keys find nothing held and are ignored by HandleKeys. No
  // key is added to up_.
  held_.clear();
  for (const Ref<Joystick>& ref : joysticks_)
    if (Joystick* j = ref.get()) j->keyDirection_ = Vec2(0.0f);
  callbacksRan_ = true;
}

void UiSystem::PointerUp(long long id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  // Copied and removed from the map first, since Release runs a handler that may itself change
  // captures_.
  Capture c = it->second;
  captures_.erase(it);
  // Read before Release, which clears pressing.
  const bool wasPressing = c.kind == CaptureKind::Selectable && c.pressing;
  Release(c);
  if (!wasPressing) return;
  // A click needs the finger to come up over the same widget, still interactable.
  Selectable* s = c.selectable.get();
  if (!s) return;
  // The pointer-up handler may have moved, hidden or covered the widget, so the click is decided
  // on a fresh layout.
  Layout();
  callbacksRan_ = false;
  const Hit hit = HitTest(p);
  if (hit.selectable == s && s->IsInteractable() && StateOf(s->gameObject()).interactable) {
    callbacksRan_ = true;
    s->Click();
  }
}

Joystick* UiSystem::FindJoystick(std::string_view name) const {
  for (const Ref<Joystick>& r : joysticks_)
    if (Joystick* j = r.get(); j && j->isActiveAndEnabled() && j->stickName == name) return j;
  return nullptr;
}

std::vector<Joystick*> UiSystem::Joysticks() const {
  std::vector<Joystick*> out;
  for (const Ref<Joystick>& r : joysticks_)
    if (Joystick* j = r.get(); j && j->isActiveAndEnabled()) out.push_back(j);
  return out;
}

}  // namespace engine::ui
