/*
 * Runs the title screen and hands over to the menu. Start either goes straight to OpningUITouch,
 * when gameAwakeOnce says the title has already been up, or shows the title and does the setup for
 * this launch. Until handedOver_ is set, Update waits for a touch and LateUpdate pins the camera.
 * OpningUITouch sets that flag, swaps the canvases, lets the menu fill itself and switches this
 * object off.
 */
#include "game/frontend/OpningManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/MenuUIController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "game/ui/battle/ScreenSwitch.h"

engine::platform::RewardedVideo& OpningManager::Ads() const {
  // A service set from outside wins over the platform's. It is a plain pointer that is not freed
  // here, so it must stay valid for as long as it is used.
  return rewardedVideo ? *rewardedVideo : engine::platform::RewardedVideo::Get();
}

engine::platform::Analytics& OpningManager::Events() const {
  return analytics ? *analytics : engine::platform::Analytics::Get();
}

void OpningManager::Start() {
  if (SoundManager* music = SoundManager::Find(world())) music->PlayTitle();
  ShareGameManager* sgm = ShareGameManager::Instance();
  if (!sgm) engine::LogWarning("title: no ShareGameManager; the title will show on every load");
  // Tested before any setup, so a later load in the same launch repeats neither the service start
  // nor the save migration.
  if (sgm && sgm->gameAwakeOnce != 0) {
    OpningUITouch();
    return;
  }
  screens::Show(OpeningUICanvas.get(), true);
  PlaceTitleCamera();
  ShowSaveNotice();
  SetUpServices();
  // Comes before the first hand-over, whose InitSetup asks Const::CO for the egg rank.
  Const::CO::initSetUpEggRankTable();
  MigrateSaveToVersion(engine::platform::AppVersion());
  if (sgm) sgm->gameAwakeOnce = 1;
}

void OpningManager::SetUpServices() {
  Ads().Initialize([](const std::vector<engine::platform::RewardedVideo::AdapterStatus>& adapters) {
    for (const auto& a : adapters)
      engine::LogInfo("rewarded video adapter {}: {} ({})", a.name, a.ready ? "ready" : "not ready", a.description);
  });
  engine::platform::Screen::Get().targetFrameRate = kTargetFrameRate;
  // The callback captures the service pointer and not this object, so an answer may arrive after
  // the title has gone.
  engine::platform::Analytics* events = &Events();
  events->CheckAvailability([events](bool available) {
    if (!available) {
      engine::LogWarning("analytics: the service is not available");
      return;
    }
    using engine::platform::Analytics;
    events->LogEvent(Analytics::kEventSelectContent, {{Analytics::kParameterContentType, "title"}});
  });
}

bool OpningManager::MigrateSaveToVersion(const std::string& appVersion) {
  SaveData& save = SaveData::Instance();
  if (!save.MigrateToVersion(appVersion)) return false;
  save.Save();
  return true;
}

void OpningManager::ShowSaveNotice() {
  const SaveLoadReport& report = SaveData::LoadOutcome();
  if (engine::ui::Text* t = SaveNoticeTx.get()) t->text = report.Message();
  // Set both ways, so a box left active in the scene is hidden when there is nothing to tell.
  if (engine::GameObject* box = SaveNoticeBox.get()) box->SetActive(report.NeedsNotice());
}

void OpningManager::PlaceTitleCamera() {
  engine::GameObject* point = TitleCameraPoint.get();
  engine::GameObject* camera = world().FindWithTag("MainCamera");
  if (!point || !camera) return;
  camera->transform().SetPosition(point->transform().position());
  camera->transform().SetRotation(point->transform().rotation());
}

void OpningManager::Update() {
  if (handedOver_) return;
  // Only a finger that has just come down passes the title; one already moving or lifting does not.
  const engine::ui::Input input(world());
  // Only the first touch is read: a second finger coming down while the first one rests does not
  // pass the title.
  if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::ui::TouchPhase::Began) OpningUITouch();
}

void OpningManager::LateUpdate() {
  // Without this check the title's view would overwrite the camera position that InitSetup has
  // just set for the menu.
  if (!handedOver_) PlaceTitleCamera();
}

void OpningManager::OpningUITouch() {
  handedOver_ = true;
  screens::Show(OpeningUICanvas.get(), false);
  if (engine::GameObject* deco = OpningObj.get()) deco->SetActive(false);
  if (engine::GameObject* menu = MenuUI.get()) {
    screens::Show(menu, true);
    if (auto* controller = menu->GetComponent<MenuUIController>()) controller->InitSetup();
  }
  gameObject().SetActive(false);
}

void OpningManager::DumpFields(nlohmann::ordered_json& out) const {
  out["handedOver"] = handedOver_;
  out["titleShown"] =
      OpeningUICanvas && OpeningUICanvas->GetComponent<engine::ui::Canvas>() && screens::IsShown(OpeningUICanvas.get());
}

ENGINE_METHODS(OpningManager, ENGINE_METHOD(OpningManager, OpningUITouch));
