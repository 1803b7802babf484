// Something that happens, told to whoever listens: each handler is tied to the object that listens,
// and a handler whose object is gone is dropped, so nobody is told after its end.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // Calls `handler` on every Emit while `listener` exists.
  void Connect(Tracked& listener, Handler handler) { slots_.push_back({Ref<Tracked>(&listener), std::move(handler)}); }

  // Tells every listener that still exists, in the order they connected. A handler may connect
  // others (they hear the next Emit) or destroy objects (theirs are skipped from now on).
  void Emit(Args... args) {
    std::erase_if(slots_, [](const Slot& s) { return !s.listener; });
    const size_t count = slots_.size();
    for (size_t i = 0; i < count && i < slots_.size(); ++i) {
      if (!slots_[i].listener) continue;
      Handler handler = slots_[i].handler;  // a copy: the handler may connect and grow the list
      handler(args...);
    }
  }

  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& s : slots_) n += s.listener ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    Ref<Tracked> listener;
    Handler handler;
  };
  std::vector<Slot> slots_;
};

}  // namespace engine
