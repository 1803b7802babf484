// Script commands that play the UI the way a player does: tap, press/release, stick, key.
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "engine/automation/Commands.h"
#include "engine/automation/ScriptRunner.h"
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

using automation::CommandContext;
using automation::CommandStatus;
using automation::ScriptError;
using platform::InputQueue;
using platform::PointerEvent;

struct HeldPointer {
  long long id;
  Vec2 point;
};

// Script fingers have ids of their own, far from real ones and from the mouse.
long long NextScriptPointer() {
  static long long next = -1000;
  return --next;
}

std::map<std::string, HeldPointer>& Pressed() {
  static std::map<std::string, HeldPointer> m;
  return m;
}

GameObject* ParentOf(const GameObject& o) {
  Transform* p = o.transform().parent();
  return p ? &p->gameObject() : nullptr;
}

}  // namespace

namespace {

// Where a finger would have to go to press `o`; throws saying why that cannot be done.
Vec2 TouchPointOfObject(World& world, GameObject* o) {
  const std::string path = o->Path();
  for (GameObject* a = o; a; a = ParentOf(*a))
    if (!a->activeSelf())
      throw ScriptError(a == o ? fmt::format("'{}' is not visible: it is inactive", path)
                               : fmt::format("'{}' is not visible: '{}' above it is inactive", path, a->Path()));
  bool underCanvas = false;
  for (GameObject* a = o; a; a = ParentOf(*a))
    if (auto* c = a->GetComponent<Canvas>()) {
      underCanvas = true;
      if (!c->enabled())
        throw ScriptError(fmt::format("'{}' is not visible: canvas '{}' is switched off", path, a->Path()));
    }
  if (!underCanvas) throw ScriptError(fmt::format("'{}' is not visible: it is not on a canvas", path));
  UiSystem& ui = world.GetOrAddSubsystem<UiSystem>();
  ui.Layout();
  const UiSystem::ObjectState st = ui.StateOf(*o);
  if (!st.laidOut) throw ScriptError(fmt::format("'{}' is not visible", path));
  if (st.alpha <= 0.0f) throw ScriptError(fmt::format("'{}' is not visible: its fade group's alpha is 0", path));
  if (st.screenRect.Empty()) throw ScriptError(fmt::format("'{}' is not visible: it has no size", path));
  const Vec2 centre = st.screenRect.center();
  const auto& screen = platform::Screen::Get();
  if (centre.x < 0 || centre.y < 0 || centre.x >= screen.width || centre.y >= screen.height)
    throw ScriptError(
        fmt::format("'{}' is not visible: its centre ({:.0f}, {:.0f}) is off the screen", path, centre.x, centre.y));
  if (!st.clip.Contains(centre))
    throw ScriptError(fmt::format("'{}' is not visible: it is scrolled out of its list's view", path));
  Selectable* sel = nullptr;
  for (GameObject* a = o; a && !sel; a = ParentOf(*a))
    for (Selectable* s : a->GetComponents<Selectable>())
      if (s->enabled()) sel = s;
  if (!sel) throw ScriptError(fmt::format("'{}' is not interactable: it has no button or toggle", path));
  if (!sel->interactable()) throw ScriptError(fmt::format("'{}' is not interactable: its button is disabled", path));
  const UiSystem::ObjectState selState = ui.StateOf(sel->gameObject());
  if (!selState.interactable)
    throw ScriptError(fmt::format("'{}' is not interactable: its fade group is not interactable", path));
  if (!selState.blocksRaycasts)
    throw ScriptError(fmt::format("'{}' is not interactable: its fade group lets touches through", path));
  const UiSystem::Hit hit = ui.HitTest(centre);
  if (hit.selectable != sel) {
    if (hit.target) throw ScriptError(fmt::format("'{}' is covered by another widget: '{}'", path, hit.target->Path()));
    throw ScriptError(fmt::format("'{}' is not interactable: nothing on it takes touches", path));
  }
  return centre;
}

}  // namespace

// Where a finger would have to go to press `name`. When several objects bear the name (two dialogs'
// "CloseBtn"), the first one a finger can press is meant; throws saying why none can be.
Vec2 TouchPointOf(World& world, const std::string& name) {
  GameObject* o = automation::ResolveTarget(world, name);
  if (!o) throw ScriptError(fmt::format("'{}' is missing: no object has that name, tag or path", name));
  if (name.find('/') != std::string::npos || o->name != name) return TouchPointOfObject(world, o);
  try {
    return TouchPointOfObject(world, o);
  } catch (const ScriptError&) {
    for (GameObject* other : world.AllObjects()) {
      if (other == o || other->name != name) continue;
      try {
        return TouchPointOfObject(world, other);
      } catch (const ScriptError&) {
      }
    }
    throw;
  }
}

