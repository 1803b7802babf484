// The real battle scene in a fresh data folder, with a rewarded-video service whose events the test
// sends from another thread, as real ad services do, and the null audio backend's log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RewardedAd.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"
#include "game/frontend/RewardVideoController.h"
#include "game/player/MyCharaController.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/ScreenSwitch.h"
#include "support/GameDataFolder.h"

namespace runendtest {

// Ads that load at once and do only what the test makes them do.
class ThreadedAds final : public engine::platform::RewardedAdService {
 public:
  struct Ad final : engine::platform::RewardedAd {
    Events events;
    bool loaded = false;
    bool loadable = true;
    int shows = 0;
    void Load() override { loaded = loadable; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      ++shows;
      loaded = false;
    }
  };
  std::shared_ptr<engine::platform::RewardedAd> Create(const std::string&,
                                                       engine::platform::RewardedAd::Events events) override {
    auto ad = std::make_shared<Ad>();
    ad->events = std::move(events);
    ad->loadable = loadable;
    ads.push_back(ad);
    return ad;
  }
  // Delivers an event of ad `index` (the last one by default) from another thread.
  void Send(void (*fire)(Ad&), int index = -1) {
    auto ad = ads[static_cast<size_t>(index < 0 ? static_cast<int>(ads.size()) - 1 : index)];
    std::thread([ad, fire] { fire(*ad); }).join();
  }
  static void Reward(Ad& a) { a.events.earnedReward(); }
  static void Close(Ad& a) { a.events.closed(); }
  static void FailShow(Ad& a) { a.events.failedToShow("test"); }
  // A whole watched video: the reward, then the close.
  void Watch() {
    Send(Reward);
    Send(Close, static_cast<int>(ads.size()) - 1);
  }

  bool loadable = true;
  std::vector<std::shared_ptr<Ad>> ads;
};

class RunEndFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    engine::audio::Init(engine::audio::Backend::Null);
    engine::platform::Analytics::Set(&analytics);
    engine::platform::RewardedAdService::Set(&ads);
    world = std::make_unique<engine::World>();
    world->random().InitState(77);
    world->LoadScene("SampleScene");
    world->Step(kFrame);
    gm = world->FindWithTag("GameManager")->GetComponent<GameManager>();
    videos = world->FindObjectOfType<RewardVideoController>(true);
    alert = world->FindWithTag("AlertUI")->GetComponent<AlertUIController>();
  }
  void TearDown() override {
    world.reset();
    engine::platform::RewardedAdService::Set(nullptr);
    engine::platform::Analytics::Set(nullptr);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  void StepSeconds(float s) { Steps(static_cast<int>(s / kFrame + 0.5f)); }
  template <class T>
  T* Screen(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool Shown(const char* name) { return screens::IsShown(world->FindIncludingInactive(name)); }
  MyCharaController* Hero() { return gm->playerObj->GetComponent<MyCharaController>(); }
  // A run on `level` with its first wave under way.
  void StartRun(int level) {
    gm->NewGameProc(level);
    gm->WaveStartProc();
    Steps(2);
  }
  std::vector<std::string> OneShots() const {
    std::vector<std::string> out;
    for (const auto& r : engine::audio::PlayLog())
      if (r.kind == engine::audio::PlayKind::OneShot) out.push_back(r.clip);
    return out;
  }

  testsupport::GameDataFolder dir_;
  engine::platform::RecordingAnalytics analytics;
  ThreadedAds ads;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  RewardVideoController* videos = nullptr;
  AlertUIController* alert = nullptr;
};

}  // namespace runendtest
