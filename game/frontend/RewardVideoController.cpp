/*
 * Keeps a rewarded video loaded ahead, plays it with the game paused and reports the outcome to
 * the caller's handler. The ad's callbacks leave only ids in the shared state, and the close of
 * the current ad loads the next one; Update compares those ids with the video being shown and
 * calls the handler from there. Since each ad has its own id, an event of an older ad is not taken
 * for the current one's. Awake has to run first, as it sets the service and unit id that Create
 * uses.
 */
#include "game/frontend/RewardVideoController.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RewardedAd.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundManager.h"
#include "game/ui/battle/AlertUIController.h"

namespace {

// A steady clock, so neither a paused timeScale nor a change of the device's time shifts the
// deadline for a late reward.
double RealNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void ShowBackdrop(engine::GameObject* panel, bool show) {
  if (!panel) return;
  // With an Image only the picture is toggled and the panel object stays active; without one the
  // whole panel is switched.
  if (auto* img = panel->GetComponent<engine::ui::Image>())
    img->SetEnabled(show);
  else
    panel->SetActive(show);
}

}  // namespace

void RewardVideoController::Awake() {
  shared_->closedId = -1;
  shared_->rewardedId = -1;
  shared_->service = service ? service : &engine::platform::RewardedAdService::Get();
  shared_->unitId = TOVRIK_AD_UNIT_REWARD;
  ShowBackdrop(AdBkPanel.get(), false);
  CreateAndLoadRewardedAd();
}

void RewardVideoController::OnDestroy() {
  // A video still on screen when the scene goes takes the pause with it.
  if (IsShowing()) world().time().timeScale = 1.0f;
}

void RewardVideoController::CreateAndLoadRewardedAd() { Create(shared_); }

void RewardVideoController::Create(const std::shared_ptr<Shared>& shared) {
  const int id = shared->nextId++;
  // The handlers hold the shared state, never the controller: they may outlive the scene.
  std::weak_ptr<Shared> weak = shared;
  engine::platform::RewardedAd::Events events;
  events.loaded = [] { engine::LogInfo("rewarded video loaded"); };
  events.failedToLoad = [](const std::string& m) { engine::LogWarning("rewarded video failed to load: {}", m); };
  events.opening = [] { engine::LogInfo("rewarded video opening"); };
  // A video that cannot be shown ends like one closed at once, so the game does not stay paused.
  events.failedToShow = [weak, id](const std::string& m) {
    engine::LogWarning("rewarded video failed to show: {}", m);
    if (auto s = weak.lock()) s->closedId = id;
  };
  events.earnedReward = [weak, id] {
    if (auto s = weak.lock()) s->rewardedId = id;
  };
  events.closed = [weak, id] {
    auto s = weak.lock();
    if (!s) return;
    // A repeated close of the same ad loads no second ad.
    if (s->closedId.exchange(id) == id) return;
    // Only the newest ad's close loads a successor, so a late close of an older ad does not
    // replace one already waiting.
    if (s->currentId == id) Create(s);
  };
  auto ad = shared->service->Create(shared->unitId, std::move(events));
  // The id and the ad are stored before Load, so an event raised during loading already finds both
  // in place.
  shared->currentId = id;
  shared->SetAd(ad);
  ad->Load();
}

bool RewardVideoController::GetPlayAbleAdMovie() const {
  auto ad = shared_->Ad();
  return ad && ad->IsLoaded();
}

bool RewardVideoController::PlayAdMovie() {
  auto ad = shared_->Ad();
  if (!ad || !ad->IsLoaded() || IsShowing()) return false;
  // Id and handler are fixed for this showing: currentId moves on when the close loads the next
  // ad, and another Offer may replace CompleteHandler while the video is up.
  showingId_ = shared_->currentId;
  showingHandler_ = CompleteHandler;
  ad->Show();
  ShowBackdrop(AdBkPanel.get(), true);
  if (SoundManager* music = SoundManager::Find(world())) music->PauseBGM();
  // Lifted again by Finish, or by OnDestroy if the scene goes first.
  world().time().timeScale = 0.0f;
  return true;
}

void RewardVideoController::Finish() {
  ShowBackdrop(AdBkPanel.get(), false);
  if (SoundManager* music = SoundManager::Find(world())) music->UnPauseBGM();
  world().time().timeScale = 1.0f;
}

void RewardVideoController::Update() {
  // A reward reported after its video's close was handled is still paid, once, to whoever asked.
  if (lateId_ >= 0) {
    if (shared_->rewardedId == lateId_ && paidId_ != lateId_) {
      paidId_ = lateId_;
      ++rewardsPaid_;
      // The handler is moved out and lateId_ cleared before the call, so whatever the handler
      // starts finds the late state already free.
      auto handler = std::move(lateHandler_);
      lateId_ = -1;
      if (handler) handler(RESULT_REWARD);
    } else if (RealNow() > lateUntil_) {
      lateId_ = -1;
      lateHandler_ = nullptr;
    }
  }
  if (!IsShowing() || shared_->closedId != showingId_) return;
  const int id = showingId_;
  auto handler = std::move(showingHandler_);
  // Cleared, and the pause lifted, before the handler runs; otherwise a handler that starts
  // another video would be refused, or Finish would undo that video's pause.
  showingId_ = -1;
  Finish();
  if (shared_->rewardedId == id) {
    paidId_ = id;
    ++rewardsPaid_;
    if (handler) handler(RESULT_REWARD);
    return;
  }
  // No reward has been reported yet, so the caller hears RESULT_CLOSE now and its handler is kept
  // for LATE_REWARD_SECONDS. It may therefore be called twice for one video, first with
  // RESULT_CLOSE and then with RESULT_REWARD.
  lateId_ = id;
  lateUntil_ = RealNow() + LATE_REWARD_SECONDS;
  lateHandler_ = handler;
  if (handler) handler(RESULT_CLOSE);
}

// Returns true only when a video has started; the handler is then called later, from Update.
// Otherwise the player gets the not-ready alert and false comes back.
bool RewardVideoController::Offer(engine::World& world, std::function<void(int)> handler) {
  auto* gateway = world.FindObjectOfType<RewardVideoController>(true);
  if (gateway) {
    gateway->CompleteHandler = std::move(handler);
    if (gateway->PlayAdMovie()) return true;
  }
  if (engine::GameObject* alert = world.FindWithTag("AlertUI"))
    if (auto* a = alert->GetComponent<AlertUIController>()) a->SetAlertMes(kNotReadyMes);
  return false;
}

void RewardVideoController::DumpFields(nlohmann::ordered_json& out) const {
  out["loaded"] = GetPlayAbleAdMovie();
  out["showing"] = IsShowing();
  // True only until the next Update handles the close and clears showingId_.
  out["IsCloseAd"] = IsShowing() && shared_->closedId == showingId_;
  out["IsAdReward"] = IsShowing() && shared_->rewardedId == showingId_;
  out["rewardsPaid"] = rewardsPaid_;
}

ENGINE_METHODS(RewardVideoController, ENGINE_METHOD(RewardVideoController, PlayAdMovie),
               ENGINE_METHOD(RewardVideoController, CreateAndLoadRewardedAd));
