// The battle's action buttons and the stand-still rewards: attack, jump and shield reach the hero
// and restart its wait; treasure 21 pays energy and treasure 20 heals only for a hero that stayed
// within 2 units for 2 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/battle/CheckMove.h"
#include "game/enemies/CombatFixture.h"

namespace combattest {
namespace {

// Presses the battle's buttons through the GameManager and watches the hero's mover, a small
// hand-made animator and the stand-still check. SetUp adds the check switched off and then starts
// the run, which has to enable it and give it its references. The state shared by most tests is
// check->Delta, the wait so far: tests plant 1.5 in it, press a button and see whether it went
// back to 0. The reward test instead runs whole waits frame by frame from a table and compares
// energy and life before and after.
class ActionButtonTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    MakeHero({0, 0, 0});
    auto controller = std::make_shared<engine::AnimatorController>("HeroLike");
    // Only AtkTrg drives a transition. The other parameters are declared for the hero's code to
    // set, and BlockFlg is read back by the shield test.
    controller->Trigger("AtkTrg").Bool("BlockFlg").Bool("Moving").Trigger("JumpTrg");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Attack1", 0.7f);
    controller->AddTransition("Idle", "Attack1").When("AtkTrg");
    // The way back needs no trigger, so a 0.7 s swing is over within the one second that the
    // attack test waits.
    controller->AddTransition("Attack1", "Idle").ExitTime(1.0f);
    controller->Validate();
    animator = hero->gameObject().AddComponent<engine::Animator>(controller);
    check = hero->gameObject().AddComponent<CheckMove>();
    check->SetEnabled(false);  // as on the hero's template: the run switches it on
    hero->GameStartProc(true);
    gm->crMtEnergy = 1000;
    Step();
  }

  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

  engine::Animator* animator = nullptr;
  CheckMove* check = nullptr;
};

TEST_F(ActionButtonTest, RunStartSwitchesTheStandStillCheckOn) {
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(check->E_GM.get(), gm);
  EXPECT_EQ(check->E_MC.get(), hero);
}

TEST_F(ActionButtonTest, AttackSwingsInAttackModeOnly) {
  gm->PushAtkBtn();
  Step();
  EXPECT_EQ(State(), "Attack1");
  StepSeconds(1.0f);
  ASSERT_EQ(State(), "Idle");

  gm->crBattleMode = 1;  // placement mode: the press is not a swing
  check->Delta = 1.5f;
  gm->PushAtkBtn();
  Step();
  EXPECT_EQ(State(), "Idle");
  // One frame has run since the press and counts towards the new wait, hence a small bound. The
  // jump and shield test takes no step and can ask for exactly 0.
  EXPECT_LT(check->Delta, 0.05f) << "the press restarts the wait in either mode";
}

TEST_F(ActionButtonTest, JumpAndShieldReachTheMover) {
  check->Delta = 1.5f;
  gm->PushJumpBtn();
  EXPECT_TRUE(heroMove->JumpingFlg);
  EXPECT_FLOAT_EQ(check->Delta, 0);

  check->Delta = 1.5f;
  gm->PushShieldBtnPointerDown();
  EXPECT_TRUE(heroMove->BlockingFlg);
  EXPECT_FALSE(heroMove->MoveFlg);
  EXPECT_TRUE(animator->GetBool("BlockFlg"));
  EXPECT_FLOAT_EQ(check->Delta, 0);

  check->Delta = 1.5f;
  gm->PushShieldBtnPointerUp();
  EXPECT_FALSE(heroMove->BlockingFlg);
  EXPECT_TRUE(heroMove->MoveFlg);
  EXPECT_FALSE(animator->GetBool("BlockFlg"));
  EXPECT_FLOAT_EQ(check->Delta, 1.5f) << "letting go of the shield does not restart the wait";
}

TEST_F(ActionButtonTest, GuardLetGoWhileDownKeepsTheFallenHeroStill) {
  gm->PushShieldBtnPointerDown();
  hero->updateHp(-100000, false);
  ASSERT_FALSE(hero->aliveFlg);
  // On a living hero this release turns MoveFlg back on, as the test above shows. For a fallen one
  // it may only lower the guard.
  gm->PushShieldBtnPointerUp();
  EXPECT_FALSE(heroMove->BlockingFlg) << "the guard is down";
  EXPECT_FALSE(heroMove->MoveFlg) << "a fallen hero does not walk";
}

