// Tweens: values that move from a start to an end over a duration of game time, after an optional
// delay, with an easing curve; Sequences place tweens, intervals and callbacks on one timeline so
// that they run one after another or side by side. The handles returned by the DO... functions
// (engine/tween/Tweens.h) configure a tween in a chain and may be kept to kill it later.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class World;

namespace detail {

// The shared part of every tween; the TweenSystem (or an enclosing sequence) drives it.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Local time, delay included. Starts the tween when the delay is over, applies the value, and
  // completes it (end value exactly, then OnComplete) once the duration is reached.
  virtual void GoTo(double localTime);
  // Length without the delay.
  virtual double Span() const { return duration; }
  double TotalSpan() const { return delay + Span(); }
  virtual void Kill();
  bool TargetGone() const { return (owned && !owner.get()) || (linked && !link.get()); }
  bool LinkedTo(const Tracked& target) const {
    return (owned && ownerIdentity == &target) || (linked && linkIdentity == &target);
  }
  bool Finished() const { return completed || killed; }

  World* world = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  // The tween dies, without completing, with the object whose values it changes (`owner`, set
  // when it is made) and with the one given to SetLink.
  Ref<Tracked> owner;
  const Tracked* ownerIdentity = nullptr;
  bool owned = false;
  Ref<Tracked> link;
  const Tracked* linkIdentity = nullptr;
  bool linked = false;

  double elapsed = 0.0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  TweenCore* parent = nullptr;  // the sequence it belongs to

 protected:
  virtual void Begin() {}
  virtual void Apply(float eased, float linear) {}
  void Complete();
};

class SequenceCore : public TweenCore {
 public:
  struct Item {
    double at = 0.0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  void GoTo(double localTime) override;
  double Span() const override;
  void Kill() override;
  void Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);

  std::vector<Item> items;  // by start time, then insertion order
  double intervalEnd = 0.0;
  double lastStart = 0.0;
};

void Register(World& world, const std::shared_ptr<TweenCore>& core);

}  // namespace detail

template <class Self>
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Seconds of waiting before it starts; start values are taken when the wait is over.
  Self& SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return self();
  }
  Self& OnComplete(std::function<void()> f) {
    if (core_) core_->onComplete = std::move(f);
    return self();
  }
  Self& OnUpdate(std::function<void()> f) {
    if (core_) core_->onUpdate = std::move(f);
    return self();
  }
  // The tween is killed, without completing, as soon as `target` is destroyed (besides the
  // object whose values it changes).
  Self& SetLink(const Tracked& target) {
    if (core_) {
      core_->link = Ref<Tracked>(const_cast<Tracked*>(&target));
      core_->linkIdentity = &target;
      core_->linked = true;
    }
    return self();
  }
  // Runs on real time, for screens that play while the game's time scale is 0.
  Self& SetUnscaled(bool value = true) {
    if (core_) core_->unscaled = value;
    return self();
  }

  // Stops it; with `complete` it first jumps to its end (end values and OnComplete).
  void Kill(bool complete = false) {
    if (!core_ || core_->Finished()) return;
    if (complete) core_->GoTo(std::numeric_limits<double>::infinity());
    core_->Kill();
  }
  bool IsActive() const { return core_ && !core_->Finished(); }
  bool IsComplete() const { return core_ && core_->completed; }
  float Duration(bool includeDelay = true) const {
    return core_ ? static_cast<float>(includeDelay ? core_->TotalSpan() : core_->Span()) : 0.0f;
  }
  float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }

  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  std::shared_ptr<detail::TweenCore> core_;
};

class Tween : public TweenHandle<Tween> {
 public:
  using TweenHandle::TweenHandle;
  // The default is OutQuad.
  Tween& SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
  }
};

class Sequence : public TweenHandle<Sequence> {
 public:
  using TweenHandle::TweenHandle;
  // A tween put in a sequence is driven by it from then on. Adding one that already runs on
  // its own for a while, or belongs to another sequence, throws std::logic_error.
  Sequence& Append(const Tween& tween);                   // after everything so far
  Sequence& Join(const Tween& tween);                     // with the last tween, interval or callback
  Sequence& Insert(float atSeconds, const Tween& tween);  // at a given time
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  detail::SequenceCore* seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }
  void Adopt(const Tween& tween);
};

}  // namespace engine
