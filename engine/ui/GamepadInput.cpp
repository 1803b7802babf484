/*
 * Turns queued controller events into the key and pointer events that keyboard and touch produce,
 * and into directions for the on-screen sticks. Translate drains the controller queue, chooses
 * between play and menu mode, then hands buttons to Button, which holds a key through Key, moves
 * the focus or presses it with a finger of its own. Held keys, that finger and the stick values
 * outlive a frame, so ReleaseAll ends them when the mode changes or a controller is removed. Run
 * later draws a frame around the focus Translate left.
 */
#include "engine/ui/GamepadInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

using platform::InputQueue;
using platform::PadAxis;
using platform::PadButton;
using platform::PadEvent;

// The sort order of the root canvas an object is drawn on.
int CanvasOrderOf(const GameObject& o) {
  int order = 0;
  // The walk goes on to the top of the hierarchy, so a root canvas higher up overrides one found
  // earlier; with none the order stays 0.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) order = c->sortOrder();
  return order;
}

Vec2 DeadZone(Vec2 v) {
  const float length = glm::length(v);
  // Returning here also keeps a zero length out of the division below. Past the edge, a push of
  // 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and a diagonal longer than 1 is held to length 1.
  if (length < GamepadInput::kDeadZone) return Vec2(0.0f);
  // Rescaled so that the stick starts from 0 at the edge of the dead zone.
  return v / length * std::min(1.0f, (length - GamepadInput::kDeadZone) / (1.0f - GamepadInput::kDeadZone));
}

}  // namespace

Selectable* GamepadInput::focused() const { return focus_.get(); }

std::vector<Selectable*> GamepadInput::FocusCandidates(UiSystem& ui) const {
  std::vector<Selectable*> out;
  const auto& screen = platform::Screen::Get();
  for (Selectable* s : world_.FindObjectsOfType<Selectable>()) {
    if (!s->enabled() || !s->IsInteractable()) continue;
    const UiSystem::ObjectState st = ui.StateOf(s->gameObject());
    if (!st.laidOut || st.alpha <= 0.0f || !st.interactable || !st.blocksRaycasts || st.screenRect.Empty()) continue;
    const Vec2 c = st.screenRect.center();
    // The centre decides, because that is where A puts its finger down.
    if (c.x < 0 || c.y < 0 || c.x >= screen.width || c.y >= screen.height || !st.clip.Contains(c)) continue;
    if (ui.HitTest(c).selectable != s) continue;  // covered by another widget or a dialog's dimmer
    out.push_back(s);
  }
  // Reading order: top to bottom, then left to right for exactly equal y. Callers take the front
  // as the default focus.
  std::stable_sort(out.begin(), out.end(), [&](Selectable* a, Selectable* b) {
    const Vec2 ca = ui.StateOf(a->gameObject()).screenRect.center(),
               cb = ui.StateOf(b->gameObject()).screenRect.center();
    return ca.y != cb.y ? ca.y < cb.y : ca.x < cb.x;
  });
  return out;
}

void GamepadInput::Key(const std::string& key, bool down) {
  // Only a change of state gets through: a second down for a held key, or an up for one not held,
  // pushes no event.
  if (down ? !keysHeld_.insert(key).second : keysHeld_.erase(key) == 0) return;
  InputQueue::Get().Push(platform::KeyEvent{down, key});
}

void GamepadInput::ReleaseAll() {
  // Iterates over a copy, because Key erases from keysHeld_.
  for (const std::string& k : std::vector<std::string>(keysHeld_.begin(), keysHeld_.end())) Key(k, false);
  // The buttons may still be physically down; with their entries gone, a later ButtonUp finds
  // nothing to release.
  buttonKeys_.clear();
  if (pressing_)
    InputQueue::Get().Push(platform::PointerEvent{platform::PointerEvent::Type::Up, kPadPointer, pressPoint_});
  pressing_ = false;
  left_ = right_ = Vec2(0.0f);
}

