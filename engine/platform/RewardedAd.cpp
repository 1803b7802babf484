/*
 * Plays rewarded ads locally, with worker threads standing in for an ad network. An ad's Load()
 * and Show() hand their work to the service's Run(), and the events fire on those workers. The
 * video on screen is a Showing record shared by its worker, which sleeps on it, and by
 * CloseShowing() and the destructor, which wake it early. Where both locks are held, the service's
 * mutex_ is taken before the record's mutex.
 */
#include "engine/platform/RewardedAd.h"

#include <chrono>

namespace engine::platform {

namespace {

RewardedAdService*& Replacement() {
  static RewardedAdService* service = nullptr;
  return service;
}

// Steady time, so setting the device's clock neither shortens nor lengthens a video.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

RewardedAdService& RewardedAdService::Get() {
  RewardedAdService* r = Replacement();
  return r ? *r : LocalRewardedAdService::Local();
}

void RewardedAdService::Set(RewardedAdService* service) { Replacement() = service; }

LocalRewardedAdService& LocalRewardedAdService::Local() {
  static LocalRewardedAdService local;
  return local;
}

// One local ad: its events come from the service's worker threads.
class LocalRewardedAd final : public RewardedAd {
 public:
  LocalRewardedAd(LocalRewardedAdService& service, Events events) : service_(service), events_(std::move(events)) {}

  void Load() override {
    // The captured self keeps the ad alive until the work ends, even if the caller drops its
    // pointer meanwhile.
    service_.Run([this, self = Self()](const std::atomic<bool>& stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(LocalRewardedAdService::kLoadMilliseconds));
      if (stop.load()) return;
      if (service_.failure() == LocalRewardedAdService::Failure::Load) {
        if (events_.failedToLoad) events_.failedToLoad("the local ad service was told to fail loading");
        return;
      }
      // Set before the event, so that a loaded handler may call Show() straight away.
      loaded_ = true;
      if (events_.loaded) events_.loaded();
    });
  }

  bool IsLoaded() const override { return loaded_; }

  void Show() override {
    // A video plays once; the next one is a new ad.
    if (!loaded_.exchange(false)) {
      // Reported from a worker like the other events, so no handler runs inside the caller's
      // Show().
      service_.Run([this, self = Self()](const std::atomic<bool>&) {
        if (events_.failedToShow) events_.failedToShow("the ad is not loaded");
      });
      return;
    }
    // The loaded flag is already taken here, so a show that fails uses up the load too.
    if (service_.failure() == LocalRewardedAdService::Failure::Show) {
      service_.Run([this, self = Self()](const std::atomic<bool>&) {
        if (events_.failedToShow) events_.failedToShow("the local ad service was told to fail showing");
      });
      return;
    }
    auto showing = std::make_shared<LocalRewardedAdService::Showing>();
    showing->endsAt = Now() + LocalRewardedAdService::kVideoSeconds;
    {
      // Published before the worker starts, so the countdown and the close button work as soon as
      // Show() returns. A close that comes before the wait isn't lost, as the wait checks
      // closeRequested first.
      std::lock_guard lock(service_.mutex_);
      service_.showing_ = showing;
    }
    service_.Run([this, self = Self(), showing](const std::atomic<bool>& stop) {
      if (events_.opening) events_.opening();
      bool closedEarly;
      {
        std::unique_lock lock(showing->mutex);
        // Counted from endsAt, not from now: if the opening handler takes 1 s, the wait lasts the
        // remaining 4 s.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(showing->endsAt - Now()));
        // Gives the predicate's value: true for a requested close, false when the time ran out.
        closedEarly = showing->wake.wait_until(lock, until, [&] { return showing->closeRequested; });
      }
      {
        std::lock_guard lock(service_.mutex_);
        // Another ad shown meanwhile may have replaced the record; its video must stay.
        if (service_.showing_ == showing) service_.showing_.reset();
      }
      // The destructor also sets closeRequested, so without this check a shutdown would be
      // delivered as a closed event.
      if (stop.load()) return;
      if (!closedEarly && events_.earnedReward) events_.earnedReward();
      if (events_.closed) events_.closed();
    });
  }

  void SetSelf(const std::shared_ptr<LocalRewardedAd>& self) { self_ = self; }

 private:
  std::shared_ptr<LocalRewardedAd> Self() { return self_.lock(); }

  LocalRewardedAdService& service_;
  Events events_;
  std::atomic<bool> loaded_{false};
  // Weak, because an ad owning itself would never be freed.
  std::weak_ptr<LocalRewardedAd> self_;
};

LocalRewardedAdService::~LocalRewardedAdService() {
  {
    std::lock_guard lock(mutex_);
    // Stop flags go up before the wake, so the woken worker finds its flag set.
    for (auto& w : workers_) w.RequestStop();
    if (showing_) {
      std::lock_guard showLock(showing_->mutex);
      showing_->closeRequested = true;
      showing_->wake.notify_all();
    }
  }
  // Called with mutex_ released, since a video's worker needs it to clear showing_ before it can
  // finish.
  WaitIdle();
}

std::shared_ptr<RewardedAd> LocalRewardedAdService::Create(const std::string&, RewardedAd::Events events) {
  auto ad = std::make_shared<LocalRewardedAd>(*this, std::move(events));
  ad->SetSelf(ad);
  return ad;
}

float LocalRewardedAdService::ShowingSecondsLeft() const {
  std::lock_guard lock(mutex_);
  if (!showing_) return -1.0f;
  // Zero means the time is up but the worker has not yet cleared the record.
  const double left = showing_->endsAt - Now();
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

void LocalRewardedAdService::CloseShowing() {
  std::shared_ptr<Showing> showing;
  {
    std::lock_guard lock(mutex_);
    // The copy keeps the record alive if the worker clears showing_ in between.
    showing = showing_;
  }
  if (!showing) return;
  std::lock_guard lock(showing->mutex);
  showing->closeRequested = true;
  showing->wake.notify_all();
}

LocalRewardedAdService::Worker::Worker(std::function<void(const std::atomic<bool>& stop)> work) {
  // The thread holds the flags themselves and not the Worker, which may move within the vector
  // while it runs.
  thread_ = std::thread([done = done_, stop = stop_, work = std::move(work)] {
    work(*stop);
    done->store(true);
  });
}

LocalRewardedAdService::Worker& LocalRewardedAdService::Worker::operator=(Worker&& other) noexcept {
  if (this != &other) {
    // Assigning over a joinable std::thread would terminate the program.
    Join();
    done_ = std::move(other.done_);
    stop_ = std::move(other.stop_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

void LocalRewardedAdService::Worker::Join() {
  if (!thread_.joinable()) return;
  // A thread cannot join itself, as when an event handler calls WaitIdle().
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

void LocalRewardedAdService::Run(std::function<void(const std::atomic<bool>& stop)> work) {
  std::lock_guard lock(mutex_);
  // Finished workers are joined as new ones start, so the list stays short.
  std::erase_if(workers_, [](const Worker& w) { return w.done(); });
  workers_.emplace_back(std::move(work));
}

void LocalRewardedAdService::WaitIdle() {
  // Repeats because a handler may start new work while the batch, taken out under the lock, is
  // joined without it.
  for (;;) {
    std::vector<Worker> batch;
    {
      std::lock_guard lock(mutex_);
      if (workers_.empty()) return;
      batch.swap(workers_);
    }
    for (auto& w : batch) w.Join();
  }
}

}  // namespace engine::platform
