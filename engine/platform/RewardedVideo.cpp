/*
 * Selects the video service in use and starts the local one, which reports its single adapter
 * before Initialize returns.
 */
#include "engine/platform/RewardedVideo.h"

namespace engine::platform {

namespace {
RewardedVideo*& Replacement() {
  static RewardedVideo* service = nullptr;
  return service;
}
}  // namespace

RewardedVideo& RewardedVideo::Get() {
  static LocalRewardedVideo local;
  RewardedVideo* r = Replacement();
  return r ? *r : local;
}

void RewardedVideo::Set(RewardedVideo* service) { Replacement() = service; }

void LocalRewardedVideo::Initialize(InitializeHandler done) {
  // Set first, so the handler already sees IsInitialized() and IsLoaded() as true.
  initialized_ = true;
  if (done) done({AdapterStatus{"LocalVideo", true, "local videos are always ready"}});
}

}  // namespace engine::platform
