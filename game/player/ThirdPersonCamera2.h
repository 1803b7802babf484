// The follow camera on the camera rig: orbits and tilts around the hero with the camera stick,
// keeps the hero facing the way it looks, or looks at the egg when not following. Also the
// opening flight towards the hero.
//
// The rig never rolls, and its tilt stops before the rig or the camera that draws (a child of the
// rig, higher and looking further down) points more than about 64° above or below the horizontal.
// Where the field or a solid model stands between the pivot and the drawing camera's place, the
// camera comes in along that line to just in front of it, and goes back out smoothly once the way
// is clear.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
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
  // The camera that draws (a child of the rig; the rig itself when empty), its place on the rig
  // when nothing is in the way and how much further down than the rig it looks (degrees), the
  // radius kept clear around it and how fast it goes back out.
  engine::Ref<engine::GameObject> ViewCamera;
  engine::Vec3 ViewOffset{0.0f};
  float ViewLookDown = 0.0f;
  float ViewRadius = 0.35f;
  float ViewReturnSpeed = 5.0f;

  // The highest |forward y| the tilt reaches: about 64° above or below the horizontal.
  static constexpr float kTiltLimit = 0.9f;

  void Start() override;
  void FixedUpdate() override;
  void SetHoming(bool argFlg) { PlayerHormingFlg = argFlg; }
  void UpdatePlayerObj();
  void UpdatePlayerObj(engine::GameObject* target) { Target = target; }
  void GameStartAction();
  // Names the run controller uses: the target by tag, and following on or off.
  void SetTarget(std::string tag);
  void SetPlayerHormingFlg(bool flg) { SetHoming(flg); }
  // Stops following and keeps the drawing camera where it is put, without turning it to the egg,
  // until following starts again.
  void HoldStill();
  // Turns the rig so that from the pivot over the target it looks at `point`.
  void LookAtPoint(engine::Vec3 point);
  void DumpFields(nlohmann::ordered_json& out) const override;

  // One step of following with the stick at (jx, jy) over `dt` seconds.
  void Follow(float jx, float jy, float dt);

 private:
  engine::Transform& View();
  // The turn about the rig's right axis (degrees, positive looks down) for a tilt of `t` degrees
  // upwards, held within the limit for both the rig and the drawing camera.
  float TiltStep(float t);
  void PlaceView(engine::Vec3 pivot, float dt);
  bool followedLastStep_ = false;
  bool holdStill_ = false;
  float viewReach_ = 0.0f;
};
