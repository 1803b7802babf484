// Relay placed on animator states: tells every registered listener when the animator enters or
// leaves the state, so characters learn when a strike or a pose began or ended.
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/StateRelay.h"

class EnemyStateContoroller : public engine::StateRelay {
 public:
  using Callback = std::function<void(const engine::AnimatorStateInfo&)>;

  std::vector<Callback> OnStateEnterWithStateListener;
  std::vector<Callback> OnStateExitWithStateListener;

  // Adding the same callback twice calls it twice.
  void SetStateEnterEventWithState(Callback callback) { OnStateEnterWithStateListener.push_back(std::move(callback)); }
  void SetStateExitEventWithState(Callback callback) { OnStateExitWithStateListener.push_back(std::move(callback)); }

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
};