namespace {

// Commands end one call after their last event, so that a frame has taken it in before the next
// command (or the end of the script) comes.

// `tap PATH`: finger down on the object's centre this frame, up the next.
CommandStatus Tap(CommandContext& c) {
  if (c.args.size() != 1) throw ScriptError("usage: tap PATH");
  if (c.calls == 0) {
    const HeldPointer p{NextScriptPointer(), TouchPointOf(c.world, c.args[0])};
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, p.id, p.point});
    c.state = p;
    return CommandStatus::Running;
  }
  if (c.calls == 1) {
    const auto p = std::any_cast<HeldPointer>(c.state);
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, p.id, p.point});
    return CommandStatus::Running;
  }
  return CommandStatus::Done;
}

// `press NAME` ... `release NAME`: a finger held on a button in between.
CommandStatus Press(CommandContext& c) {
  if (c.args.size() != 1) throw ScriptError("usage: press NAME");
  if (c.calls > 0) return CommandStatus::Done;
  if (Pressed().count(c.args[0])) throw ScriptError(fmt::format("'{}' is already pressed", c.args[0]));
  const HeldPointer p{NextScriptPointer(), TouchPointOf(c.world, c.args[0])};
  Pressed()[c.args[0]] = p;
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, p.id, p.point});
  return CommandStatus::Running;
}

CommandStatus Release(CommandContext& c) {
  if (c.args.size() != 1) throw ScriptError("usage: release NAME");
  if (c.calls > 0) return CommandStatus::Done;
  auto it = Pressed().find(c.args[0]);
  if (it == Pressed().end()) throw ScriptError(fmt::format("'{}' is not pressed (press it first)", c.args[0]));
  InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, it->second.id, it->second.point});
  Pressed().erase(it);
  return CommandStatus::Running;
}

// `stick move|camera X Y SECONDS`: holds a stick's direction for that long of unscaled time.
CommandStatus Stick(CommandContext& c) {
  constexpr const char* kUsage = "stick move|camera X Y SECONDS";
  if (c.args.size() != 4) throw ScriptError(std::string("usage: ") + kUsage);
  // Any length will do (the stick holds it to the unit circle), once it fits a float.
  auto axis = [&](const std::string& word, const char* what) {
    constexpr double kMost = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(automation::ParseNumber(word, what), -kMost, kMost));
  };
  const Vec2 dir(axis(c.args[1], "X"), axis(c.args[2], "Y"));
  const double seconds = automation::ParseNumber(c.args[3], "SECONDS", 0);
  UiSystem& ui = c.world.GetOrAddSubsystem<UiSystem>();
  Joystick* j = ui.FindJoystick(c.args[0]);
  if (!j) {
    std::string names;
    for (Joystick* k : ui.Joysticks()) names += (names.empty() ? "" : ", ") + k->stickName;
    throw ScriptError(
        fmt::format("no stick named '{}' is on screen (sticks: {})", c.args[0], names.empty() ? "none" : names));
  }
  const double elapsed = c.world.time().unscaledTime() - c.startUnscaledTime;
  if (c.calls > 0 && elapsed + 1e-6 >= seconds) {
    j->ClearOverride();
    return CommandStatus::Done;
  }
  j->SetOverride(dir);
  return CommandStatus::Running;
}

// `key KEY [SECONDS]`: key down, held for SECONDS of unscaled time (one frame without), up.
CommandStatus Key(CommandContext& c) {
  constexpr const char* kUsage = "key KEY [SECONDS]";
  if (c.args.empty() || c.args.size() > 2) throw ScriptError(std::string("usage: ") + kUsage);
  const std::string key = platform::KeyName(c.args[0]);
  if (key.empty())
    throw ScriptError(fmt::format("unknown key '{}' (keys are named as on the keyboard: w, space, escape, left, 1...)",
                                  automation::Excerpt(c.args[0], 40)));
  const double seconds = c.args.size() == 2 ? automation::ParseNumber(c.args[1], "SECONDS", 0) : 0.0;
  if (c.calls == 0) {
    InputQueue::Get().Push(platform::KeyEvent{true, key});
    c.state = false;  // not yet released
    return CommandStatus::Running;
  }
  if (std::any_cast<bool>(c.state)) return CommandStatus::Done;
  const double elapsed = c.world.time().unscaledTime() - c.startUnscaledTime;
  if (elapsed + 1e-6 < seconds) return CommandStatus::Running;
  InputQueue::Get().Push(platform::KeyEvent{false, key});
  c.state = true;
  return CommandStatus::Running;
}

}  // namespace

ENGINE_SCRIPT_COMMAND("tap", Tap);
ENGINE_SCRIPT_COMMAND("press", Press);
ENGINE_SCRIPT_COMMAND("release", Release);
ENGINE_SCRIPT_COMMAND("stick", Stick);
ENGINE_SCRIPT_COMMAND("key", Key);

}  // namespace engine::ui
