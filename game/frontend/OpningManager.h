// The title of the battle scene: on the first load of a launch it starts the outside services,
// sets the frame rate, loads the egg-rank table, brings saved equipment up to this version and
// waits for a touch that has just begun; on later loads it hands over to the main menu at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
namespace engine::platform {
class Analytics;
class RewardedVideo;
}  // namespace engine::platform

class OpningManager : public engine::Behaviour {
 public:
  static constexpr int kTargetFrameRate = 60;

  engine::Ref<engine::GameObject> OpeningUICanvas;  // the title canvas
  engine::Ref<engine::GameObject> OpningObj;        // the title's decoration objects
  engine::Ref<engine::GameObject> MenuUI;           // the main menu with its canvas and controller
  // Tells the player when the save file could not be read; hidden when there is nothing to tell.
  engine::Ref<engine::GameObject> SaveNoticeBox;
  engine::Ref<engine::ui::Text> SaveNoticeTx;
  // Where the title puts the main camera while it is shown.
  engine::Ref<engine::GameObject> TitleCameraPoint;

  // The outside services; the platform's own unless a test sets others.
  engine::platform::RewardedVideo* rewardedVideo = nullptr;
  engine::platform::Analytics* analytics = nullptr;

  void Start() override;
  void Update() override;
  // Holds the camera on the title's view while the title is shown, whatever else turns it.
  void LateUpdate() override;

  // The hand-over: the title goes, the menu comes and fills itself, this object switches off.
  void OpningUITouch();

  // Saved equipment below rank 1 becomes rank 1 when the app's version differs from the one that
  // last ran on the save; the record is saved once then. True when it ran.
  static bool MigrateSaveToVersion(const std::string& appVersion);

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void SetUpServices();
  void ShowSaveNotice();
  void PlaceTitleCamera();
  engine::platform::RewardedVideo& Ads() const;
  engine::platform::Analytics& Events() const;
  bool handedOver_ = false;
};
