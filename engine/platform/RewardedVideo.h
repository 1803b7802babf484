// The rewarded video ad service: started once per launch, then asked whether a video is ready.
// The game talks to the interface; the desktop uses the local service and tests a double.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::platform {

class RewardedVideo {
 public:
  // How one ad source (adapter) came out of the start.
  struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
  };
  using InitializeHandler = std::function<void(const std::vector<AdapterStatus>&)>;

  virtual ~RewardedVideo() = default;
  // Starts the service; `done` hears the state of every adapter once the start has finished
  // (a real service may call it from another thread).
  virtual void Initialize(InitializeHandler done) = 0;
  virtual bool IsInitialized() const = 0;
  // A video is ready to be shown.
  virtual bool IsLoaded() const = 0;

  // The service in use: the local one unless Set replaced it.
  static RewardedVideo& Get();
  // Replaces the service (tests); nullptr goes back to the local one. The caller keeps ownership.
  static void Set(RewardedVideo* service);
};

// The desktop's own service: one local adapter, ready as soon as it is started.
class LocalRewardedVideo final : public RewardedVideo {
 public:
  void Initialize(InitializeHandler done) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoaded() const override { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace engine::platform
