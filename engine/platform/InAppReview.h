// The app store's in-app review: ask the store for a review request, then launch the review with
// it. The game talks to the interface; the desktop opens the project's page instead, tests use a
// double. Answers may come from another thread.
#pragma once

#include <functional>
#include <string>

namespace engine::platform {

class InAppReview {
 public:
  virtual ~InAppReview() = default;
  // Asks for a review request; `done` hears whether the store granted one.
  virtual void RequestReview(std::function<void(bool granted)> done) = 0;
  // Launches the review of the granted request; `done` hears when it is over (errors included).
  virtual void LaunchReview(std::function<void()> done) = 0;

  // The service in use: the local one unless Set replaced it.
  static InAppReview& Get();
  // Replaces the service (tests); nullptr goes back to the local one. The caller keeps ownership.
  static void Set(InAppReview* service);
};

// The desktop's review: every request is granted and the launch opens the project's page (a build
// setting) through the URL opener, so a run without a display only logs and remembers it.
class LocalInAppReview final : public InAppReview {
 public:
  static std::string PageUrl();
  void RequestReview(std::function<void(bool granted)> done) override { done(true); }
  void LaunchReview(std::function<void()> done) override;
};

}  // namespace engine::platform
