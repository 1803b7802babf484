// Routines: C++20 coroutines that a Behaviour starts and the World resumes after Update.
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds{0.5f};   // game time: stands still at time scale 0
//     co_await engine::NextFrame{};
//     co_await engine::WaitUntil{[&] { return done; }};
//     co_await OtherRoutine();                  // runs the inner routine to its end
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class World;

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, GameTime, RealTime, Frame, Condition, Child };

  struct promise_type {
    World* world = nullptr;  // the World that runs it: its clock times the waits
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    long long frame = 0;
    std::function<bool()> condition;
    Handle child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Condition;
      condition = std::move(w.condition);
      return {};
    }
    std::suspend_always await_transform(Routine&& inner);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
