/*
 * Checks that keyed poses reach the objects under a root, first through an Animator whose states
 * carry clips, then through RigParts driven by hand. Clip rotations and offsets are measured from
 * the rest pose, so the fixture builds a small hierarchy whose rest pose is not neutral. In the
 * Animator tests a trigger picks the state, world steps advance its time, and the local transforms
 * are compared with hand-worked values. The direct tests bracket their writes with BeginPose and
 * Apply.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/RigPose.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The result is the size of the turn without its sign, so a swing of -90 degrees reads as 90. A
// check on direction has to compare against an expected rotation instead.
float AngleDegrees(Quat a, Quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

class RigPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    body = world.CreateGameObject("Body");
    GameObject* hips = world.CreateGameObject("Hips", &body->transform());
    hips->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    arm = world.CreateGameObject("ArmR", &hips->transform());
    arm->transform().SetLocalPosition({0.3f, 0.4f, 0.0f});
    arm->transform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});  // rest pose is not the identity
    leg = world.CreateGameObject("LegL", &hips->transform());
  }

  // Idle carries no pose, Strike moves ArmR and Hips, and Jump moves LegL alone. That split lets
  // the tests see a part gain a pose and lose it again.
  std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>("Rig");
    c->Trigger("AtkTrg").Trigger("JumpTrg");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Strike", 1.0f)
        .Pose(PoseClip()
                  .Rotate("ArmR", {{0.0f, {0, 0, 0}}, {1.0f, {-90, 0, 0}}})
                  .Move("Hips", {{0.0f, {0, 0, 0}}, {0.5f, {0, -0.2f, 0}}, {1.0f, {0, 0, 0}}}));
    c->AddState("Jump", 1.0f).Pose(PoseClip().Rotate("LegL", {{0.0f, {0, 0, 0}}, {1.0f, {40, 0, 0}}}));
    c->AddTransition("Idle", "Strike").When("AtkTrg");
    c->AddTransition("Strike", "Jump").When("JumpTrg").Duration(0.2f);
    return c;
  }

  World world;
  GameObject* body = nullptr;
  GameObject* arm = nullptr;
  GameObject* leg = nullptr;
};

TEST_F(RigPoseTest, PoseFollowsTheStateAndItsNormalisedTime) {
  const Quat armRest = arm->transform().localRotation();
  auto* a = body->AddComponent<Animator>(Controller());
  world.Step(0.05f);
  EXPECT_EQ(a->rig(), nullptr);  // no pose has played yet: the rig is left alone
  a->SetTrigger("AtkTrg");
  for (int i = 0; i < 10; ++i) world.Step(0.05f);  // half-way through the strike
  ASSERT_NE(a->rig(), nullptr);
  EXPECT_NEAR(AngleDegrees(armRest, arm->transform().localRotation()), 45.0f, 0.1f);
  // Relative to the rest pose: the arm keeps its own roll.
  const Quat expected = armRest * EulerToQuat({-45.0f, 0.0f, 0.0f});
  EXPECT_NEAR(AngleDegrees(expected, arm->transform().localRotation()), 0.0f, 0.1f);
  const Vec3 hips = world.Find("Body/Hips")->transform().localPosition();
  EXPECT_NEAR(hips.y, 0.8f, 1e-4f);
  for (int i = 0; i < 20; ++i) world.Step(0.05f);  // the clip is over: held at its last key
  EXPECT_NEAR(AngleDegrees(armRest, arm->transform().localRotation()), 90.0f, 0.1f);
  EXPECT_NEAR(world.Find("Body/Hips")->transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(RigPoseTest, BlendsDuringATransitionAndReturnsUntouchedPartsToRest) {
  const Quat armRest = arm->transform().localRotation();
  auto* a = body->AddComponent<Animator>(Controller());
  world.Step(0.05f);
  a->SetTrigger("AtkTrg");
  // Thirty steps make 1.5 s, longer than the 1.0 s Strike, so the arm is held at 90 degrees when
  // the blend starts.
  for (int i = 0; i < 30; ++i) world.Step(0.05f);
  a->SetTrigger("JumpTrg");
  world.Step(0.1f);  // half-way through the 0.2 s blend
  ASSERT_TRUE(a->IsInTransition(0));
  // Arm: 90 degrees in the strike, rest in the jump, blended half and half.
  EXPECT_NEAR(AngleDegrees(armRest, arm->transform().localRotation()), 45.0f, 0.5f);
  // Leg: 0.1 of the jump's 40 degrees at full weight would be 4; half weight gives 2.
  EXPECT_NEAR(AngleDegrees(IdentityQuat(), leg->transform().localRotation()), 2.0f, 0.1f);
  // The blend is now 0.2 s old and over. Jump stands at 0.2 of its 40 degree turn, which is 8 at
  // full weight, and the arm it doesn't pose is back at rest.
  world.Step(0.1f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_NEAR(AngleDegrees(armRest, arm->transform().localRotation()), 0.0f, 0.01f);
  EXPECT_NEAR(AngleDegrees(IdentityQuat(), leg->transform().localRotation()), 8.0f, 0.1f);
}

TEST_F(RigPoseTest, MissingPartIsSkipped) {
  auto c = std::make_shared<AnimatorController>("Typo");
  // No object is named ArmRR. Its track must not stop the LegL track after it, which reaches 45 of
  // 90 degrees in 0.5 s.
  c->AddState("Run", 1.0f, true)
      .Pose(PoseClip()
                .Rotate("ArmRR", {{0.0f, {0, 0, 0}}, {1.0f, {90, 0, 0}}})
                .Rotate("LegL", {{0.0f, {0, 0, 0}}, {1.0f, {90, 0, 0}}}));
  body->AddComponent<Animator>(c);
  for (int i = 0; i < 5; ++i) world.Step(0.1f);
  EXPECT_NEAR(AngleDegrees(IdentityQuat(), leg->transform().localRotation()), 45.0f, 0.1f);
}

TEST_F(RigPoseTest, ClipKeysInterpolateInTimeOrderAndHoldAtTheEnds) {
  PoseClip clip;
  clip.Move("Hips", {{0.8f, {0, 2, 0}}, {0.2f, {0, 0, 0}}, {0.5f, {0, 1, 0}}});  // any order
  RigParts rig(*body);
  // Each pair is a time and its expected offset. In time order the keys stand at 0.2, 0.5 and 0.8,
  // so 0.35 is half-way between offsets 0 and 1 and gives 0.5, while 0.0 and 1.0 take the nearest
  // end key.
  const std::vector<std::pair<float, float>> cases = {{0.0f, 0.0f}, {0.2f, 0.0f},  {0.35f, 0.5f},
                                                      {0.5f, 1.0f}, {0.65f, 1.5f}, {1.0f, 2.0f}};
  for (auto [t, offset] : cases) {
    rig.BeginPose();
    clip(rig, t);
    rig.Apply();
    EXPECT_NEAR(world.Find("Body/Hips")->transform().localPosition().y, 1.0f + offset, 1e-5f) << t;
  }
  EXPECT_THROW(PoseClip().Rotate("ArmR", {}), std::invalid_argument);
}

TEST_F(RigPoseTest, PartsAreFoundByNameInAnyOrderAndAfterTheirObjectIsRebuilt) {
  RigParts rig(*body);
  auto pose = [&](std::vector<std::pair<const char*, float>> parts) {
    rig.BeginPose();
    for (auto [name, y] : parts) rig.SetLocalPosition(name, {0.0f, y, 0.0f});
    rig.Apply();
  };
  pose({{"Hips", 1.0f}, {"ArmR", 2.0f}, {"LegL", 3.0f}});
  pose({{"LegL", 4.0f}, {"ArmR", 5.0f}, {"Hips", 6.0f}});
  // Hips is left out and ArmR is given twice: the omitted part returns to rest instead of keeping
  // 6, and the later write wins.
  pose({{"ArmR", 7.0f}, {"ArmR", 8.0f}, {"LegL", 9.0f}});
  EXPECT_FLOAT_EQ(world.Find("Body/Hips")->transform().localPosition().y, 1.0f) << "left alone: back to rest";
  EXPECT_FLOAT_EQ(arm->transform().localPosition().y, 8.0f);
  EXPECT_FLOAT_EQ(leg->transform().localPosition().y, 9.0f);
  // The arm's model is rebuilt under the same name: the new one takes the pose.
  world.Destroy(arm);
  world.Step(0.02f);
  GameObject* newArm = world.CreateGameObject("ArmR", &world.Find("Body/Hips")->transform());
  // The same RigParts is used again, so whatever it held for the destroyed arm must give way to
  // the new object.
  pose({{"Hips", 1.0f}, {"ArmR", 2.0f}, {"LegL", 3.0f}});
  EXPECT_FLOAT_EQ(newArm->transform().localPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(leg->transform().localPosition().y, 3.0f);
}

}  // namespace
