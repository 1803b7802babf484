/*
 * Keeps a placement preview ahead of the camera rig and works out whether it could be placed
 * there. FixedUpdate clears TouchOtherFlg and moves the preview, the trigger callbacks set the
 * flag again while something is in the way, and LateUpdate reads it to choose the material and the
 * hiding. Once putFlg is set, these updates no longer move the object or change its look.
 */
#include "game/defences/PutAjaster.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjReach.h"
#include "game/player/ThirdPersonCamera2.h"

using engine::Vec3;

void PutAjaster::Start() {
  TouchOtherFlg = false;
  putAble = true;
  putFlg = false;
  playerObj = world().FindWithTag("Player");
  cameraObj = world().FindWithTag("MainCameraRig");
  M_ThirdPersonCamera2 = cameraObj ? cameraObj->GetComponent<ThirdPersonCamera2>() : nullptr;
  GameManager = world().FindWithTag("GameManager");
  putAble = GetPutAble();
  SetMaterial(gameObject(), putAble ? ableMaterial : disAbleMaterial);
  UpdatePosition();
  UpdateRotate();
  // The member GameManager hides the class of that name in here, so the type needs the leading
  // "::".
  const ::GameManager* gm = Run();
  overJustPlaced_ = gm && gm->lastPutValid && glm::distance(transform().position(), gm->lastPutPos) < 0.5f;
  UpdateOverJustPlaced();
}

void PutAjaster::UpdateOverJustPlaced() {
  // This only ever drops the flag, which Start alone can set: after moving 0.5 units or more away,
  // a preview aimed back at the same spot stays visible.
  if (overJustPlaced_) {
    const ::GameManager* gm = Run();
    if (!gm || glm::distance(transform().position(), gm->lastPutPos) >= 0.5f) overJustPlaced_ = false;
  }
  // Hidden only while it could not be placed there anyway: a spot freed again shows it at once.
  const bool hide = overJustPlaced_ && !putAble;
  for (auto* r : gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true))
    if (r->enabled() == hide) r->SetEnabled(!hide);
}

::GameManager* PutAjaster::Run() const {
  engine::GameObject* o = GameManager.get();
  return o ? o->GetComponent<::GameManager>() : nullptr;
}

void PutAjaster::FixedUpdate() {
  if (putFlg) return;
  TouchOtherFlg = false;
  if (const ThirdPersonCamera2* cam = M_ThirdPersonCamera2.get(); cam && cam->MovingCameraFlg) UpdateRotate();
  UpdatePosition();
}

void PutAjaster::OnTriggerEnter(engine::Collider& other) { Touch(other.gameObject()); }
void PutAjaster::OnTriggerStay(engine::Collider& other) { Touch(other.gameObject()); }

void PutAjaster::Touch(engine::GameObject& other) {
  // A build object's reach shell is not the object: neighbours may stand side by side.
  if (other.GetComponent<BuildObjReach>()) return;
  if (!other.CompareTag("Field") && !other.CompareTag("Player")) TouchOtherFlg = true;
}

void PutAjaster::LateUpdate() {
  UpdatePutAbleMaterial();
  if (!putFlg) UpdateOverJustPlaced();
}

bool PutAjaster::GetPutAble() const {
  const ::GameManager* gm = Run();
  // Without a run controller nothing can be placed; a height of exactly PUT_LIMIT_Y still passes.
  return gm && gm->GetAbleBuild() && !TouchOtherFlg && transform().position().y <= PUT_LIMIT_Y;
}

void PutAjaster::UpdatePutAbleMaterial() {
  const bool able = GetPutAble();
  // Materials are written only when the answer changes, and not after placing, so a placed
  // object's own look is not overwritten.
  if (putFlg || able == putAble) return;
  putAble = able;
  SetMaterial(gameObject(), able ? ableMaterial : disAbleMaterial);
}

// Shifts by half a multiple away from zero, then cuts the remainder, which takes the sign of the
// number. With multiple 2, 2.7 gives 2 + 1 = 3 and so 2, while 3.0 gives 4 and -3.0 gives -4. The
// multiple must not be zero.
int PutAjaster::GetMostNearMutiple(float targetNum, int multiple) {
  const int a = targetNum > 0 ? static_cast<int>(std::floor(targetNum)) + multiple / 2
                              : static_cast<int>(std::ceil(targetNum)) - multiple / 2;
  return a - a % multiple;
}

// Points below ground count as height 0. Build objects drop to the even level below, so a height
// of 3.9 gives 2; soldiers stand 1 lower than the point but not under 0.
Vec3 PutAjaster::PreviewPosition(Vec3 t, int kbn) {
  const float h = t.y > 0 ? t.y : 0.0f;
  if (kbn == 0)
    return {static_cast<float>(GetMostNearMutiple(t.x, 2)), 2.0f * std::floor(h / 2.0f),
            static_cast<float>(GetMostNearMutiple(t.z, 2))};
  return {t.x, std::max(h - 1.0f, 0.0f), t.z};
}

void PutAjaster::UpdatePosition() {
  engine::GameObject* rig = cameraObj.get();
  if (!rig) return;
  const Vec3 t = rig->transform().position() + 3.0f * rig->transform().forward();
  transform().SetPosition(PreviewPosition(t, putKbn));
}

// Expects 0 to 360 degrees, since a negative yaw would fall into the first case; the upper bounds
// are inclusive, so 45 gives 0 and 46 gives 90.
float PutAjaster::SnapYaw(float yaw) {
  if (yaw <= 45.0f) return 0.0f;
  if (yaw <= 135.0f) return 90.0f;
  if (yaw <= 225.0f) return 180.0f;
  if (yaw <= 315.0f) return 270.0f;
  return 0.0f;
}

void PutAjaster::UpdateRotate() {
  const Vec3 pos = transform().position();
  if (putKbn != 0) {
    engine::GameObject* hero = playerObj.get();
    if (!hero) return;
    Vec3 d = pos - hero->transform().position();
    d.y = 0;
    // Directly above or below the hero there is no direction to face, so the last rotation stays.
    if (glm::length(d) > 1e-4f) transform().SetRotation(engine::LookRotation(d));
    return;
  }
  engine::GameObject* rig = cameraObj.get();
  if (!rig) return;
  Vec3 d = pos - rig->transform().position();
  d.y = 0;
  if (glm::length(d) < 1e-4f) return;
  // With x before z the angle is measured from +z: an offset along +x gives 90, and one along -x
  // gives -90, which becomes 270 for SnapYaw.
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  if (yaw < 0) yaw += 360.0f;
  transform().SetEulerAngles({0.0f, SnapYaw(yaw), 0.0f});
}

void PutAjaster::SetMaterial(engine::GameObject& o, const engine::render::Material& m) {
  for (auto* r : o.GetComponentsInChildren<engine::render::MeshRenderer>(true)) r->material = m;
}

void PutAjaster::DumpFields(nlohmann::ordered_json& out) const {
  out["putKbn"] = putKbn;
  out["objType"] = objType;
  out["putAble"] = putAble;
  out["putFlg"] = putFlg;
  out["TouchOtherFlg"] = TouchOtherFlg;
  out["overJustPlaced"] = overJustPlaced_;
}
