// The one gateway to rewarded videos: keeps one ad loaded, shows it with the game and the music
// paused, and tells the screen that asked how it ended (10 = reward earned, 1 = closed without it),
// always on the main loop. The ad service's events, from any thread, only mark what happened.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::platform {
class RewardedAd;
class RewardedAdService;
}  // namespace engine::platform

class RewardVideoController : public engine::Behaviour {
 public:
  static constexpr int RESULT_REWARD = 10;
  static constexpr int RESULT_CLOSE = 1;
  static constexpr const char* kNotReadyMes = "広告を準備中です。";
  // How long a reward that arrives after its video's close is still paid.
  static constexpr double LATE_REWARD_SECONDS = 10.0;

  // The full-screen backdrop switched on while a video is shown.
  engine::Ref<engine::GameObject> AdBkPanel;
  // The receiver of the outcome, set by the screen that asks for a video.
  std::function<void(int)> CompleteHandler;
  // The ad service; the platform's unless a test sets another before the first frame.
  engine::platform::RewardedAdService* service = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void CreateAndLoadRewardedAd();
  bool GetPlayAbleAdMovie() const;
  // Shows the loaded video; false (and nothing else) when none is loaded.
  bool PlayAdMovie();
  bool IsShowing() const { return showingId_ >= 0; }
  void DumpFields(nlohmann::ordered_json& out) const override;

  // Asks for a video on behalf of a screen: `handler` hears the outcome; when no video can be
  // shown, the alert says so and false is returned.
  static bool Offer(engine::World& world, std::function<void(int)> handler);

 private:
  // What the service's threads and the main loop share: the current ad and, by ad number, the
  // last ad that was closed and the last that earned its reward.
  struct Shared {
    // The ad is swapped by a service thread while the main loop asks it; a mutex guards it (the
    // phone's C++ library has no atomic shared_ptr).
    std::shared_ptr<engine::platform::RewardedAd> Ad() const {
      std::lock_guard lock(adMutex);
      return ad;
    }
    void SetAd(std::shared_ptr<engine::platform::RewardedAd> next) {
      std::lock_guard lock(adMutex);
      ad = std::move(next);
    }
    mutable std::mutex adMutex;
    std::shared_ptr<engine::platform::RewardedAd> ad;
    std::atomic<int> closedId{-1};
    std::atomic<int> rewardedId{-1};
    std::atomic<int> nextId{0};
    std::atomic<int> currentId{-1};
    engine::platform::RewardedAdService* service = nullptr;
    std::string unitId;
  };
  static void Create(const std::shared_ptr<Shared>& shared);
  void Finish();

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  int showingId_ = -1;
  std::function<void(int)> showingHandler_;
  // The last video closed without its reward, still waiting for a late one.
  int lateId_ = -1;
  double lateUntil_ = 0;
  std::function<void(int)> lateHandler_;
  int paidId_ = -1;
  int rewardsPaid_ = 0;
};