void GamepadInput::MoveFocus(UiSystem& ui, Vec2 direction) {
  const std::vector<Selectable*> candidates = FocusCandidates(ui);
  if (candidates.empty()) return;
  Selectable* current = focus_.get();
  // With no usable focus, the first push of the d-pad only brings the focus to the first candidate
  // and ignores the direction.
  if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
    focus_ = candidates.front();
    return;
  }
  const Vec2 from = ui.StateOf(current->gameObject()).screenRect.center();
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : candidates) {
    if (s == current) continue;
    const Vec2 d = ui.StateOf(s->gameObject()).screenRect.center() - from;
    const float along = glm::dot(d, direction);
    // Skips widgets behind, level with, or at most one pixel ahead of the current one.
    if (along <= 1.0f) continue;
    // Straight ahead wins over a nearer one off to the side.
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    // Moving right, a widget 100 ahead scores 100, while one 60 ahead and 40 to the side scores 60
    // + 2 * 40 = 140 and loses.
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  // Nothing in that direction leaves the focus where it is; it does not wrap around.
  if (best) focus_ = best;
}

void GamepadInput::Button(UiSystem& ui, int button, bool down) {
  const auto b = static_cast<PadButton>(button);
  // Releases are handled before the mode is looked at, and use the key recorded at the press,
  // since the d-pad's key differs from press to press.
  if (!down) {
    if (b == PadButton::A && pressing_) {
      InputQueue::Get().Push(platform::PointerEvent{platform::PointerEvent::Type::Up, kPadPointer, pressPoint_});
      pressing_ = false;
    }
    for (auto it = buttonKeys_.begin(); it != buttonKeys_.end();)
      if (it->first == button) {
        Key(it->second, false);
        it = buttonKeys_.erase(it);
      } else {
        ++it;
      }
    return;
  }
  if (menuMode_) {
    switch (b) {
      case PadButton::Up:
        // Screen y grows downwards, so up is negative.
        return MoveFocus(ui, {0, -1});
      case PadButton::Down:
        return MoveFocus(ui, {0, 1});
      case PadButton::Left:
        return MoveFocus(ui, {-1, 0});
      case PadButton::Right:
        return MoveFocus(ui, {1, 0});
      case PadButton::A:
        if (Selectable* s = focus_.get(); s && !pressing_) {
          // The point is kept so that the finger lifts where it went down, even if the focus or
          // layout moves meanwhile.
          pressPoint_ = ui.StateOf(s->gameObject()).screenRect.center();
          pressing_ = true;
          InputQueue::Get().Push(platform::PointerEvent{platform::PointerEvent::Type::Down, kPadPointer, pressPoint_});
        }
        return;
      default:
        // Buttons without a menu meaning, such as B and Start, go on to their play keys below.
        break;
    }
  }
  std::string key;
  switch (b) {
    case PadButton::A:
      key = kAttackKey;
      break;
    case PadButton::B:
      key = kJumpKey;
      break;
    case PadButton::RightShoulder:
      key = kShieldKey;
      break;
    case PadButton::LeftShoulder:
      key = kSpeedKey;
      break;
    case PadButton::Start:
      key = kPauseKey;
      break;
    case PadButton::Left:
    case PadButton::Right: {
      // Adding 5 modulo 6 steps back by one without a negative remainder: from 0 to 5, from 3 to
      // 2. With nothing chosen yet, right starts at 0 and left at 5.
      const int step = b == PadButton::Right ? 1 : kFunctionButtons - 1;
      functionNo_ = functionNo_ < 0 ? (b == PadButton::Right ? 0 : kFunctionButtons - 1)
                                    : (functionNo_ + step) % kFunctionButtons;
      key = std::to_string(functionNo_ + 1);  // function button n is key n + 1
      break;
    }
    default:
      return;
  }
  buttonKeys_.emplace_back(button, key);
  Key(key, true);
}

