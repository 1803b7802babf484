// The battle camera in the real battle scene meets a gate: with a gate between the pivot over the
// hero and the camera's place, the camera comes in before it, so that no point of its line of
// sight to the hero lies inside the gate; once the way is clear it goes back out, smoothly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/ui/battle/FirstBattleHint.h"
#include "support/GameDataFolder.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kStep = 1.0f / 30.0f;

class CameraCollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::Preferences::Instance().SetInt(FirstBattleHint::kSeenPreference, 1);
    world_ = std::make_unique<engine::World>();
    world_->LoadScene("SampleScene");
    world_->Step(kStep);
    world_->FindIncludingInactive("OpningManager")->GetComponent<OpningManager>()->OpningUITouch();
    world_->FindIncludingInactive("MenuUI")->GetComponent<MenuUIController>()->NewGameStart(1);
    Steps(10);
    hero_ = world_->FindWithTag("Player");
    GameObject* rig = world_->Find("MultipurposeCameraRig");
    ASSERT_TRUE(hero_ && rig);
    follow_ = rig->GetComponent<ThirdPersonCamera2>();
    view_ = world_->FindWithTag("MainCamera");
    ASSERT_TRUE(follow_ && view_ && follow_->PlayerHormingFlg);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kStep);
  }
  Vec3 Pivot() const { return hero_->transform().position() + Vec3(0, follow_->HeightM, 0); }
  // The first point of the line from the pivot to `end` inside one of the gate's solid parts.
  std::string InsideGate(Vec3 end) const {
    GameObject* gate = world_->Find("EnemyGate0");
    for (int i = 0; i <= 200; ++i) {
      const Vec3 p = glm::mix(Pivot(), end, static_cast<float>(i) / 200.0f);
      for (const char* part : {"PillarL", "PillarR", "Lintel", "GateTower/Spire"}) {
        const Vec3 local = gate->transform().Find(part)->InverseTransformPoint(p);
        if (glm::all(glm::lessThan(glm::abs(local), Vec3(0.5f)))) return part;
      }
    }
    return "";
  }
  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world_;
  GameObject* hero_ = nullptr;
  ThirdPersonCamera2* follow_ = nullptr;
  GameObject* view_ = nullptr;
};

TEST_F(CameraCollisionTest, AGateBetweenThePivotAndTheCameraBringsTheCameraInFrontOfItThenItGoesBackOut) {
  // Just inside the gate, looking towards the egg: the camera's place, high behind the hero's
  // right shoulder, lies beyond the gate's right pillar and lintel.
  hero_->transform().SetPosition({3.4f, 0, 42});
  follow_->LookAtPoint(Pivot() + Vec3(0, 0, -10));
  Steps(3);
  const Vec3 wanted = follow_->transform().TransformPoint(follow_->ViewOffset);
  ASSERT_NE(InsideGate(wanted), "") << "the case puts the gate in the way";
  const Vec3 seen = view_->transform().position();
  EXPECT_EQ(InsideGate(seen), "") << "the camera sees the hero through the gate";
  const float full = glm::distance(Pivot(), wanted);
  EXPECT_LT(glm::distance(Pivot(), seen), full - 0.5f) << "the camera came in";

  // In the open, it goes back out over several steps, not at once.
  hero_->transform().SetPosition({0, 0, -6});
  Steps(1);
  const float first = glm::distance(Pivot(), view_->transform().position());
  EXPECT_LT(first, full - 0.2f);
  Steps(60);
  EXPECT_NEAR(glm::distance(Pivot(), view_->transform().position()), full, 1e-3f);
  EXPECT_EQ(InsideGate(view_->transform().position()), "");
}

// A block put down in the camera's way after the camera followed in the open for a while brings it
// in at the next physics step; once the block is taken away the camera goes back out.
TEST_F(CameraCollisionTest, ABlockPutInTheWayBringsTheCameraInAndItsRemovalLetsItOut) {
  hero_->transform().SetPosition({0, 0, -6});
  Steps(60);
  const Vec3 wanted = follow_->transform().TransformPoint(follow_->ViewOffset);
  const float full = glm::distance(Pivot(), wanted);
  ASSERT_NEAR(glm::distance(Pivot(), view_->transform().position()), full, 1e-3f) << "the way starts clear";

  // As a placed block stands: solid, on a kinematic rigid body, under the placed blocks' root.
  GameObject* block = world_->CreateGameObject("Block");
  block->tag = "BuildObj";
  if (GameObject* root = world_->FindWithTag("BuildNavimesh")) block->transform().SetParent(&root->transform());
  block->transform().SetPosition(glm::mix(Pivot(), wanted, 0.6f));
  block->AddComponent<engine::Rigidbody>()->isKinematic = true;
  block->AddComponent<engine::BoxCollider>()->size = Vec3(1.5f);
  world_->Step(world_->time().fixedDeltaTime);  // one physics step
  const float in = glm::distance(Pivot(), view_->transform().position());
  EXPECT_LT(in, 0.6f * full - 0.5f) << "the camera did not come in before the block";

  world_->Destroy(block);
  Steps(60);
  EXPECT_NEAR(glm::distance(Pivot(), view_->transform().position()), full, 1e-3f) << "the camera stayed in";
}

}  // namespace
