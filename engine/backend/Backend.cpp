/*
 * Passes each request to the opener for the chosen kind; only a window is checked beforehand, and
 * the other kinds report nothing against running.
 */
#include "engine/backend/Backend.h"

#include "engine/backend/Backends.h"

namespace engine::backend {

std::string CannotRun(Kind kind) { return kind == Kind::Window ? detail::WindowCannotRun() : std::string(); }

std::unique_ptr<Backend> Open(Kind kind, const Settings& settings, std::string& error) {
  switch (kind) {
    case Kind::Window:
      return detail::OpenWindow(settings, error);
    case Kind::Offscreen:
      return detail::OpenOffscreen(settings, error);
    case Kind::Headless:
      return detail::OpenHeadless(settings, error);
  }
  return nullptr;
}

}  // namespace engine::backend
