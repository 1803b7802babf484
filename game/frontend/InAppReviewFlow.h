// The store's in-app review flow: ask for a review request, wait for the answer, launch the review
// and wait until it ends. It runs on an object that outlives scene loads, because the battle is
// left (its scene loaded anew) in the same moment the flow starts.
#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class InAppReviewFlow : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "InAppReviewFlow";

  // Starts the flow unless one is already under way; makes the flow's object on first use.
  static void Start(engine::World& world);
  bool running() const { return running_; }
  int started() const { return started_; }
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  // What the store's answers, from any thread, tell the flow.
  struct Answers {
    std::atomic<bool> answered{false};
    std::atomic<bool> granted{false};
    std::atomic<bool> ended{false};
  };
  engine::Routine Flow();
  std::shared_ptr<Answers> answers_;
  bool running_ = false;
  int started_ = 0;
};
