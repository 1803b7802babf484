// Stats of the fighters from master data, level, difficulty, equipment and treasures; the hero's
// experience, levels and life with the treasure-0 revival.
#include <gtest/gtest.h>

#include <climits>

#include "game/enemies/CombatFixture.h"
#include "game/player/MyCharaController.h"

namespace combattest {
namespace {

// Every test starts from the fixture's fresh world and save. Treasures and saved levels are put
// into the save before the stats are computed, because the computing call reads them.
class CharacterStatsTest : public CombatFixture {};

struct EnemyStatCase {
  int lv, rank, boss;
  int maxHp;
  float atk, def;
  int getExp;
};

// The numbers fit L = 1 + lv / 10, with life 100 × rank × L, attack 20 × rank × L and defence 10 ×
// rank × L. Level 4 at rank 3 gives 300 × 1.4 = 420. A boss gets 1.2 times the three stats (504,
// 100.8, 50.4) but no more experience.
TEST_F(CharacterStatsTest, EnemyStatsScaleWithLevelDifficultyAndBoss) {
  const EnemyStatCase cases[] = {
      {4, 3, 0, 420, 84, 42, 18},  // L = 1.4; getExp = int(1.4 × 1.3 × 10)
      {4, 3, 1, 504, 100.8f, 50.4f, 18},
      {1, 1, 0, 110, 22, 11, 12},      // L = 1.1; int(1.1 × 1.1 × 10) = 12
      {10, 6, 0, 1200, 240, 120, 32},  // L = 2; int(2 × 1.6 × 10)
  };
  engine::GameObject* o = world->CreateGameObject("Fighter");
  auto* c = o->AddComponent<CharactorBaseClass>();
  c->masterDataRepository = &master;
  c->baseExp = 10;
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "lv " << k.lv << " rank " << k.rank << " boss " << k.boss);
    // One component serves all rows, so each call has to compute from the master data and not from
    // what the previous row left. The boss row followed by a plain one would show a factor that
    // stuck.
    c->SetInitParametor(1, 0, k.lv, k.rank);
    c->SetParameterForEnemy(k.boss);
    EXPECT_EQ(c->maxHp, k.maxHp);
    EXPECT_FLOAT_EQ(c->atk, k.atk);
    EXPECT_FLOAT_EQ(c->def, k.def);
    EXPECT_EQ(c->getExp, k.getExp);
    EXPECT_FLOAT_EQ(c->atkSp, 1.0f);
    EXPECT_FLOAT_EQ(c->moveSp, 3.5f);
  }
}

TEST_F(CharacterStatsTest, SoldierStatsAndTreasureElevenDoublesTheirLife) {
  engine::GameObject* o = world->CreateGameObject("Soldier");
  auto* c = o->AddComponent<CharactorBaseClass>();
  c->SetInitParametor(0, 1, 10, 2);  // L = 2: sword soldier
  c->SetParameterForSoldier();
  EXPECT_EQ(c->maxHp, 80);
  EXPECT_FLOAT_EQ(c->atk, 40);
  EXPECT_FLOAT_EQ(c->atkSp, 2);
  c->SetInitParametor(0, 2, 10, 2);  // archer
  // The treasure is owned before the stats are computed. The archer's 80 is therefore 40 doubled,
  // while the sword soldier above reaches 80 without it.
  Own(11);
  c->SetParameterForSoldier();
  EXPECT_EQ(c->maxHp, 80);
  EXPECT_FLOAT_EQ(c->atk, 28);
  EXPECT_FLOAT_EQ(c->def, 40);
}

// One weapon with up to two filled effect slots, and the stats expected from it. An effect type of
// -1 marks an empty slot.
struct HeroCase {
  const char* what;
  int effectType[2];
  float effectValue[2];
  int hihou;  // owned treasure, -1 for none
  int maxHp;
  float atk, def, critical, expPer;
};

