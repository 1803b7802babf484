#include "game/enemies/EnemyStateContoroller.h"

void EnemyStateContoroller::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) {
  // A listener may switch the animator off and so free this relay: walk a copy.
  auto listeners = OnStateEnterWithStateListener;
  for (auto& cb : listeners) cb(info);
  engine::StateRelay::OnStateEnter(animator, info);
}

void EnemyStateContoroller::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info) {
  auto listeners = OnStateExitWithStateListener;
  for (auto& cb : listeners) cb(info);
  engine::StateRelay::OnStateExit(animator, info);
}
