/*
 * Moves tweens and sequences to an absolute local time, not by a step. A sequence is itself a
 * tween core: it walks its items in start order, hands each child the time since that child's
 * start and fires each callback once. The Sequence methods only build that item list, placing
 * items by the current span, the last start or a given time. Finished cores ignore further time.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace detail {

namespace {
// Frame times are sums of floats: a 0.6 s tween played in 0.02 s frames must end on the 30th
// frame, not one frame late because of rounding.
constexpr double kTolerance = 1e-5;
}  // namespace

void Register(World& world, const std::shared_ptr<TweenCore>& core) {
  core->world = &world;
  world.GetOrAddSubsystem<TweenSystem>().Add(core);
}

void TweenCore::GoTo(double localTime) {
  if (Finished()) return;
  // Tested before Begin and Apply, which would otherwise work on a destroyed object.
  if (TargetGone()) return Kill();
  elapsed = std::min(localTime, TotalSpan());
  const double active = localTime - delay;
  if (active < -kTolerance) return;
  if (!started) {
    started = true;
    Begin();
  }
  const double span = Span();
  // A zero span counts as done as soon as the delay is over, so the division below is not reached
  // with it.
  const bool done = active >= span - kTolerance;
  const float linear = done ? 1.0f : static_cast<float>(std::clamp(active / span, 0.0, 1.0));
  Apply(done ? 1.0f : Evaluate(ease, linear), linear);
  if (onUpdate) {
    // Runs a copy, because the callback may replace onUpdate while it is executing.
    auto f = onUpdate;
    f();
  }
  // onUpdate may have killed the tween, and a killed tween must not complete.
  if (done && !killed) Complete();
}

void TweenCore::Complete() {
  // Set before the callback, so a Kill on the handle from inside onComplete returns without
  // effect.
  completed = true;
  if (onComplete) {
    auto f = onComplete;
    f();
  }
}

void TweenCore::Kill() { killed = true; }

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
  Item item{std::max(0.0, at), std::move(tween), std::move(callback), false};
  // upper_bound places an item behind those with an equal start, which keeps insertion order.
  auto pos = std::upper_bound(items.begin(), items.end(), item.at, [](double t, const Item& i) { return t < i.at; });
  items.insert(pos, std::move(item));
  // Insertions at a given time move this too, so a Join after Insert(2, ...) also starts at 2.
  lastStart = std::max(0.0, at);
}

double SequenceCore::Span() const {
  double end = intervalEnd;
  for (const Item& i : items) end = std::max(end, i.at + (i.tween ? i.tween->TotalSpan() : 0.0));
  return end;
}

void SequenceCore::GoTo(double localTime) {
  if (Finished()) return;
  if (TargetGone()) return Kill();
  elapsed = std::min(localTime, TotalSpan());
  const double local = localTime - delay;
  if (local < -kTolerance) return;
  started = true;
  // By index: a callback may add to the sequence while it runs.
  for (size_t i = 0; i < items.size(); ++i) {
    // Items are sorted by start, so the rest are not due either.
    if (local + kTolerance < items[i].at) break;
    const double at = items[i].at;
    if (items[i].callback) {
      if (items[i].fired) continue;
      items[i].fired = true;
      auto f = items[i].callback;
      f();
    } else if (auto t = items[i].tween; t && !t->Finished()) {
      // A child starting at 1.0 gets 0.3 when the sequence is at 1.3; its own delay counts from
      // there.
      t->GoTo(local - at);
    }
    // A callback just run may have killed this sequence; later items must then stay untouched.
    if (Finished()) return;
  }
  if (onUpdate) {
    auto f = onUpdate;
    f();
  }
  if (!killed && local >= Span() - kTolerance) Complete();
}

void SequenceCore::Kill() {
  killed = true;
  for (Item& i : items)
    if (i.tween) i.tween->Kill();
}

}  // namespace detail

void Sequence::Adopt(const Tween& tween) {
  detail::TweenCore* t = tween.core().get();
  if (!t) throw std::logic_error("an empty tween cannot join a sequence");
  if (t->parent) throw std::logic_error("the tween already belongs to a sequence");
  if (t->elapsed > 0.0 || t->Finished()) throw std::logic_error("a tween that already ran cannot join a sequence");
  t->parent = seq();
}

Sequence& Sequence::Append(const Tween& tween) {
  if (!seq()) return *this;
  Adopt(tween);
  // The span includes child delays: after a 1 s tween with a 0.5 s delay, the next one starts at
  // 1.5.
  seq()->Add(seq()->Span(), tween.core(), {});
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (!seq()) return *this;
  Adopt(tween);
  seq()->Add(seq()->lastStart, tween.core(), {});
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (!seq()) return *this;
  Adopt(tween);
  seq()->Add(atSeconds, tween.core(), {});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!seq()) return *this;
  const double start = seq()->Span();
  // No item is stored for an interval. With a span of 1 and an interval of 2, a following Join
  // starts at 1 and a following Append at 3.
  seq()->lastStart = start;
  seq()->intervalEnd = start + std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!seq()) return *this;
  seq()->Add(seq()->Span(), nullptr, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!seq()) return *this;
  seq()->Add(atSeconds, nullptr, std::move(callback));
  return *this;
}

}  // namespace engine
