// Choosing what to place and placing it: costs by the resource enhancement, the preview's snapping,
// turning and height limit, what blocks a placement, paying for it and the next preview.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/defences/FunctionBtnManager.h"
#include "tests/game/defences/DefenceFixture.h"

namespace defencetest {
namespace {

// Checks the placement arithmetic without a world first, then plays whole placements through the
// run controller. In those, a function button picks the mode and creates a preview, AimAt moves
// the target, a few steps let the preview follow and judge its spot, and the attack button places
// it. The steps between aiming and pressing matter, since the press relies on what the preview
// last found. Energy, saved values, tags and the soldier list are then read to see whether the
// placement took effect.
TEST(PlacementRules, NearestMultipleOfTwo) {
  const struct {
    float in;
    int out;
  } cases[] = {{0.9f, 0},   {1.0f, 2},   {2.9f, 2},  {3.0f, 4},  {0.0f, 0},
               {-1.0f, -2}, {-2.5f, -2}, {-0.9f, 0}, {-3.0f, -4}};
  // Halfway values move away from zero: 1 gives 2, 3 gives 4 and -1 gives -2. The case -2.5 gives
  // -2 because it lies only 0.5 from it.
  for (const auto& c : cases) EXPECT_EQ(PutAjaster::GetMostNearMutiple(c.in, 2), c.out) << c.in;
}

TEST(PlacementRules, PreviewSnapsToTheGridAndTheGround) {
  const struct {
    Vec3 target;
    int kbn;
    Vec3 at;
  } cases[] = {
      {{3.0f, 5.3f, -1.0f}, 0, {4, 4, -2}},        // a block: even grid, the even height below
      {{3.0f, -2.0f, -1.0f}, 0, {4, 0, -2}},       // looking down: on the ground
      {{3.0f, -2.0f, -1.0f}, 1, {3, 0, -1}},       // a soldier: not snapped, never below the ground
      {{1.5f, 3.5f, 0.2f}, 1, {1.5f, 2.5f, 0.2f}}  // a soldier stands 1 below the target point
  };
  for (const auto& c : cases) {
    // In the first case x = 3 and z = -1 are ties and snap to 4 and -2, while y = 5.3 becomes 4
    // although 6 is the nearer even number. In the last case the soldier keeps x and z, and 3.5 -
    // 1 = 2.5 is its height.
    const Vec3 p = PutAjaster::PreviewPosition(c.target, c.kbn);
    EXPECT_NEAR(glm::distance(p, c.at), 0.0f, 1e-5f) << c.target.x << "," << c.target.y << "," << c.target.z;
  }
}

TEST(PlacementRules, QuarterTurns) {
  const struct {
    float yaw, snapped;
  } cases[] = {{0, 0}, {45, 0}, {46, 90}, {135, 90}, {136, 180}, {225, 180}, {226, 270}, {315, 270}, {316, 0}};
  // Exactly 45 degrees past a quarter still belongs to the lower one: 45 gives 0 and 46 gives 90.
  // From 316 on the result wraps to 0, not 360.
  for (const auto& c : cases) EXPECT_EQ(PutAjaster::SnapYaw(c.yaw), c.snapped) << c.yaw;
}

using PlacementTest = DefenceFixture;

TEST_F(PlacementTest, CostsFollowTheResourceEnhancementAndShowOnTheBar) {
  // Each block cost is half the soldier cost of the same level with the fraction dropped: 95 / 2
  // gives 47 and 85 / 2 gives 42. The last level falls from 60 to 54, a bigger step than the
  // others.
  const int build[] = {50, 47, 45, 42, 40, 37, 35, 32, 30, 27};
  const int soldier[] = {100, 95, 90, 85, 80, 75, 70, 65, 60, 54};
  auto* bar = gm->FunctionBtnList->GetComponent<FunctionBtnManager>();
  ASSERT_NE(bar, nullptr);
  // Valid only for buttons 1, 2, 4 and 5. Button 0 has no cost label and entry 3 is null, so
  // either would dereference null here.
  auto cost = [&](int btn) {
    return bar->FunctionBtnList[btn]
        ->transform()
        .Find("NeedMoney")
        ->gameObject()
        .GetComponent<engine::ui::Text>()
        ->text;
  };
  for (int lv = 1; lv <= 10; ++lv) {
    SaveData::Instance().Kyoka_Shigen = lv;
    // The costs are kept in the run controller, so they must be refreshed after the saved level
    // changes.
    gm->UpdateNeedMtForPut();
    EXPECT_EQ(gm->needMtForBuild, build[lv - 1]) << lv;
    EXPECT_EQ(gm->NeedMtForSol, soldier[lv - 1]) << lv;
    for (int btn : {1, 2}) EXPECT_EQ(cost(btn), std::to_string(build[lv - 1])) << lv;
    for (int btn : {4, 5}) EXPECT_EQ(cost(btn), std::to_string(soldier[lv - 1])) << lv;
  }
  EXPECT_EQ(bar->FunctionBtnList[0]->transform().Find("NeedMoney"), nullptr) << "attack mode costs nothing";
  EXPECT_EQ(bar->FunctionBtnList[3], nullptr) << "walls are not offered";
}

TEST_F(PlacementTest, ButtonsChooseTheModeThePreviewAndTheActionPicture) {
  auto* icon = gm->ActionBtnImage.get();
  auto* caption = gm->ActionBtnCaption.get();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "攻撃");
  const struct {
    int btn;
    const char* preview;
    int putKbn;
  } cases[] = {{1, "BuildBlock", 0}, {2, "BuildStep", 0}, {4, "PreSwordSoldier", 1}, {5, "PreArcherSoldier", 1}};
  for (const auto& c : cases) {
    gm->PushFunctionBtnProc(c.btn);
    // One step lets the previous preview go before the previews are counted.
    Steps(1);
    ASSERT_EQ(Tagged("PreBuildObj").size(), 1u) << "one preview at a time";
    EXPECT_EQ(Tagged("PreBuildObj")[0]->name, c.preview);
    EXPECT_EQ(Preview()->putKbn, c.putKbn);
    EXPECT_EQ(gm->crBattleMode, 1);
    EXPECT_EQ(icon->sprite, engine::ui::Sprites::Find("actionBtnPut"));
    EXPECT_EQ(caption->text, "設置");
  }
  // Button 0 returns to attack mode: the preview goes and no new one replaces it.
  gm->PushFunctionBtnProc(0);
  Steps(1);
  EXPECT_TRUE(Tagged("PreBuildObj").empty());
  EXPECT_EQ(gm->crBattleMode, 0);
  EXPECT_EQ(icon->sprite, engine::ui::Sprites::Find("actionBtnSword"));
  EXPECT_EQ(caption->text, "攻撃");
}

TEST_F(PlacementTest, PlacingPaysTheCostAndTheNextPreviewComesAfterAFifthOfASecond) {
  // Exactly the price of a block at the first level, so the placement must succeed and leave 0.
  gm->crMtEnergy = 50;
  AimAt({6, 0.5f, 6});
  gm->PushFunctionBtnProc(1);
  Steps(2);
  // The pointer is kept because the preview itself becomes the block: its tag changes and it moves
  // under the navigation parent, with no second object made.
  GameObject* block = world->FindWithTag("PreBuildObj");
  gm->PushAtkBtn();
  EXPECT_EQ(block->tag, "BuildObj");
  EXPECT_EQ(gm->crMtEnergy, 0);
  EXPECT_EQ(gm->mtEnegyTx->text, "0");
  EXPECT_EQ(SaveData::Instance().mtValue, 0);
  EXPECT_EQ(block->transform().parent()->gameObject().tag, "BuildNavimesh");
  EXPECT_NEAR(glm::distance(block->transform().position(), Vec3(6, 0, 6)), 0.0f, 1e-4f);
  EXPECT_FALSE(gm->PutAbleTimingFlg);
  // After 0.1 s there is still no preview; after 0.24 s it is back. Until then PutAbleTimingFlg is
  // false.
  Seconds(0.1f);
  EXPECT_EQ(world->FindWithTag("PreBuildObj"), nullptr);
  Seconds(0.14f);
  ASSERT_NE(Preview(), nullptr) << "a fresh preview of the same kind";
  EXPECT_EQ(world->FindWithTag("PreBuildObj")->name, "BuildBlock");
  EXPECT_FALSE(Preview()->putAble) << "no energy left";
}

TEST_F(PlacementTest, TooLittleEnergyRefusesWithoutAWord) {
  // One short of the price of 50.
  gm->crMtEnergy = 49;
  EXPECT_EQ(Place(1, {6, 0, 6}), nullptr);
  EXPECT_EQ(gm->crMtEnergy, 49);
  EXPECT_TRUE(Tagged("BuildObj").empty());
  EXPECT_FALSE(AlertShown());
  ASSERT_NE(Preview(), nullptr);
  EXPECT_FALSE(Preview()->putAble);
  // 49 + 1 reaches the price exactly. The preview notices on the next step without being aimed or
  // chosen again.
  gm->updateMtEnergy(1);
  Steps(1);
  EXPECT_TRUE(Preview()->putAble) << "the preview becomes placeable once the energy is there";
  gm->PushAtkBtn();
  EXPECT_EQ(Tagged("BuildObj").size(), 1u);
  EXPECT_EQ(gm->crMtEnergy, 0);
}

TEST_F(PlacementTest, TouchingABuildObjectOrTheEggBlocksThePreview) {
  ASSERT_NE(Place(1, {6, 0, 6}), nullptr);
  AimAt({6, 0, 6});
  // The preview has to move onto the block and the contact has to register before the flags mean
  // anything.
  Steps(3);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_TRUE(Preview()->TouchOtherFlg);
  EXPECT_FALSE(Preview()->putAble);
  // The energy is read after the first block was paid for, so any change comes from the refused
  // press alone.
  const int energy = gm->crMtEnergy;
  gm->PushAtkBtn();
  EXPECT_EQ(gm->crMtEnergy, energy) << "a blocked preview is not placed";
  AimAt({8, 0, 6});  // next to it: the cells do not touch
  Steps(3);
  EXPECT_TRUE(Preview()->putAble);
  AimAt({0, 0, 2});  // the egg
  Steps(3);
  EXPECT_FALSE(Preview()->putAble);
  AimAt({-10, 0, 10});  // only the ground
  Steps(3);
  EXPECT_TRUE(Preview()->putAble);
}

TEST_F(PlacementTest, APreviewAboveTheHeightLimitIsBlocked) {
  gm->PushFunctionBtnProc(1);
  const struct {
    float y;
    bool able;
  } cases[] = {{40.5f, true}, {42.5f, false}};
  for (const auto& c : cases) {
    AimAt({20, c.y, 20});
    Steps(3);
    // Heights drop to the even value below: 40.5 gives 40 and is allowed, 42.5 gives 42 and is
    // not.
    EXPECT_EQ(Preview()->transform().position().y, c.y < 42 ? 40.0f : 42.0f);
    EXPECT_EQ(Preview()->putAble, c.able) << c.y;
  }
}

TEST_F(PlacementTest, TheHundredAndFirstSoldierIsRefusedWithTheAlert) {
  gm->crMtEnergy = 100000;
  // Fills the list to 99 with bare objects, since the limit goes by the list's length. The next
  // real placement is then the hundredth.
  for (int i = 0; i < GameManager::SOLDIER_PUT_LIMIT - 1; ++i) {
    SoldierManager record;
    record.m_Instance = world->CreateGameObject("Stand-in");
    gm->soldierList.push_back(record);
  }
  // Set before placing, because the new soldier takes over the hero's level.
  world->FindWithTag("Player")->GetComponent<CharactorBaseClass>()->lv = 12;
  AimAt({10, 0, 10});
  gm->PushFunctionBtnProc(4);
  Steps(2);
  gm->PushAtkBtn();
  ASSERT_EQ(gm->soldierList.size(), 100u) << "the hundredth is placed";
  auto* hundredth = gm->soldierList.back().m_Instance->GetComponent<SoldierController>();
  ASSERT_NE(hundredth, nullptr);
  EXPECT_EQ(hundredth->lv, 12) << "the hero's level";
  EXPECT_EQ(hundredth->soldierType, 1);
  EXPECT_EQ(gm->crMtEnergy, 100000 - 100);
  AimAt({14, 0, 10});
  Seconds(0.25f);
  // Proves the spot and the energy are fine, so the refusal below can only come from the soldier
  // limit.
  ASSERT_TRUE(Preview()->putAble);
  gm->PushAtkBtn();
  EXPECT_EQ(gm->soldierList.size(), 100u);
  EXPECT_EQ(gm->crMtEnergy, 100000 - 100) << "costs nothing";
  EXPECT_TRUE(AlertShown());
  EXPECT_NE(Preview(), nullptr) << "the preview stays";
}

TEST_F(PlacementTest, SerialsWrapAfterTwoBillion) {
  // A new serial is the saved number plus one, and going past 2000000000 starts again at 0. A
  // saved 2000000000 therefore gives 0 and then 1, while 1999999999 still gives 2000000000 before
  // it wraps.
  SaveData::Instance().Build_Next_SNum = 2000000000;
  SaveData::Instance().Soldier_Next_SNum = 1999999999;
  auto* block = Place(1, {6, 0, 6});
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->BSNum, 0);
  EXPECT_EQ(Place(1, {10, 0, 6})->BSNum, 1);
  EXPECT_EQ(Hire(1, {12, 0, 12})->SSNum, 2000000000);
  EXPECT_EQ(Hire(2, {14, 0, 12})->SSNum, 0);
}

}  // namespace
}  // namespace defencetest
