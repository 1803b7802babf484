/*
 * Places the camera on each fixed step from the stick, the target's position and the camera's own
 * rotation. Start fills the references that are still empty, and FixedUpdate passes the stick
 * direction to Follow, where PlayerHormingFlg selects the orbit around the target and, when it is
 * off, CameraHomingFlg selects looking at Life. GameStartAction flies the camera in and hands over
 * to the orbit by setting PlayerHormingFlg when the path completes.
 */
#include "game/player/ThirdPersonCamera2.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"

using engine::Quat;
using engine::Vec3;

using UpdateTarget = void (ThirdPersonCamera2::*)();
// UpdatePlayerObj is overloaded, so the cast to UpdateTarget is needed to register the one without
// arguments.
ENGINE_METHODS(ThirdPersonCamera2, ENGINE_METHOD(ThirdPersonCamera2, SetHoming),
               engine::MakeMethod<static_cast<UpdateTarget>(&ThirdPersonCamera2::UpdatePlayerObj)>("UpdatePlayerObj"),
               ENGINE_METHOD(ThirdPersonCamera2, GameStartAction), ENGINE_METHOD(ThirdPersonCamera2, SetTarget),
               ENGINE_METHOD(ThirdPersonCamera2, SetPlayerHormingFlg));

namespace {
// Turns the offset from the pivot and the object's rotation by the same quaternion, so the
// distance to the pivot is kept. The axis must not have zero length, as it is normalised.
void RotateAround(engine::Transform& t, Vec3 pivot, Vec3 axis, float degrees) {
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  t.SetPositionAndRotation(pivot + q * (t.position() - pivot), q * t.rotation());
}
}  // namespace

void ThirdPersonCamera2::Start() {
  DistanceToPlayerM = 0.5f;
  SlideDistanceM = 0.5f;
  if (!Target) UpdatePlayerObj();
  if (!Life) Life = world().FindWithTag("Life");
  if (!CameraJoystick) CameraJoystick = engine::ui::Input(world()).GetJoystick("camera");
  // Without a target the camera has nothing to follow until one is given.
  if (!Target) engine::LogError("ターゲットが設定されていない");
}

void ThirdPersonCamera2::UpdatePlayerObj() { Target = world().FindWithTag("Player"); }

void ThirdPersonCamera2::SetTarget(std::string tag) { Target = world().FindWithTag(tag); }

void ThirdPersonCamera2::FixedUpdate() {
  if (!CameraJoystick) CameraJoystick = engine::ui::Input(world()).GetJoystick("camera");
  const engine::Vec2 d = CameraJoystick ? CameraJoystick->Direction() : engine::Vec2(0.0f);
  Follow(d.x, d.y, world().time().deltaTime());
}

void ThirdPersonCamera2::Follow(float jx, float jy, float dt) {
  engine::Transform& cam = transform();
  if (PlayerHormingFlg) {
    engine::GameObject* target = Target.get();
    if (!target) return;
    MovingCameraFlg = jx != 0 || jy != 0;
    const Vec3 pivot = target->transform().position() + Vec3(0, HeightM, 0);
    // With a sensitivity of 120, a full stick over 0.02 s turns 120 * 1 * 0.02 = 2.4 degrees.
    RotateAround(cam, pivot, engine::kUp, jx * RotationSensitivity * dt);
    const float t = jy * RotationSensitivity * dt;
    float p = -t;
    const float fy = cam.forward().y;
    // Beyond a forward.y of 0.9, about 64 degrees from level, a step that tilts further is dropped
    // whole while one back towards level passes. This keeps the view off the vertical.
    if ((t > 0 && fy > 0.9f) || (t < 0 && fy < -0.9f)) p = 0;
    if (p != 0) RotateAround(cam, pivot, cam.right(), p);
    cam.SetPosition(pivot - cam.forward() * DistanceToPlayerM);
    cam.LookAt(pivot);
    const Vec3 e = cam.eulerAngles();
    // The pitch is zeroed so that the target turns with the camera but does not lean when the
    // camera tilts.
    target->transform().SetEulerAngles({0.0f, e.y, e.z});
  } else if (CameraHomingFlg) {
    if (engine::GameObject* life = Life.get()) cam.LookAt(life->transform().position() + Vec3(0, 2, 0));
  }
}

void ThirdPersonCamera2::GameStartAction() {
  engine::GameObject* target = Target.get();
  if (!target) return;
  // The target's position is read once here, so the path does not follow a target that moves
  // during the flight.
  const Vec3 tp = target->transform().position();
  engine::PathOptions options;
  options.type = engine::PathType::CatmullRom;
  options.resolution = 10;
  options.local = true;
  options.lookAtObject = target;
  engine::Ref<ThirdPersonCamera2> self(this);
  engine::DOPath(transform(), {{2.03f, 1.71f, 3.63f}, {1.85f, 1.71f, 2.2f}, {tp.x, tp.y + HeightM, tp.z - 1}}, 3.0f,
                 options)
      .OnComplete([self] {
        if (auto* c = self.get()) c->PlayerHormingFlg = true;
      });
}

void ThirdPersonCamera2::DumpFields(nlohmann::ordered_json& out) const {
  out["PlayerHormingFlg"] = PlayerHormingFlg;
  out["MovingCameraFlg"] = MovingCameraFlg;
}
