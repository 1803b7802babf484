/*
 * Keeps references to animators and, in the Animate phase only, advances those that are active and
 * enabled, in the order they were added.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimatorSystem::Remove(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& r) {
    Animator* a = r.get();
    return !a || a == &animator;
  });
}

void AnimatorSystem::Run(Phase phase, float dt) {
  if (phase != Phase::Animate) return;
  // A copy: clip events and relays may create or destroy animators.
  const std::vector<Ref<Animator>> list = animators_;
  bool stale = false;
  for (const Ref<Animator>& r : list) {
    Animator* a = r.get();
    if (!a) {
      stale = true;
      continue;
    }
    // Tested just before each call, because callbacks of an animator earlier in the list may have
    // switched this one off.
    if (a->isActiveAndEnabled()) a->Advance(dt);
  }
  if (stale) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.get(); });
}

}  // namespace engine