void GamepadInput::Translate(UiSystem& ui) {
  InputQueue& q = InputQueue::Get();
  // A pointer other than the controller's own hides the focus frame until the next controller
  // event.
  for (const auto& p : q.pointers())
    if (p.id != kPadPointer) used_ = false;
  const std::vector<PadEvent> events = q.TakePads();
  // Until a controller says something there is no focus, no held button and no stick to pass on:
  // the menu mode waits for its first event (a frame without a controller costs nothing here).
  if (events.empty() && !heard_) return;
  heard_ = true;

  // Buttons above the sticks' screen take the controller; without sticks it is a menu.
  int stickOrder = -1;
  bool sticks = false;
  for (Joystick* j : ui.Joysticks())
    if (j->isActiveAndEnabled() && ui.StateOf(j->gameObject()).laidOut) {
      sticks = true;
      stickOrder = std::max(stickOrder, CanvasOrderOf(j->gameObject()));
    }
  bool above = false;
  const std::vector<Selectable*> candidates = FocusCandidates(ui);
  for (Selectable* s : candidates)
    if (CanvasOrderOf(s->gameObject()) > stickOrder) above = true;
  // With sticks on order 0, a button on order 10 makes this a menu, while one on order 0 leaves
  // play mode on.
  const bool menu = !candidates.empty() && (!sticks || above);
  if (menu != menuMode_) {
    // Lets go before the switch, so that no key or finger from the old mode stays down in the new
    // one.
    ReleaseAll();
    menuMode_ = menu;
  }
  if (!menuMode_)
    focus_ = Ref<Selectable>();
  else if (Selectable* f = focus_.get(); f && std::find(candidates.begin(), candidates.end(), f) == candidates.end())
    focus_ = Ref<Selectable>();

  // The first touch of the controller shows the focus on the first button (A then presses it).
  if (menuMode_ && !events.empty() && !focus_ && !candidates.empty()) focus_ = candidates.front();
  for (const PadEvent& e : events) {
    used_ = true;
    switch (e.type) {
      case PadEvent::Type::ButtonDown:
      case PadEvent::Type::ButtonUp:
        Button(ui, e.control, e.type == PadEvent::Type::ButtonDown);
        break;
      case PadEvent::Type::Axis:
        // Axis values are only stored here; the last one of the frame is applied after the loop.
        switch (static_cast<PadAxis>(e.control)) {
          case PadAxis::LeftX:
            left_.x = e.value;
            break;
          case PadAxis::LeftY:
            left_.y = -e.value;  // the stick's y grows downwards
            break;
          case PadAxis::RightX:
            right_.x = e.value;
            break;
          case PadAxis::RightY:
            right_.y = -e.value;
            break;
          default:
            break;
        }
        break;
      case PadEvent::Type::Removed:
        ReleaseAll();
        break;
    }
  }
  // Also covers a frame without events whose focus was dropped above, for example when a dialog
  // has closed over another menu.
  if (menuMode_ && used_ && !focus_ && !candidates.empty()) focus_ = candidates.front();
  const Vec2 move = menuMode_ ? Vec2(0.0f) : DeadZone(left_);
  const Vec2 look = menuMode_ ? Vec2(0.0f) : DeadZone(right_);
  // Written even when zero, so a centred stick or a menu stops the movement.
  for (Joystick* j : ui.Joysticks()) {
    if (j->stickName == "move") j->padDirection = move;
    if (j->stickName == "camera") j->padDirection = look;
  }
}

void GamepadInput::Run(Phase phase, float) {
  if (phase != Phase::AfterLateUpdate || !menuMode_ || !used_) return;
  Selectable* f = focus_.get();
  UiSystem* ui = world_.GetSubsystem<UiSystem>();
  if (!f || !ui) return;
  const UiRect r = ui->StateOf(f->gameObject()).screenRect;
  if (r.Empty()) return;
  // A bright frame around the widget in focus, over everything else.
  DrawList& list = ui->drawList_;
  // A screen 1080 pixels high gives a frame 6 pixels thick; 3 is the least.
  const float t = std::max(3.0f, static_cast<float>(platform::Screen::Get().height) / 180.0f);
  const Vec4 color{1.0f, 0.85f, 0.1f, 1.0f};
  const uint32_t first = static_cast<uint32_t>(list.indices.size());
  auto quad = [&](Vec2 a, Vec2 b) {
    const uint32_t v = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({a, {0, 0}, color});
    list.vertices.push_back({{b.x, a.y}, {1, 0}, color});
    list.vertices.push_back({b, {1, 1}, color});
    list.vertices.push_back({{a.x, b.y}, {0, 1}, color});
    // Two triangles sharing the diagonal from a to b, with indices offset by the vertices already
    // in the list.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(v + i);
  };
  const Vec2 lo = r.min - Vec2(t), hi = r.max + Vec2(t);
  quad(lo, {hi.x, lo.y + t});
  quad({lo.x, hi.y - t}, hi);
  // The side bars run between the top and bottom ones, so the corners are not drawn twice.
  quad({lo.x, lo.y + t}, {lo.x + t, hi.y - t});
  quad({hi.x - t, lo.y + t}, {hi.x, hi.y - t});
  // The batch covers just the indices added since first: four quads of six, 24 in all.
  list.batches.push_back(DrawBatch{TextureKind::White, 0, first, static_cast<uint32_t>(list.indices.size()) - first});
}

}  // namespace engine::ui
