/*
 * Drives the platform's review as a coroutine on one persistent object: Start finds or makes that
 * object, and Flow waits on flags set by the platform's callbacks. running_ is set before the
 * coroutine starts and cleared at its end, granted or not, so a Start in between changes nothing.
 */
#include "game/frontend/InAppReviewFlow.h"

#include <atomic>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/InAppReview.h"

void InAppReviewFlow::Start(engine::World& world) {
  InAppReviewFlow* flow = world.FindObjectOfType<InAppReviewFlow>(true);
  if (!flow) {
    engine::GameObject* o = world.CreateGameObject(kObjectName);
    world.DontDestroyOnLoad(o);
    flow = o->AddComponent<InAppReviewFlow>();
  }
  if (flow->running_) return;
  flow->running_ = true;
  ++flow->started_;
  flow->StartCoroutine(flow->Flow());
}

// The frame keeps no locals: what the answers say lives in the behaviour.
engine::Routine InAppReviewFlow::Flow() {
  // Each run gets its own Answers, shared with its callbacks, so a late call cannot write into a
  // later run's flags.
  answers_ = std::make_shared<Answers>();
  engine::platform::InAppReview::Get().RequestReview([answers = answers_](bool granted) {
    // granted is stored first, because the waiting flow reads it as soon as answered is true.
    answers->granted = granted;
    answers->answered = true;
  });
  co_await engine::WaitUntil{[this] { return answers_->answered.load(); }};
  if (answers_->granted) {
    engine::platform::InAppReview::Get().LaunchReview([answers = answers_] { answers->ended = true; });
    co_await engine::WaitUntil{[this] { return answers_->ended.load(); }};
  } else {
    engine::LogInfo("review: the store gave no review request");
  }
  running_ = false;
}

void InAppReviewFlow::DumpFields(nlohmann::ordered_json& out) const {
  out["running"] = running_;
  out["started"] = started_;
}