struct StandCase {
  const char* what;
  int hihou;            // treasure owned, -1 none
  int maxHp, hp;        // the hero's life before
  // Applied as one jump per second, so two jumps fall between checks 2 s apart: 1.2 makes 2.4
  // units, beyond the limit of 2, while 0.5 makes 1.
  float stepPerSecond;  // how far the hero moves each second
  bool attackEverySecond;
  float seconds;
  int energyGain, hpGain;
};

TEST_F(ActionButtonTest, StandStillRewards) {
  // The durations end half a second after a check, so rounding cannot add or lose one. 6.5 s holds
  // checks at 2, 4 and 6 s, giving 3 x 5 = 15 energy. 4.5 s holds two, and 1 % of 310 is cut to 3
  // life, giving 6. With a maximum of 99 the 1 % is below 1 and is cut to 0.
  const StandCase cases[] = {
      {"treasure 21 standing still: 5 energy every 2 s", 21, 310, 310, 0, false, 6.5f, 15, 0},
      {"treasure 21 shuffling 1 unit per check still pays", 21, 310, 310, 0.5f, false, 4.5f, 10, 0},
      {"treasure 21 walking 2.4 units per check pays nothing", 21, 310, 310, 1.2f, false, 6.5f, 0, 0},
      {"treasure 21 attacking every second pays nothing", 21, 310, 310, 0, true, 10.0f, 0, 0},
      {"treasure 20 heals 1 % of the maximum", 20, 310, 100, 0, false, 4.5f, 0, 6},
      {"treasure 20 with a maximum below 100 heals 0", 20, 99, 50, 0, false, 4.5f, 0, 0},
      {"treasure 20 at full life: nothing", 20, 310, 310, 0, false, 4.5f, 0, 0},
      {"no treasure: nothing", -1, 310, 100, 0, false, 6.5f, 0, 0},
  };
  for (const StandCase& k : cases) {
    SCOPED_TRACE(k.what);
    save().HihouList.fill(-1);
    StepSeconds(1.0f);  // the last case's numbers are gone
    if (k.hihou >= 0) Own(k.hihou);
    hero->maxHp = k.maxHp;
    hero->hp = k.hp;
    hero->transform().SetPosition({0, 0, 0});
    check->BeforePos = {0, 0, 0};
    // The check kept running during the pause above and the hero was just moved back, so position
    // and wait are both set anew. Otherwise the first payment would come at the wrong time or be
    // refused for the distance.
    check->CheckMoveRest();
    const int energy = gm->crMtEnergy;
    size_t numbers = 0;
    float sinceSecond = 0;
    for (float t = 0; t < k.seconds; t += kStep) {
      Step();
      // Numbers vanish again, so the largest count of any frame is kept. A result of 1 after two
      // heals also means the first number had gone before the second appeared.
      numbers = std::max(numbers, Numbers().size());
      sinceSecond += kStep;
      // The tolerance is there because summed float steps can end just short of 1.
      if (sinceSecond >= 1.0f - 1e-4f) {
        sinceSecond = 0;
        if (k.attackEverySecond) gm->PushAtkBtn();
        if (k.stepPerSecond > 0)
          hero->transform().SetPosition(hero->transform().position() + engine::Vec3(k.stepPerSecond, 0, 0));
      }
    }
    EXPECT_EQ(gm->crMtEnergy - energy, k.energyGain);
    EXPECT_EQ(hero->hp - k.hp, k.hpGain);
    if (k.hihou == 20) {
      // A hurt hero gets a number even when the heal is 0, as in the case with a maximum of 99.
      EXPECT_EQ(numbers, k.hp < k.maxHp ? 1u : 0u) << "a number for each heal of a hurt hero only";
    }
  }
  EXPECT_EQ(save().mtValue, gm->crMtEnergy) << "every payment is saved";
}

}  // namespace
}  // namespace combattest
