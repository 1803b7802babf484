// The placement preview: floats 3 units ahead of the camera rig, snaps build objects to a 2-unit
// grid and quarter turns, turns soldiers away from the hero, and shows in its able or disabled look
// whether it can be placed (enough energy, nothing in the way, not too high).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class GameManager;
class ThirdPersonCamera2;

class PutAjaster : public engine::Behaviour {
 public:
  static constexpr float PUT_LIMIT_Y = 40.0f;

  int putKbn = 0;   // 0 build object, 1 soldier
  int objType = 0;  // 1 block, 2 step
  bool putAble = true;
  bool putFlg = false;
  engine::render::Material ableMaterial{{0.35f, 0.85f, 1.0f, 0.55f}, engine::render::Shading::Unlit};
  engine::render::Material disAbleMaterial{{1.0f, 0.25f, 0.2f, 0.55f}, engine::render::Shading::Unlit};
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> cameraObj;
  engine::Ref<ThirdPersonCamera2> M_ThirdPersonCamera2;
  engine::Ref<engine::GameObject> GameManager;
  bool TouchOtherFlg = false;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  bool GetPutAble() const;
  void UpdatePosition();
  void UpdateRotate();
  void UpdatePutAbleMaterial();
  // The nearest multiple of `multiple`; an exact odd half-way value goes away from zero.
  static int GetMostNearMutiple(float targetNum, int multiple);
  // A yaw in degrees snapped to the quarter turns of a build object.
  static float SnapYaw(float yaw);
  // Where a preview stands for the target point T ahead of the camera.
  static engine::Vec3 PreviewPosition(engine::Vec3 target, int putKbn);
  static void SetMaterial(engine::GameObject& gameObject, const engine::render::Material& setMaterial);
  void Touch(engine::GameObject& other);
  // Whether the preview stands where the last object was just placed; it hides there, so that
  // the new object shows in its own look, until the aim moves on.
  bool OverJustPlaced() const { return overJustPlaced_; }

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  ::GameManager* Run() const;
  void UpdateOverJustPlaced();
  bool overJustPlaced_ = false;
};
