/*
 * Runs the camera in one of three modes at each fixed step: following the target, turning towards
 * the Life object, or standing still. FixedUpdate hands the stick to Follow, which settles the
 * rig's pose around a pivot over the target and only then lets PlaceView derive the drawing
 * camera's place from it. PlayerHormingFlg, CameraHomingFlg and holdStill_ choose the mode;
 * followedLastStep_ and viewReach_ carry the drawing camera's distance from one step to the next.
 */
#include "game/player/ThirdPersonCamera2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"

using engine::Quat;
using engine::Vec3;

using UpdateTarget = void (ThirdPersonCamera2::*)();
// UpdatePlayerObj has two overloads, so the cast to UpdateTarget picks the one without arguments.
ENGINE_METHODS(ThirdPersonCamera2, ENGINE_METHOD(ThirdPersonCamera2, SetHoming),
               engine::MakeMethod<static_cast<UpdateTarget>(&ThirdPersonCamera2::UpdatePlayerObj)>("UpdatePlayerObj"),
               ENGINE_METHOD(ThirdPersonCamera2, GameStartAction), ENGINE_METHOD(ThirdPersonCamera2, SetTarget),
               ENGINE_METHOD(ThirdPersonCamera2, SetPlayerHormingFlg));

namespace {
// Turns the offset from the pivot and the orientation by the same rotation, so the pivot stays at
// the same spot in the camera's view.
void RotateAround(engine::Transform& t, Vec3 pivot, Vec3 axis, float degrees) {
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  t.SetPositionAndRotation(pivot + q * (t.position() - pivot), q * t.rotation());
}

// The clamp matters because rounding can leave a unit vector's y just above 1, where asin gives
// NaN.
float Elevation(Vec3 forward) { return glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f))); }

// Fighters, missiles and previews pass in front of the camera without pushing it in; the field,
// the scenery and placed build objects stop it.
bool BlocksView(const engine::Collider& c, const engine::GameObject* target) {
  if (target && c.transform().IsChildOf(target->transform())) return false;
  const engine::Rigidbody* body = c.attachedRigidbody();
  return !body || body->gameObject().CompareTag("BuildObj");
}
}  // namespace

void ThirdPersonCamera2::Start() {
  // Both distances are assigned here, so values set before Start are lost, whereas a Target, Life
  // or stick already set is kept.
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
  // Looked up again at each step until the stick exists; meanwhile a zero direction still lets the
  // camera follow.
  if (!CameraJoystick) CameraJoystick = engine::ui::Input(world()).GetJoystick("camera");
  const engine::Vec2 d = CameraJoystick ? CameraJoystick->Direction() : engine::Vec2(0.0f);
  Follow(d.x, d.y, world().time().deltaTime());
}

engine::Transform& ThirdPersonCamera2::View() {
  engine::GameObject* view = ViewCamera.get();
  return view ? view->transform() : transform();
}

void ThirdPersonCamera2::Follow(float jx, float jy, float dt) {
  engine::Transform& cam = transform();
  const bool followed = followedLastStep_;
  // Cleared before any exit, so a step without a target or with following off counts as a break.
  followedLastStep_ = false;
  if (PlayerHormingFlg) {
    engine::GameObject* target = Target.get();
    if (!target) return;
    MovingCameraFlg = jx != 0 || jy != 0;
    // Whatever turned the drawing camera while the rig did not follow, it looks the rig's way again.
    if (engine::GameObject* view = ViewCamera.get()) view->transform().SetLocalEulerAngles({ViewLookDown, 0.0f, 0.0f});
    const Vec3 pivot = target->transform().position() + Vec3(0, HeightM, 0);
    // The stick scales a speed in degrees per second: half deflection at 120 over 0.02 s turns
    // 1.2°.
    RotateAround(cam, pivot, engine::kUp, jx * RotationSensitivity * dt);
    const float p = TiltStep(jy * RotationSensitivity * dt);
    if (p != 0) RotateAround(cam, pivot, cam.right(), p);
    // Placed afresh from the heading, which also carries the rig along when the target has moved
    // since the last step.
    cam.SetPosition(pivot - cam.forward() * DistanceToPlayerM);
    // Looking at the pivot with the world's up: whatever the orbit and tilt, the rig never rolls,
    // so the hero, turned only about the vertical, always stands upright.
    cam.LookAt(pivot);
    target->transform().SetEulerAngles({0.0f, cam.eulerAngles().y, 0.0f});
    holdStill_ = false;
    // After a break the old distance means nothing; a negative reach makes PlaceView take the new
    // one at once instead of easing towards it.
    if (!followed) viewReach_ = -1.0f;
    PlaceView(pivot, dt);
    followedLastStep_ = true;
  } else if (CameraHomingFlg && !holdStill_) {
    if (engine::GameObject* life = Life.get()) View().LookAt(life->transform().position() + Vec3(0, 2, 0));
  }
}

