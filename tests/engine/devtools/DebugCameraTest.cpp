/*
 * Checks the camera that F2 puts in front of the hero, looking back at it, and that a second F2
 * takes away. The fixture builds a hero with a box for a body and a camera for the game; a test
 * then configures the tools, presses the key and compares the debug camera's pose with worked-out
 * positions. Throughout, the game's own camera has to stay untouched, which
 * ExpectGameCameraAsItWas checks before and after switching back.
 */
#include <gtest/gtest.h>

#include "DevToolsFixture.h"
#include "engine/devtools/DebugCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::devtools::DebugCamera;
using engine::render::Camera;

// Compares by straight-line distance, and prints both points because the distance alone would not
// show which axis is off.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against ("
                                                << b.x << ", " << b.y << ", " << b.z << ")";
}

// A hero 1.8 tall (its middle 0.9 above its feet) and a game camera behind it.
class DebugCameraTest : public devtoolstest::DevToolsFixture {
 protected:
  void SetUp() override {
    hero = world.CreateGameObject("Hero");
    hero->tag = "Player";
    GameObject* body = world.CreateGameObject("Body", &hero->transform());
    body->AddComponent<engine::render::MeshRenderer>(engine::render::Primitive(engine::render::PrimitiveShape::Box),
                                                     engine::Vec4(1.0f));
    // Half the body's height, so the box stands on the hero's own position, which serves as its
    // feet.
    body->transform().SetLocalPosition({0, 0.9f, 0});
    body->transform().SetLocalScale({0.6f, 1.8f, 0.6f});
    PlaceHero({3, 0, 4}, 90);  // facing +x

    GameObject* camObj = world.CreateGameObject("MainCamera");
    camObj->tag = "MainCamera";
    gameCamera = camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({3, 3, -3});
    // From (3, 3, -3) to (3, 1, 4) the direction is (0, -2, 7), the value ExpectGameCameraAsItWas
    // compares with after normalizing.
    camObj->transform().LookAt({3, 1, 4});
  }
  void PlaceHero(Vec3 position, float yaw) {
    hero->transform().SetPosition(position);
    hero->transform().SetEulerAngles({0, yaw, 0});
  }
  // Null until F2 has been pressed in a debug run, so callers check it before use.
  DebugCamera* debugCamera() const { return world.GetSubsystem<DebugCamera>(); }
  void ExpectGameCameraAsItWas(const char* when) {
    SCOPED_TRACE(when);
    // The position was set directly and is compared exactly; forward is derived from a rotation
    // and gets a small tolerance.
    EXPECT_EQ(gameCamera->transform().position(), Vec3(3, 3, -3));
    EXPECT_NEAR(glm::distance(gameCamera->transform().forward(), glm::normalize(Vec3(0, -2, 7))), 0.0f, 1e-5f);
    EXPECT_TRUE(gameCamera->isActiveAndEnabled());
    EXPECT_EQ(gameCamera->depth, 0);
    EXPECT_EQ(Camera::main(world), gameCamera) << "touches and gauges keep the game's camera";
  }

  GameObject* hero = nullptr;
  Camera* gameCamera = nullptr;
};

TEST_F(DebugCameraTest, F2StandsTwoUnitsAheadOfTheHeroLookingBackAndSwitchesBack) {
  Tools({.debug = true});
  Press("f2");
  ASSERT_NE(debugCamera(), nullptr);
  ASSERT_TRUE(debugCamera()->active());
  Camera* cam = debugCamera()->camera();
  // From (3, 0, 4) facing +x, two units ahead is x = 5, and the middle of the body is y = 0.9.
  ExpectNear(cam->transform().position(), {5, 0.9f, 4}, "2 ahead of the hero along its facing, at its middle");
  ExpectNear(cam->transform().forward(), {-1, 0, 0}, "looking back at the hero");
  EXPECT_GT(cam->depth, gameCamera->depth) << "drawn over the game's view";
  EXPECT_TRUE(cam->isActiveAndEnabled());
  ExpectGameCameraAsItWas("while the debug camera is on");

  // It follows the hero within the frame the hero moved.
  PlaceHero({-1, 0.5f, 2}, 180);  // facing -z
  // One step has to be enough: a camera placed before the hero's move is taken into account would
  // lag a frame behind.
  world.Step(1.0f / 60.0f);
  // Facing -z from z = 2 gives z = 0, and the feet at 0.5 plus 0.9 give y = 1.4.
  ExpectNear(cam->transform().position(), {-1, 1.4f, 0}, "after the hero moved");
  ExpectNear(cam->transform().forward(), {0, 0, 1}, "after the hero turned");

  Press("f2");
  // The subsystem stays after switching off and merely reports that it is inactive; what goes is
  // the object holding the camera.
  EXPECT_FALSE(debugCamera()->active());
  EXPECT_EQ(world.FindIncludingInactive(DebugCamera::kObjectName), nullptr) << "the debug camera is gone";
  ExpectGameCameraAsItWas("after switching back");
}

TEST_F(DebugCameraTest, F2DoesNothingWithoutDebug) {
  Tools({.debug = false});
  Press("f2");
  Steps(2);
  EXPECT_EQ(debugCamera(), nullptr);
  EXPECT_EQ(world.FindIncludingInactive(DebugCamera::kObjectName), nullptr);
  ExpectGameCameraAsItWas("after F2 in a player's run");
}

TEST_F(DebugCameraTest, WithoutAHeroF2LeavesTheViewAlone) {
  world.Destroy(hero);
  Tools({.debug = true});
  Press("f2");
  // The key was still handled, so the subsystem exists, but with nobody to look at it makes no
  // camera.
  ASSERT_NE(debugCamera(), nullptr);
  EXPECT_FALSE(debugCamera()->active());
  EXPECT_EQ(world.FindIncludingInactive(DebugCamera::kObjectName), nullptr);
}

TEST_F(DebugCameraTest, AHeroWithoutBoundsIsSeenAtAMetreAboveItsFeet) {
  world.Destroy(world.Find("Hero/Body"));
  Steps(1);
  // The pose is asked for directly, without tools or a key press. With the body gone the height
  // falls back to 1 above the feet in place of 0.9.
  const auto pose = engine::devtools::DebugCameraPoseFor(*hero);
  ExpectNear(pose.position, {5, 1, 4}, "no bounds");
}

}  // namespace