// Level 1 without effects gives life 310 and attack and defence 200. A life effect adds its share:
// 310 × 1.1 = 341. The critical rate is 0.05 plus the last slot's 0.2, and the experience factor 1
// + 0.5. Treasure 18 halves life to 155 and doubles attack to 400. INT_MAX as a float is 2^31,
// whose half is exactly 1 << 30, which is why the last row does not expect INT_MAX / 2.
TEST_F(CharacterStatsTest, HeroStatsFromLevelWeaponEffectsAndTreasures) {
  const HeroCase cases[] = {
      {"no effects", {-1, -1}, {0, 0}, -1, 310, 200, 200, 0.05f, 1},
      {"life effect", {0, -1}, {0.1f, 0}, -1, 341, 200, 200, 0.05f, 1},
      {"attack effect", {1, -1}, {0.5f, 0}, -1, 310, 150, 200, 0.05f, 1},
      {"defence effect", {2, -1}, {1.0f, 0}, -1, 310, 200, 200, 0.05f, 1},
      {"two critical slots, the last wins", {4, 4}, {0.1f, 0.2f}, -1, 310, 200, 200, 0.25f, 1},
      {"experience effect", {5, -1}, {0.5f, 0}, -1, 310, 200, 200, 0.05f, 1.5f},
      // Effect values of an edited save, as large as a float goes: held within int, never wrapped.
      {"huge life effect", {0, -1}, {3.4e38f, 0}, -1, INT_MAX, 200, 200, 0.05f, 1},
      {"treasure 18", {-1, -1}, {0, 0}, 18, 155, 400, 200, 0.05f, 1},
      {"huge life effect and treasure 18", {0, -1}, {3.4e38f, 0}, 18, 1 << 30, 400, 200, 0.05f, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The framework has already run SetUp once before the body. Running it again for each row
    // gives every hero its own world and save, so no weapon or treasure carries over.
    SetUp();
    SobiData w;
    w.SNum = 3;
    w.Atk = 100;
    w.Def = 100;
    w.EffectType = {k.effectType[0], k.effectType[1], -1, -1, -1};
    w.EffectValue = {k.effectValue[0], k.effectValue[1], 0, 0, 0};
    save().SwordSobiList = {w};
    // The equipped weapon is found by its SNum, so this has to match the 3 given to the record
    // above.
    save().CrSobiSNum = 3;
    save().crCharaLv = 1;
    if (k.hihou >= 0) Own(k.hihou);
    engine::GameObject* o = world->CreateGameObject("Hero");
    o->tag = "Player";
    auto* h = o->AddComponent<MyCharaController>();
    h->expTable = sgm;
    h->InitSetUpForGameScene();
    // True starts a new run: life is filled to the maximum and written to the save, which the CrHp
    // check below relies on.
    h->GameStartProc(true);
    EXPECT_EQ(h->maxHp, k.maxHp);
    EXPECT_EQ(h->hp, k.maxHp);
    EXPECT_FLOAT_EQ(h->atk, k.atk);
    EXPECT_FLOAT_EQ(h->def, k.def);
    EXPECT_FLOAT_EQ(h->atkSp, 1);
    EXPECT_FLOAT_EQ(h->CriticalPer, k.critical);
    EXPECT_FLOAT_EQ(h->ExpGetPer, k.expPer);
    EXPECT_EQ(save().CrHp, k.maxHp);
    TearDown();
  }
  // The loop ends on a TearDown, so the fixture is set up once more for the TearDown that the
  // framework runs after the body.
  SetUp();
}

// Level 1 adds nothing, so level n counts n - 1 steps: 50 of life, 10 of attack, 10 of defence.
// The levels have to be saved before MakeHero, which computes the stats.
TEST_F(CharacterStatsTest, EnhancementLevelsAddToTheHero) {
  save().Kyoka_Hp = 3;   // +100
  save().Kyoka_Atk = 2;  // +10
  save().Kyoka_Def = 4;  // +30
  MakeHero();
  EXPECT_EQ(hero->maxHp, 410);
  EXPECT_FLOAT_EQ(hero->atk, 210);
  EXPECT_FLOAT_EQ(hero->def, 230);
}

TEST_F(CharacterStatsTest, ResumedRunKeepsTheSavedLifeUnclamped) {
  MakeHero();
  save().CrHp = 999;
  // False resumes a run. The life comes from the save as it stands, even above the maximum of 310.
  hero->GameStartProc(false);
  EXPECT_EQ(hero->hp, 999);
}

// The need counts down to the next level. Gained experience is multiplied by expPer and subtracted
// from it.
struct ExpCase {
  const char* what;
  int lv, need;
  float expPer;
  int gain;
  int wantLv, wantNeed;
};

// A need of exactly 0 already raises the level: 20 - 20 = 0 gives level 6 with the full 70 to go.
// From 99 the remainder 10 - 60 = -50 stays as it is, since no need is added at level 100.
TEST_F(CharacterStatsTest, ExperienceCarriesOverLevelsAndStopsAtOneHundred) {
  // Row r of the test table needs 10 × r: level L needs 10 × (L + 1) for the next.
  const ExpCase cases[] = {
      {"no level", 5, 20, 1, 19, 5, 1},
      {"exactly to the next level", 5, 20, 1, 20, 6, 70},
      {"carry over two levels", 5, 20, 1.5f, 100, 7, 20},  // -130 → lv6: 70-130 = -60 → lv7: 80-60
      {"level 99 to 100 keeps the remainder", 99, 10, 1, 60, 100, -50},
      {"level 100 ignores experience", 100, -50, 1, 1000, 100, -50},
  };
  MakeHero();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    hero->SetInitParametor(0, 0, k.lv, 0);
    // The hero is shared by all rows, so level, need and factor are all set again before each
    // gain.
    hero->needExpForNextLv = k.need;
    hero->ExpGetPer = k.expPer;
    hero->getExp(k.gain);
    EXPECT_EQ(hero->lv, k.wantLv);
    EXPECT_EQ(hero->needExpForNextLv, k.wantNeed);
    if (k.wantLv != k.lv) {
      EXPECT_EQ(save().crCharaLv, k.wantLv);
      EXPECT_EQ(save().crNeedExp, k.wantNeed);
    }
  }
}