// Upward room is measured from the higher of the two views, downward room from the lower. With the
// limit at about 64.2°, a rig at -50° and a drawing camera at -60°, a step of -6 is cut to about
// -4.2 and returned as +4.2.
float ThirdPersonCamera2::TiltStep(float t) {
  const float rig = Elevation(transform().forward());
  const float view = Elevation(View().forward());
  const float limit = glm::degrees(std::asin(kTiltLimit));
  // Already past the limit the tilt stops; short of it, a long step stops at the limit.
  float change = 0.0f;
  if (t > 0)
    change = std::min(t, std::max(limit - std::max(rig, view), 0.0f));
  else if (t < 0)
    change = std::max(t, -std::max(std::min(rig, view) + limit, 0.0f));
  return -change;
}

void ThirdPersonCamera2::PlaceView(Vec3 pivot, float dt) {
  engine::GameObject* view = ViewCamera.get();
  if (!view) return;
  const Vec3 wanted = transform().TransformPoint(ViewOffset);
  const Vec3 line = wanted - pivot;
  const float length = glm::length(line);
  // Too short a line has no usable direction, and dividing by its length could give NaN.
  if (length < 1e-4f) {
    view->transform().SetPosition(wanted);
    return;
  }
  const Vec3 dir = line / length;
  const engine::GameObject* target = Target.get();
  // Sweeping a sphere rather than a ray keeps room around the camera. If the way is 3 long and a
  // hit comes at 1.2, the reach drops to 1.2 at once; when clear, 5 per second over 0.02 s adds
  // 0.1 a step.
  float reach = length;
  if (auto hit = engine::physics::SphereCast(world(), pivot, dir, ViewRadius, length,
                                             [target](const engine::Collider& c) { return BlocksView(c, target); }))
    reach = std::max(hit->distance, 0.0f);
  // In at once, so that nothing is ever seen from inside; out again smoothly.
  if (viewReach_ < 0.0f || reach <= viewReach_)
    viewReach_ = reach;
  else
    viewReach_ = std::min(reach, viewReach_ + ViewReturnSpeed * dt);
  view->transform().SetPosition(pivot + dir * viewReach_);
}

// Clearing PlayerHormingFlg alone would let Follow turn the view to the Life object; holdStill_
// blocks that and is reset by the next step that follows.
void ThirdPersonCamera2::HoldStill() {
  PlayerHormingFlg = false;
  holdStill_ = true;
}

// Moves the rig only: the target's facing and the drawing camera's own placement wait for the next
// following step, which goes on from this heading.
void ThirdPersonCamera2::LookAtPoint(Vec3 point) {
  engine::GameObject* target = Target.get();
  const Vec3 pivot = target ? target->transform().position() + Vec3(0, HeightM, 0) : transform().position();
  const Vec3 dir = point - pivot;
  if (glm::length(dir) < 1e-4f) return;
  transform().SetRotation(engine::LookRotation(dir));
  transform().SetPosition(pivot - transform().forward() * DistanceToPlayerM);
}

void ThirdPersonCamera2::GameStartAction() {
  engine::GameObject* target = Target.get();
  if (!target) return;
  // Read once, so the flight ends where the target stood at the call: for a target at the origin,
  // at (0, 1.6, -1) with the default height.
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
        // Following starts only when the flight has ended, and the Ref is checked because the
        // camera may be gone by then.
        if (auto* c = self.get()) c->PlayerHormingFlg = true;
      });
}

void ThirdPersonCamera2::DumpFields(nlohmann::ordered_json& out) const {
  out["PlayerHormingFlg"] = PlayerHormingFlg;
  out["MovingCameraFlg"] = MovingCameraFlg;
}
