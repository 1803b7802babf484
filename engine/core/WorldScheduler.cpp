// The world's scheduler: calls delayed by name, and routines that wait for game time, real time,
// the next frame or another routine.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldEntries.h"

namespace engine {

// Routine waits

namespace {
// The clock comes from the promise's world, which StartRoutine sets before the first resume and
// which an awaited inner routine takes from the one awaiting it.
const Time& ClockOf(const Routine::promise_type& p) {
  if (!p.world) throw std::logic_error("a routine waits before a World started it");
  return p.world->time();
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::GameTime;
  until = ClockOf(*this).scaledTime + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::RealTime;
  until = ClockOf(*this).unscaledTotal + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  // Between frames the counter already names the coming frame: resume in it, not the one after.
  const Time& t = ClockOf(*this);
  // Ready asks for a counter above this one. With the counter at 10, a wait inside the frame
  // stores 10 and ends in frame 11; a wait between frames stores 9 and ends in frame 10.
  frame = t.inFrame ? t.frames : t.frames - 1;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& inner) {
  wait = WaitKind::Child;
  // The awaiting promise takes over the handle, and Advance or DestroyRoutine frees it. An empty
  // routine leaves child null, which Advance treats as finished.
  child = inner.Release();
  if (child) child.promise().world = world;
  return {};
}

namespace {
bool Ready(Routine::promise_type& p, const Time& t) {
  switch (p.wait) {
    case Routine::WaitKind::None:
      return true;
    case Routine::WaitKind::GameTime:
      return t.scaledTime + kTimeEpsilon >= p.until;
    case Routine::WaitKind::RealTime:
      return t.unscaledTotal + kTimeEpsilon >= p.until;
    case Routine::WaitKind::Frame:
      return t.frames > p.frame;
    case Routine::WaitKind::Condition:
      return p.condition();
    case Routine::WaitKind::Child:
      return false;
  }
  return false;
}

void DestroyRoutine(Routine::Handle h) {
  if (!h) return;
  DestroyRoutine(h.promise().child);
  h.destroy();
}

// Resumes `h` (and the routine it waits on) as far as it can go; true when it has finished.
bool Advance(Routine::Handle h, const Time& t) {
  auto& p = h.promise();
  for (;;) {
    if (p.wait == Routine::WaitKind::Child) {
      // An inner routine that throws leaves through this call: the outer one is not resumed, and
      // Resume marks the whole entry dead.
      if (p.child && !Advance(p.child, t)) return false;
      DestroyRoutine(p.child);
      p.child = {};
    } else if (!Ready(p, t)) {
      return false;
    }
    // Cleared before resuming, because the body sets its next wait during the resume.
    p.wait = Routine::WaitKind::None;
    p.condition = nullptr;
    h.resume();
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
    if (h.done()) return true;
    // Only a new inner routine is started in the same call. Any other wait, even of zero seconds,
    // is first tested at the next run.
    if (p.wait != Routine::WaitKind::Child) return false;
  }
}
}  // namespace

// --- Scheduler -------------------------------------------------------------------------------

void World::ScheduleInvoke(Behaviour& owner, std::string_view method, float delay, float repeat) {
  const MethodInfo* info = Methods::Find(owner, method);
  if (!info) throw std::runtime_error(fmt::format("Invoke of unknown method '{}' on {}", method, owner.TypeName()));
  if (!info->params.empty())
    throw std::runtime_error(
        fmt::format("Invoke of '{}' on {}: delayed calls take no arguments", method, owner.TypeName()));
  static long long order = 0;
  invokes_.push_back(std::unique_ptr<InvokeEntry>(
      new InvokeEntry{&owner, info, time_.scaledTime + std::max(0.0f, delay), repeat, order++}));
}

// Only marks the entries, since RunScheduler may be walking pointers to them; it erases them after
// its calls. An empty method name cancels all the owner's calls.
void World::CancelInvokes(const Behaviour& owner, std::string_view method) {
  for (auto& e : invokes_)
    if (e->owner.get() == &owner && (method.empty() || e->method->name == method)) e->cancelled = true;
}

bool World::HasInvoke(const Behaviour& owner, std::string_view method) const {
  for (auto& e : invokes_)
    if (!e->cancelled && e->owner.get() == &owner && e->method->name == method) return true;
  return false;
}

void World::StartRoutine(Behaviour& owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return;
  if (!owner.gameObject().activeInHierarchy()) {
    LogWarning("routine started on inactive object '{}' was not run", owner.gameObject().name);
    DestroyRoutine(handle);
    return;
  }
  handle.promise().world = this;
  routines_.push_back(std::unique_ptr<RoutineEntry>(new RoutineEntry{&owner, handle}));
  RoutineEntry* e = routines_.back().get();
  Resume(*e);
}

// The running mark keeps SweepRoutines from freeing a coroutine frame that is still executing.
void World::Resume(RoutineEntry& e) {
  e.running = true;
  bool done = false;
  try {
    done = Advance(e.handle, time_);
  } catch (...) {
    e.running = false;
    e.dead = true;
    throw;
  }
  e.running = false;
  if (done) e.dead = true;
}

// Frees routines that ended or were stopped; a running one is freed at the next sweep.
void World::SweepRoutines() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](auto& r) {
                                   if (!r->dead || r->running) return false;
                                   DestroyRoutine(r->handle);
                                   return true;
                                 }),
                  routines_.end());
}

// A routine that stops itself runs on to its next wait and is not resumed after it.
void World::StopRoutines(const Behaviour& owner) {
  for (auto& r : routines_)
    if (r->owner.get() == &owner) r->dead = true;
}

void World::RunScheduler() {
  // Delayed calls whose time has come, earliest first.
  std::vector<InvokeEntry*> due;
  // Picked before any call runs, so a call scheduled by one of them waits for the next run even
  // with no delay.
  for (auto& e : invokes_)
    if (!e->cancelled && e->owner.get() && e->due <= time_.scaledTime + kTimeEpsilon) due.push_back(e.get());
  std::sort(due.begin(), due.end(),
            [](auto* a, auto* b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
  for (InvokeEntry* e : due) {
    Behaviour* b = e->owner.get();
    if (e->cancelled || !b) continue;
    // Settled before the call, so the method can cancel its own repeat. Adding to the due time
    // keeps the rhythm: due at 1.0 with repeat 0.5 and run at 1.2, it is next due at 1.5, not 1.7.
    if (e->repeat > 0.0f)
      e->due += e->repeat;
    else
      e->cancelled = true;
    e->method->call(*b, {});
  }
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e->cancelled || !e->owner.get(); }),
      invokes_.end());

  // Routines started during this loop already ran to their first wait in StartRoutine, so they are
  // left for the next run.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    Behaviour* b = e->owner.get();
    if (e->dead) continue;
    // Going inactive ends a routine for good; it does not go on when the object becomes active
    // again.
    if (!b || !b->gameObject().activeInHierarchy()) {
      e->dead = true;
      continue;
    }
    Resume(*e);
  }
  SweepRoutines();
}

void World::DestroyAllRoutines() {
  for (auto& r : routines_) DestroyRoutine(r->handle);
  routines_.clear();
}

}  // namespace engine