// The level adds 10 to the maximum (310 to 320), and the current life rises by the same 10 (210 to
// 220) instead of being refilled.
TEST_F(CharacterStatsTest, LevelUpRaisesLifeByTheGainAndShowsLevelUp) {
  MakeHero();
  hero->updateHp(-100, false);
  ASSERT_EQ(hero->hp, 210);
  hero->getExp(20);  // 20 needed at level 1
  EXPECT_EQ(hero->lv, 2);
  EXPECT_EQ(hero->maxHp, 320);
  EXPECT_EQ(hero->hp, 220);
  EXPECT_EQ(hero->needExpForNextLv, 30);
  bool shown = false;
  for (auto* n : Numbers()) shown |= TextOf(n) == "Level Up";
  EXPECT_TRUE(shown);
}

// updateHp returns 0 while the hero lives, 1 for the change that fells it and -1 once it is down.
// After the fall neither damage nor healing alters the life, so only a revival brings the hero
// back.
TEST_F(CharacterStatsTest, LifeChangesClampAndFallOnce) {
  MakeHero();
  EXPECT_EQ(hero->updateHp(50, true), 0);
  EXPECT_EQ(hero->hp, hero->maxHp);  // a heal at full life stays at the maximum
  ASSERT_EQ(Numbers().size(), 1u);
  // The number shows the 50 asked for, although the life could not rise.
  EXPECT_EQ(TextOf(Numbers()[0]), "50");
  EXPECT_FLOAT_EQ(Numbers()[0]->Green, 255);
  EXPECT_EQ(hero->updateHp(-400, true), 1);
  EXPECT_EQ(hero->hp, 0);
  EXPECT_FALSE(hero->aliveFlg);
  EXPECT_FALSE(heroMove->MoveFlg);
  EXPECT_EQ(hero->updateHp(-10, true), -1);
  EXPECT_EQ(hero->updateHp(100, true), -1);
  EXPECT_EQ(hero->hp, 0);
}

TEST_F(CharacterStatsTest, TreasureZeroRevivesOncePerFall) {
  Own(0);
  MakeHero();
  hero->updateHp(-1000, false);
  EXPECT_TRUE(hero->HihouRebornFlg);
  // The two steps bracket the revival delay of two seconds: still down at 1.9, alive again at 2.1.
  StepSeconds(1.9f);
  EXPECT_FALSE(hero->aliveFlg);
  StepSeconds(0.2f);
  EXPECT_TRUE(hero->aliveFlg);
  EXPECT_TRUE(heroMove->MoveFlg);
  EXPECT_EQ(hero->hp, hero->maxHp);
  // A second fall before any other revival is a fall for good.
  hero->updateHp(-1000, false);
  EXPECT_FALSE(hero->HihouRebornFlg);
  StepSeconds(3.0f);
  EXPECT_FALSE(hero->aliveFlg);
  // After a revival by other means the treasure is ready again.
  hero->RebornProc();
  hero->updateHp(-1000, false);
  EXPECT_TRUE(hero->HihouRebornFlg);
  StepSeconds(2.1f);
  EXPECT_TRUE(hero->aliveFlg);
}

// 200 × 1.5 = 300 while the shield is up, and exactly 200 afterwards, so the raise leaves nothing
// behind.
TEST_F(CharacterStatsTest, ShieldRaisesDefenceByHalf) {
  MakeHero();
  EXPECT_FLOAT_EQ(hero->GetPlayerDef(), 200);
  heroMove->ShieldStartAction();
  EXPECT_FLOAT_EQ(hero->GetPlayerDef(), 300);
  heroMove->ShieldEndAciton();
  EXPECT_FLOAT_EQ(hero->GetPlayerDef(), 200);
}

TEST_F(CharacterStatsTest, WidgetsShowLifeLevelAndExperience) {
  auto label = [&](const char* name) { return world->CreateGameObject(name)->AddComponent<engine::ui::Text>(); };
  auto bar = [&](const char* name) { return world->CreateGameObject(name)->AddComponent<engine::ui::Image>(); };
  auto* hpBar = bar("PlayerHpBar");
  auto* hpValue = label("PlayerHpValue");
  auto* expBar = bar("ExpGage");
  auto* lvLb = label("LvLb");
  // The widgets are made first and are tied to the hero by their names alone.
  MakeHero();
  hero->needExpForNextLv = 15;  // of 20 at level 1
  // The need was written straight into the field, so the bar has to be refreshed by hand. It shows
  // the share already earned: 1 - 15 / 20 = 0.25.
  hero->UpdateExpGage();
  EXPECT_EQ(hpValue->text, "310/310");
  EXPECT_FLOAT_EQ(hpBar->fillAmount, 1.0f);
  EXPECT_EQ(lvLb->text, "Lv.1");
  EXPECT_FLOAT_EQ(expBar->fillAmount, 0.25f);
  hero->updateHp(-155, false);
  EXPECT_EQ(hpValue->text, "155/310");
  EXPECT_FLOAT_EQ(hpBar->fillAmount, 0.5f);
  hero->getExp(15);
  EXPECT_EQ(lvLb->text, "Lv.2");
  EXPECT_FLOAT_EQ(expBar->fillAmount, 0.0f);  // 30 of 30 still needed at level 2
}

}  // namespace
}  // namespace combattest
