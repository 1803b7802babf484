// Rewarded video ads: one ad is created for an ad unit, loaded, then shown once. Its six events
// (loaded, failed to load, opening, failed to show, earned reward, closed) may arrive on any thread,
// as real ad services deliver them. The desktop's local service shows a full-screen "video" that
// counts down for five seconds of real time and may be closed early.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::platform {

class RewardedAd {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> earnedReward;
    std::function<void()> closed;
  };
  virtual ~RewardedAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class RewardedAdService {
 public:
  virtual ~RewardedAdService() = default;
  // A new ad of `unitId`, not loaded yet; `events` must stay callable from any thread.
  virtual std::shared_ptr<RewardedAd> Create(const std::string& unitId, RewardedAd::Events events) = 0;

  // The service in use: the local one unless Set replaced it.
  static RewardedAdService& Get();
  // Replaces the service (tests); nullptr goes back to the local one. The caller keeps ownership.
  static void Set(RewardedAdService* service);
};

// The desktop's own service. Loading takes a moment on a worker thread; a shown video runs for
// kVideoSeconds of real time, then earns its reward and closes, unless CloseShowing ends it first.
class LocalRewardedAdService final : public RewardedAdService {
 public:
  enum class Failure { None, Load, Show };
  static constexpr float kVideoSeconds = 5.0f;
  static constexpr int kLoadMilliseconds = 50;

  ~LocalRewardedAdService() override;
  std::shared_ptr<RewardedAd> Create(const std::string& unitId, RewardedAd::Events events) override;

  // Makes every later load or show fail, so that those paths can be tried on the desktop.
  void SetFailure(Failure failure) { failure_ = failure; }
  Failure failure() const { return failure_; }
  // Seconds left of the video on screen, or a negative number when none is shown.
  float ShowingSecondsLeft() const;
  // The video's close button: ends the video on screen at once, without the reward.
  void CloseShowing();
  // Waits until every worker has delivered its events (tests).
  void WaitIdle();

  // The one local service of the process.
  static LocalRewardedAdService& Local();

 private:
  friend class LocalRewardedAd;
  struct Showing {
    std::mutex mutex;
    std::condition_variable wake;
    bool closeRequested = false;
    double endsAt = 0;  // steady-clock seconds
  };
  // A thread of the service with the flag that asks it to stop; joined when dropped.
  class Worker {
   public:
    explicit Worker(std::function<void(const std::atomic<bool>& stop)> work);
    Worker(Worker&& other) noexcept = default;
    Worker& operator=(Worker&& other) noexcept;
    ~Worker() { Join(); }
    bool done() const { return done_ && done_->load(); }
    void RequestStop() {
      if (stop_) stop_->store(true);
    }
    // Waits for the thread; a worker dropped by its own thread lets it run out instead.
    void Join();

   private:
    std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::thread thread_;
  };
  void Run(std::function<void(const std::atomic<bool>& stop)> work);

  std::atomic<Failure> failure_{Failure::None};
  mutable std::mutex mutex_;
  std::shared_ptr<Showing> showing_;
  std::vector<Worker> workers_;
};

}  // namespace engine::platform
