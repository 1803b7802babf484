/*
 * Holds the tweens of a world and moves them forward in the Tween phase. Run steps those that have
 * no parent, then drops finished and parented entries. Kill and ActiveCount apply the same test,
 * so entries awaiting removal are not counted.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"

namespace engine {

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::Run(Phase phase, float dt) {
  if (phase != Phase::Tween) return;
  const float realDt = world_.time().unscaledDeltaTime();
  // Tweens made by callbacks during this pass start with the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
    // The shared copy and the index survive a callback that adds a tween and makes tweens_
    // reallocate.
    const std::shared_ptr<detail::TweenCore> t = tweens_[i];
    if (t->parent || t->Finished()) continue;
    if (t->TargetGone()) {
      t->Kill();
      continue;
    }
    const double step = t->unscaled ? realDt : dt;
    if (step > 0.0) t->GoTo(t->elapsed + step);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->parent || t->Finished(); });
}

int TweenSystem::Kill(const Tracked& target, bool complete) {
  int killed = 0;
  // Works on a copy, so tweens_ may change while GoTo or Kill runs.
  const auto list = tweens_;
  for (const auto& t : list) {
    if (t->parent || t->Finished() || !t->LinkedTo(target)) continue;
    if (complete) t->GoTo(std::numeric_limits<double>::infinity());
    t->Kill();
    ++killed;
  }
  return killed;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->parent && !t->Finished(); }));
}

}  // namespace engine
