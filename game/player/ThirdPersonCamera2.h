// The follow camera on the camera rig: orbits and tilts around the hero with the camera stick,
// keeps the hero facing the way it looks, or looks at the egg when not following. Also the
// opening flight towards the hero.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Joystick;
}

class ThirdPersonCamera2 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Target;
  float DistanceToPlayerM = 0.5f;
  float SlideDistanceM = 0.5f;
  float HeightM = 1.6f;
  float RotationSensitivity = 120.0f;
  bool PlayerHormingFlg = false;
  engine::Ref<engine::GameObject> Life;
  bool CameraHomingFlg = true;
  bool MovingCameraFlg = false;
  engine::Ref<engine::ui::Joystick> CameraJoystick;

  void Start() override;
  void FixedUpdate() override;
  void SetHoming(bool argFlg) { PlayerHormingFlg = argFlg; }
  void UpdatePlayerObj();
  void UpdatePlayerObj(engine::GameObject* target) { Target = target; }
  void GameStartAction();
  // Names the run controller uses: the target by tag, and following on or off.
  void SetTarget(std::string tag);
  void SetPlayerHormingFlg(bool flg) { SetHoming(flg); }
  void DumpFields(nlohmann::ordered_json& out) const override;

  // One step of following with the stick at (jx, jy) over `dt` seconds.
  void Follow(float jx, float jy, float dt);
};
