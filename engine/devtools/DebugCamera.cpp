/*
 * Puts a camera in front of the hero and keeps it there until it is switched off. Toggle creates
 * or destroys the camera object, and camera_ holds the on/off state that Follow checks before
 * moving anything. Toggle and Run both place the camera through Follow, which takes a fresh pose
 * from DebugCameraPoseFor.
 */
#include "engine/devtools/DebugCamera.h"

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine::devtools {

namespace {
constexpr const char* kHeroTag = "Player";
constexpr float kHeightWithoutBounds = 1.0f;
}  // namespace

CameraPose DebugCameraPoseFor(const GameObject& hero) {
  const Transform& t = hero.transform();
  const Vec3 feet = t.position();
  Vec3 facing = t.forward();
  facing.y = 0.0f;
  // A hero facing straight up or down has no ground direction left, and normalizing a zero vector
  // would put NaN in the pose.
  facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : kForward;
  const std::optional<Bounds> bounds = CombinedBounds(hero);
  const float height = bounds ? bounds->center.y : feet.y + kHeightWithoutBounds;
  const Vec3 middle(feet.x, height, feet.z);
  // With feet at (3, 0, 5), bounds centred at y 1.25 and facing (0, 0, 1), the camera stands at
  // (3, 1.25, 7) and looks along (0, 0, -1).
  return {middle + facing * DebugCamera::kDistance, LookRotation(-facing)};
}

void DebugCamera::Toggle() {
  if (render::Camera* camera = camera_.get()) {
    world_.Destroy(&camera->gameObject());
    camera_.reset();
    LogInfo("debug camera off");
    return;
  }
  GameObject* hero = world_.FindWithTag(kHeroTag);
  if (!hero) {
    LogWarning("debug camera: nothing is tagged \"{}\" to look at", kHeroTag);
    return;
  }
  // Looked up before the new camera exists, so it cannot return the debug camera itself.
  render::Camera* game = render::Camera::main(world_);
  GameObject* object = world_.CreateGameObject(kObjectName);
  world_.DontDestroyOnLoad(object);
  auto* camera = object->AddComponent<render::Camera>();
  camera->depth = kDepth;
  // The game camera's sky and fog, so that the picture looks like the game's own.
  if (game) {
    camera->backgroundColor = game->backgroundColor;
    camera->fogStart = game->fogStart;
    camera->fogEnd = game->fogEnd;
  }
  camera->fieldOfView = kFieldOfView;
  camera->nearClip = 0.1f;
  camera_ = camera;
  // Places the camera now instead of leaving it at its initial pose until the next
  // AfterLateUpdate.
  Follow();
  LogInfo("debug camera on: {} units ahead of '{}'", kDistance, hero->name);
}

void DebugCamera::Run(Phase phase, float) {
  if (phase == Phase::AfterLateUpdate) Follow();
}

void DebugCamera::Follow() {
  render::Camera* camera = camera_.get();
  if (!camera) return;
  // Between heroes (a scene load, a hero change) the camera stays where it was.
  if (GameObject* hero = world_.FindWithTag(kHeroTag)) {
    const CameraPose pose = DebugCameraPoseFor(*hero);
    camera->transform().SetPositionAndRotation(pose.position, pose.rotation);
  }
}

}  // namespace engine::devtools
