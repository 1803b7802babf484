/*
 * Drains SDL's event queue and turns it into engine input: pointer and key events go to the shared
 * InputQueue, wheel notches to the UI's own queue, and quit, lifecycle and size changes back to
 * the caller in Pumped. Events other than a quit are offered to the gamepad code first, and what
 * it leaves is translated only when live. The Screen is resized after the drain, so finger
 * positions are scaled by the size it had before.
 */
#include "engine/backend/SdlEvents.h"

#include <SDL.h>

#include <cctype>
#include <string>

#include "engine/platform/Gamepad.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ScrollWheel.h"

namespace engine::backend::detail {
namespace {

using platform::PointerEvent;

std::string LowerKeyName(SDL_Keycode key) {
  // The cast to unsigned char matters: key names are UTF-8, and tolower is undefined for negative
  // values. "Left Shift" becomes "left shift".
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The left mouse button is a touch (-1); the right one drags the camera (-2).
void MouseButton(const SDL_MouseButtonEvent& b, platform::InputQueue& q) {
  // SDL's mouse copies of touches are dropped, or one touch would press twice, here and in Finger.
  if (b.which == SDL_TOUCH_MOUSEID) return;
  if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return;
  q.Push(PointerEvent{b.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                      b.button == SDL_BUTTON_LEFT ? -1 : -2,
                      {static_cast<float>(b.x), static_cast<float>(b.y)}});
}

void MouseMotion(const SDL_MouseMotionEvent& m, platform::InputQueue& q) {
  if (m.which == SDL_TOUCH_MOUSEID) return;
  const Vec2 at{static_cast<float>(m.x), static_cast<float>(m.y)};
  // With both buttons held one motion pushes two moves, one per pointer id; with none held it
  // pushes nothing.
  if (m.state & SDL_BUTTON_LMASK) q.Push(PointerEvent{PointerEvent::Type::Move, -1, at});
  if (m.state & SDL_BUTTON_RMASK) q.Push(PointerEvent{PointerEvent::Type::Move, -2, at});
}

void MouseWheel(const SDL_MouseWheelEvent& w) {
  if (w.which == SDL_TOUCH_MOUSEID) return;
  // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 notches.
  const float notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.preciseY : w.preciseY;
  ui::QueueWheel({static_cast<float>(w.mouseX), static_cast<float>(w.mouseY)}, notches);
}

void Finger(const SDL_TouchFingerEvent& f, platform::InputQueue& q) {
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  const auto& s = platform::Screen::Get();
  using T = PointerEvent::Type;
  // SDL gives finger positions as fractions of the window: 0.5 on a Screen 1920 wide is 960.
  q.Push(PointerEvent{f.type == SDL_FINGERDOWN ? T::Down
                      : f.type == SDL_FINGERUP ? T::Up
                                               : T::Move,
                      static_cast<int64_t>(f.fingerId),
                      {f.x * s.width, f.y * s.height}});
}

}  // namespace

Pumped PumpSdlEvents(SDL_Window* window, bool live) {
  Pumped out;
  auto& q = platform::InputQueue::Get();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      // A quit counts even when not live, leaves later events in the queue and skips the size
      // check.
      out.quit = true;
      return out;
    }
    // A replay's script may plug a virtual controller in: it connects, but its events come from
    // the recording.
    if (platform::HandleGamepadEvent(e) || !live) continue;
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        MouseButton(e.button, q);
        break;
      case SDL_MOUSEMOTION:
        MouseMotion(e.motion, q);
        break;
      case SDL_MOUSEWHEEL:
        MouseWheel(e.wheel);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        Finger(e.tfinger, q);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeats are dropped, so a held key gives one down and one up.
        if (!e.key.repeat) q.Push(platform::KeyEvent{e.type == SDL_KEYDOWN, LowerKeyName(e.key.keysym.sym)});
        break;
      // SDL_APP_WILLENTERBACKGROUND went to the background handler as SDL sent it.
      case SDL_APP_DIDENTERFOREGROUND:
        out.lifecycle.push_back(false);
        break;
      case SDL_WINDOWEVENT:
        // True means going to the background; a minimise and restore in one drain are both kept,
        // in order.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.lifecycle.push_back(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.lifecycle.push_back(false);
        break;
      default:
        break;
    }
  }
  if (window && live) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    auto& s = platform::Screen::Get();
    // Resize is reported only on a real change; otherwise out.resize stays unset.
    if (w != s.width || h != s.height) {
      s.Resize(w, h);
      out.resize = std::make_pair(w, h);
    }
  }
  return out;
}

}  // namespace engine::backend::detail
