/*
 * Checks that one ShareGameManager outlives scene changes although the battle scene creates
 * another on each load. Every test loads scenes into its own World and steps it, then looks at the
 * static Instance(). Changes are checked only after Step().
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/rules/ShareGameManager.h"

namespace {

class ShareGameManagerTest : public ::testing::Test {
 protected:
  ShareGameManagerTest() {
    // A stand-in for the battle scene: it brings a ShareGameManager with it every time it loads.
    world_.RegisterScene("Battle", [](engine::World& w) {
      w.CreateGameObject("ShareGameManager")->AddComponent<ShareGameManager>();
      w.CreateGameObject("Other");
    });
    world_.RegisterScene("Training", [](engine::World& w) { w.CreateGameObject("Hub"); });
  }
  // Counts managers in the world itself, since Instance() alone could not show a leftover
  // duplicate.
  int LiveManagers() const { return static_cast<int>(world_.FindObjectsOfType<ShareGameManager>(true).size()); }

  engine::World world_;
};

TEST_F(ShareGameManagerTest, FirstOneIsTheInstanceWithTheLevelTable) {
  // Instance() is shared by the whole process, so this also needs earlier tests to have left none
  // behind.
  EXPECT_EQ(ShareGameManager::Instance(), nullptr);
  world_.LoadScene("Battle");
  world_.Step(0.02f);
  ShareGameManager* m = ShareGameManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->CrHp, 100);
  EXPECT_EQ(m->gameAwakeOnce, 0);
  EXPECT_EQ(m->IkuseiSceneMode, 0);
  EXPECT_EQ(m->expData.size(), 102u);
  EXPECT_EQ(m->GetExpTableValue(2), 9);
}

TEST_F(ShareGameManagerTest, LoadingTheBattleAgainKeepsTheFirstWithItsValues) {
  world_.LoadScene("Battle");
  world_.Step(0.02f);
  ShareGameManager* first = ShareGameManager::Instance();
  ASSERT_NE(first, nullptr);
  // These values differ from the initial 100, 0 and 0, so a replacement by a fresh manager would
  // be noticed.
  first->CrHp = 42;
  first->IkuseiSceneMode = 1;
  first->gameAwakeOnce = 1;

  world_.LoadScene("Training");
  world_.Step(0.02f);
  EXPECT_EQ(ShareGameManager::Instance(), first) << "it survives other scenes";
  // An ordinary object of the battle scene is gone, which shows that the scene really was
  // unloaded.
  EXPECT_EQ(world_.Find("Other"), nullptr);

  world_.LoadScene("Battle");
  world_.Step(0.02f);
  world_.Step(0.02f);
  EXPECT_EQ(ShareGameManager::Instance(), first);
  EXPECT_EQ(first->CrHp, 42);
  EXPECT_EQ(first->IkuseiSceneMode, 1);
  EXPECT_EQ(first->gameAwakeOnce, 1);
  EXPECT_EQ(LiveManagers(), 1) << "the second one removed itself";
}

TEST_F(ShareGameManagerTest, InstanceEndsWithItsObject) {
  world_.LoadScene("Battle");
  world_.Step(0.02f);
  ASSERT_NE(ShareGameManager::Instance(), nullptr);
  world_.Destroy(&ShareGameManager::Instance()->gameObject());
  world_.Step(0.02f);
  EXPECT_EQ(ShareGameManager::Instance(), nullptr);
}

}  // namespace
