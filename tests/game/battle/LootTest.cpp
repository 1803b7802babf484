// Loot in the real battle scene with its real chest templates: the equipment roll and its stars,
// the owned list and its limit, the chests at a day's end, the treasure chest and the treasure
// dialog, the bonus chest's offers by the hero's life, equipment boxes and the weapon banner.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/defences/BonusChestController.h"
#include "game/defences/HihouChestController.h"
#include "game/defences/MtEnergyController.h"
#include "game/enemies/EnemyController.h"
#include "game/frontend/AdWatchController.h"
#include "game/player/PlayerNearDamageInterval.h"
#include "game/rules/CO.h"
#include "game/rules/MasterDataRepository.h"
#include "game/ui/battle/HihoGetDialogController.h"
#include "game/ui/battle/WeaponGetDialogController.h"
#include "tests/game/battle/RunEndFixture.h"

// A build object as the defences give it: it answers AddNearDamageComponent by name.
class AuraStandIn : public engine::Behaviour {
 public:
  int calls = 0;
  void AddNearDamageComponent() {
    ++calls;
    gameObject().AddComponent<PlayerNearDamageInterval>();
  }
};
ENGINE_METHODS(AuraStandIn, ENGINE_METHOD(AuraStandIn, AddNearDamageComponent));

namespace {

using Const::CO;

// The fixture seeds the world's random state with 77 and steps in frames of 0.05 s. The counts and
// tolerances below rest on that seed, so a change in the order of draws can shift them.
class LootTest : public runendtest::RunEndFixture {
 protected:
  // Returns active objects only, as raw pointers into the world, so a result should not be kept
  // across a step that may destroy its objects.
  std::vector<engine::GameObject*> Named(const char* name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : world->AllObjects())
      if (o->name == name && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  void Own(int n) {
    // Growing the list adds default pieces and shrinking it drops the last ones. Only the instance
    // in memory changes; nothing is saved here.
    auto& list = SaveData::Instance().SwordSobiList;
    list.resize(static_cast<size_t>(n));
  }
  HihoGetDialogController* Treasures() { return Screen<HihoGetDialogController>("HihouGetDialog"); }
  // Ends day `day` with its last kill at `at`.
  void EndDay(int day, engine::Vec3 at) {
    // Sets the day and places the chests directly, so no wave has to be fought. The frame that
    // follows runs before callers look for the chests.
    gm->crStage = day;
    gm->PlaceDayEndChests(at);
    Steps(1);
  }
  void KillAll() {
    // A copy is walked because each removal changes gm->enemyList, which would upset a loop
    // running over it.
    const auto list = gm->enemyList;
    for (const auto& e : list)
      if (EnemyController* c = e.m_EnemyController.get()) gm->removeFromEnemyList(c->enemyNo);
  }
  void DestroyChests() {
    for (const char* n : {"HihoBox", "BonusChest", "SobiBox"})
      for (auto* o : Named(n)) world->Destroy(o);
    // Destroyed objects leave with the next frame; without this step the following trial could
    // still count them.
    Steps(1);
  }
};

TEST_F(LootTest, EquipmentRanksFromLevelAndClearRank) {
  struct Case {
    int level, clearRank, sobiRank;
  };
  // At clear rank 6, levels 1, 2, 3, 5 and 6 give ranks 1 to 5; at level 6, clear ranks 4, 5 and 6
  // give 3, 4 and 5. Values outside the range, such as clear rank 7 or level 0, fall back to rank
  // 1.
  const Case cases[] = {{1, 6, 1}, {3, 4, 2}, {6, 6, 5}, {4, 5, 3}, {1, 0, 1}, {2, 6, 2}, {5, 5, 3},
                        {6, 5, 4}, {5, 6, 4}, {3, 6, 3}, {6, 7, 1}, {0, 6, 1}, {5, 3, 2}, {6, 4, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(GameManager::SobiRankOf(c.level, c.clearRank), c.sobiRank)
        << "level " << c.level << ", clear rank " << c.clearRank;
}

TEST_F(LootTest, RollsOnLevelOneStayLowAndRankFivePiecesHaveDistinctRisingEffects) {
  gm->SelectedLevel = 1;
  for (int i = 0; i < 200; ++i) {
    // i % 7 runs through clear ranks 0 to 6, none of which may lift a level 1 piece above rank 1.
    const SobiData p = gm->CreateSobiData(i % 7);
    ASSERT_LE(p.sobiNo, 1);
    ASSERT_EQ(p.sobiRank, 1);
    const SobiData base = CO::GetSobiBase(p.sobiNo);
    // The attack lies between 20 and 40 % of the base piece's, cut to a whole number: a base of 50
    // allows 10 to 20.
    ASSERT_GE(p.Atk, static_cast<int>(0.2f * static_cast<float>(base.Atk)));
    ASSERT_LE(p.Atk, static_cast<int>(0.4f * static_cast<float>(base.Atk)));
    // A negative type marks an empty slot and effects fill the slots from the front, so the second
    // slot alone tells whether there is more than one.
    ASSERT_LE(p.EffectType[1], -1) << "a rank 1 piece has at most one effect";
    // A rolled piece has no serial yet; GetSobiDataProc gives it one when it enters the owned
    // list.
    ASSERT_EQ(p.SNum, 0);
  }
  gm->SelectedLevel = 6;
  int most = 0;
  for (int i = 0; i < 300; ++i) {
    const SobiData p = gm->CreateSobiData(6);
    ASSERT_EQ(p.sobiRank, 5);
    int n = 0;
    while (n < 5 && p.EffectType[static_cast<size_t>(n)] >= 0) ++n;
    most = std::max(most, n);
    // Strictly rising types also rule out the same effect appearing twice on one piece.
    for (int k = 1; k < n; ++k)
      ASSERT_LT(p.EffectType[static_cast<size_t>(k - 1)], p.EffectType[static_cast<size_t>(k)]);
    for (int k = 0; k < n; ++k) {
      const float base = CO::GetWeaponEffectBase(p.EffectType[static_cast<size_t>(k)]);
      ASSERT_GE(p.EffectValue[static_cast<size_t>(k)], base * 0.1f - 1e-4f);
      ASSERT_LE(p.EffectValue[static_cast<size_t>(k)], base * 1.0f + 1e-4f);
    }
    for (int k = n; k < 5; ++k) ASSERT_EQ(p.EffectValue[static_cast<size_t>(k)], 0.0f);
  }
  // The rolls vary in their number of effects, so this asks only that at least one of the 300
  // fills all five slots.
  EXPECT_EQ(most, 5);
}

TEST_F(LootTest, TheOwnedListTakesTwentyPiecesAndNumbersThem) {
  // One place is left: the first piece takes it and the counter goes from 41 to 42 before its
  // value is used as the serial. The next piece finds 20 owned and is refused.
  Own(19);
  SaveData::Instance().Weapon_Next_SNum = 41;
  gm->GetSobiDataProc(gm->CreateSobiData(3));
  ASSERT_EQ(SaveData::Instance().SwordSobiList.size(), 20u);
  EXPECT_EQ(SaveData::Instance().SwordSobiList.back().SNum, 42);
  gm->GetSobiDataProc(gm->CreateSobiData(3));
  EXPECT_EQ(SaveData::Instance().SwordSobiList.size(), 20u) << "the piece is lost";
  // Room is made again, since a full list would refuse the piece before its serial could be seen
  // to wrap.
  Own(3);
  SaveData::Instance().Weapon_Next_SNum = CO::SNUM_MAX;
  gm->GetSobiDataProc(gm->CreateSobiData(3));
  EXPECT_EQ(SaveData::Instance().SwordSobiList.back().SNum, 0) << "serials wrap";
  // Dropping the instance makes the next access load the data folder, so the wrapped counter is
  // read from there and not from memory.
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().Weapon_Next_SNum, 0);
}

TEST_F(LootTest, EveryOrdinaryDayEndsWithOneTreasureChestAndSometimesABonusChest) {
  StartRun(2);
  int bonus = 0;
  for (int trial = 0; trial < 100; ++trial) {
    // Days run from 1 to 9 and start over: trial 8 is day 9 and trial 9 is day 1 again.
    const int day = 1 + trial % 9;
    EndDay(day, {3, 0, 4});
    ASSERT_EQ(Named("HihoBox").size(), 1u) << "day " << day;
    const engine::Vec3 p = Named("HihoBox")[0]->transform().position();
    // The chest is scattered around the last kill by up to 2 units on each axis.
    EXPECT_LE(std::abs(p.x - 3), 2.0f);
    EXPECT_LE(std::abs(p.z - 4), 2.0f);
    if (day == 5) {
      EXPECT_TRUE(Named("BonusChest").empty());
      EXPECT_EQ(Named("SobiBox").size(), 1u) << "the boss day leaves an equipment box";
    }
    bonus += static_cast<int>(Named("BonusChest").size());
    DestroyChests();
  }
  // Eleven of the 100 trials (4, 13, up to 94) fall on day 5, leaving 89 that may bring a bonus
  // chest. The wide bounds check that it comes sometimes, not its exact chance.
  EXPECT_GT(bonus, 5);
  EXPECT_LT(bonus, 40);
  // Without a video ready there is no bonus chest.
  ads.ads.back()->loaded = false;
  // Repeated because a single day without a bonus chest could be mere chance.
  for (int trial = 0; trial < 40; ++trial) {
    EndDay(1, {0, 0, 0});
    EXPECT_TRUE(Named("BonusChest").empty());
    DestroyChests();
  }
}

TEST_F(LootTest, TheLastKillOfADayPlacesTheChestsAndDayTenNone) {
  StartRun(1);
  // WaveStartProc moves on to the next day, so 0 starts day 1 here and 9 starts day 10 below.
  gm->crStage = 0;
  gm->WaveStartProc();
  StepSeconds(7.0f);
  // The whole wave must be out before KillAll, which reaches only enemies already in the list; the
  // day ends with the last of all five.
  ASSERT_EQ(gm->dispedEnemyCnt, 5);
  KillAll();
  Steps(1);
  EXPECT_EQ(Named("HihoBox").size(), 1u);
  DestroyChests();
  gm->crStage = 9;
  gm->WaveStartProc();
  StepSeconds(17.0f);
  KillAll();
  Steps(1);
  EXPECT_TRUE(Named("HihoBox").empty());
  EXPECT_TRUE(Named("BonusChest").empty());
}

TEST_F(LootTest, WalkingIntoATreasureChestOpensTheDialogOnce) {
  StartRun(1);
  gm->CreateHihoBox({0, 0, -8});
  Steps(1);
  // Clears the sounds logged so far, so the count below covers only the walk into the chest.
  engine::audio::ClearPlayLog();
  gm->playerObj->transform().SetPosition({0, 0, -8});
  Steps(10);
  EXPECT_TRUE(Named("HihoBox").empty());
  ASSERT_TRUE(Treasures()->gameObject().activeSelf());
  const auto offers = Treasures()->DispHihouArray;
  const auto sounds = OneShots();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "GetHihou"), 1);
  // A second touch in the same frame, before the chest is gone, opens nothing more.
  gm->CreateHihoBox({5, 0, 5});
  Steps(1);
  auto* chest = Named("HihoBox")[0]->GetComponent<HihouChestController>();
  auto* heroCollider = gm->playerObj->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(heroCollider, nullptr);
  // Both touches are direct calls with no frame between them, so the chest still exists at the
  // second. Opening the dialog again would draw new offers, which the comparison would show.
  chest->OnTriggerEnter(*heroCollider);
  const auto second = Treasures()->DispHihouArray;
  chest->OnTriggerEnter(*heroCollider);
  EXPECT_EQ(Treasures()->DispHihouArray, second);
  EXPECT_NE(offers[0], -1);
}

TEST_F(LootTest, TheDialogOffersThreeDistinctUnownedTreasuresAndTakesTheChosenOne) {
  StartRun(1);
  SaveData& save = SaveData::Instance();
  // Nothing is taken in these rounds, so every opening draws from the same unowned treasures.
  for (int round = 0; round < 30; ++round) {
    gm->OpenHihouChest();
    HihoGetDialogController* d = Treasures();
    ASSERT_EQ(d->DispHihouCnt, 3);
    std::set<int> seen(d->DispHihouArray.begin(), d->DispHihouArray.end());
    ASSERT_EQ(seen.size(), 3u);
    // In HihouList -1 means not owned and 1 means owned.
    for (int n : d->DispHihouArray) ASSERT_EQ(save.HihouList[static_cast<size_t>(n)], -1);
  }
  // Treasure 14 among the offers: choosing it gives the hero its aura at once.
  save.HihouList.fill(1);
  save.HihouList[14] = -1;
  save.HihouList[3] = -1;
  gm->OpenHihouChest();
  HihoGetDialogController* d = Treasures();
  // Only treasures 14 and 3 are left unowned, so two offers appear and the third button is hidden.
  ASSERT_EQ(d->DispHihouCnt, 2);
  EXPECT_TRUE(d->HihouBtnList[0]->activeSelf());
  EXPECT_TRUE(d->HihouBtnList[1]->activeSelf());
  EXPECT_FALSE(d->HihouBtnList[2]->activeSelf());
  // The offers come in no fixed order, so the button that holds treasure 14 has to be looked up.
  const int pick = d->DispHihouArray[0] == 14 ? 0 : 1;
  d->PushHihouBtn(pick);
  EXPECT_EQ(d->HihouTitle->text, MasterDataRepository::Load().GetMstHihou(14)->name);
  // Before the confirm the treasure is unowned and the hero has no aura, so both changes checked
  // below come from PushGetBtn.
  save.HihouList[14] = -1;
  ASSERT_EQ(gm->playerObj->GetComponent<PlayerNearDamageInterval>(), nullptr);
  d->PushGetBtn();
  EXPECT_FALSE(d->gameObject().activeSelf());
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().HihouList[14], 1);
  EXPECT_NE(gm->playerObj->GetComponent<PlayerNearDamageInterval>(), nullptr) << "the effect acts at once";
}

TEST_F(LootTest, TreasureNineteenGivesStandingBuildObjectsTheirAuraOnce) {
  StartRun(1);
  engine::GameObject* block = world->CreateGameObject("Block");
  block->tag = "BuildObj";
  auto* aura = block->AddComponent<AuraStandIn>();
  engine::GameObject* mute = world->CreateGameObject("Mute");
  mute->tag = "BuildObj";  // answers nothing: skipped
  Steps(1);
  gm->GetTargetHihou(19);
  EXPECT_EQ(aura->calls, 0) << "only once treasure 19 is owned";
  SaveData::Instance().HihouList[19] = 1;
  gm->GetTargetHihou(19);
  // A second pass over the build objects must not ask the block again: two passes, one call.
  gm->UpdateHihouEffectForAllBuildObj();
  EXPECT_EQ(aura->calls, 1);
  EXPECT_EQ(mute->GetComponent<PlayerNearDamageInterval>(), nullptr);
}

TEST_F(LootTest, TheBonusChestOffersTheHealOnlyBelowHalfLife) {
  StartRun(1);
  auto* offer = Screen<AdWatchController>("AdWatchDialog");
  for (auto [percent, healSeen] : {std::pair{49, true}, std::pair{50, false}}) {
    Hero()->hp = Hero()->maxHp * percent / 100;
    bool heal = false;
    // The offer is drawn at random, so 60 openings are gathered: at 49 % the heal must turn up at
    // least once, at 50 % not a single time.
    for (int i = 0; i < 60; ++i) {
      gm->CreateBonusChest({0, 0, -8});
      Steps(1);
      auto* chest = Named("BonusChest")[0]->GetComponent<BonusChestController>();
      chest->OnTriggerEnter(*gm->playerObj->GetComponentInChildren<engine::Collider>());
      Steps(1);
      ASSERT_TRUE(offer->IsShown());
      heal |= offer->GetItemKbn == 3;
      // Closes the offer so that the next chest starts from a hidden dialog.
      offer->PushCloseBtn();
    }
    EXPECT_EQ(heal, healSeen) << percent << " % life";
  }
  EXPECT_TRUE(Named("BonusChest").empty());
}

TEST_F(LootTest, AFullListRefusesAnEquipmentBoxThatStaysUntilThereIsRoom) {
  StartRun(1);
  Own(20);
  gm->CreateSobiBox(3, {0, 0, -8});
  Steps(1);
  auto* box = Named("SobiBox")[0]->GetComponent<MtEnergyController>();
  EXPECT_EQ(box->mtKbn, 2);
  box->GetProc();
  Steps(2);
  EXPECT_TRUE(alert->IsShown());
  EXPECT_EQ(alert->AlertMes->text, "装備が一杯です");
  ASSERT_EQ(Named("SobiBox").size(), 1u) << "the box stays";
  Own(19);
  // Copied before the pickup, because the box and its piece are gone a frame later.
  const SobiData inside = box->M_sobiData;
  box->GetProc();
  Steps(1);
  EXPECT_TRUE(Named("SobiBox").empty());
  ASSERT_EQ(SaveData::Instance().SwordSobiList.size(), 20u);
  EXPECT_EQ(SaveData::Instance().SwordSobiList.back().Atk, inside.Atk);
  EXPECT_EQ(SaveData::Instance().InfomationIconDispKbn, 1);
  EXPECT_EQ(gm->InfomationIcon->GetComponent<engine::ui::Graphic>()->color.a, 1.0f);
  auto* banner = gm->M_WeaponGetDialog->GetComponent<WeaponGetDialogController>();
  EXPECT_EQ(banner->AtkText->text, std::to_string(inside.Atk));
  EXPECT_EQ(banner->M_CanvasGroup->alpha(), 1.0f);
}

TEST_F(LootTest, BoxStarsRaiseTheStatsByTheStarTable) {
  StartRun(6);
  // Seeding the same state before both rolls makes the box roll the same piece as the plain call,
  // so the two differ only by the star factors.
  world->random().InitState(5);
  const SobiData plain = gm->CreateSobiData(4);
  world->random().InitState(5);
  gm->CreateSobiBox(4, {0, 0, 9});
  Steps(1);
  const SobiData starred = Named("SobiBox")[0]->GetComponent<MtEnergyController>()->M_sobiData;
  // The product is cut to a whole number: an attack of 51 with a factor of 1.5 would give 76.
  EXPECT_EQ(starred.Atk, static_cast<int>(static_cast<float>(plain.Atk) * gm->weaponStarTable[4][0]));
  EXPECT_EQ(starred.Def, static_cast<int>(static_cast<float>(plain.Def) * gm->weaponStarTable[4][1]));
  EXPECT_GT(starred.Atk, plain.Atk);
}

TEST_F(LootTest, DropStarsFollowTheDaysChances) {
  StartRun(1);
  std::array<int, 6> day1{}, day10{};
  for (int i = 0; i < 2000; ++i) {
    ++day1[static_cast<size_t>(gm->DrawDropStar(1))];
    ++day10[static_cast<size_t>(gm->DrawDropStar(10))];
  }
  for (int star = 0; star < 6; ++star) {
    // Row 0 of the table is day 1 and row 9 is day 10, in percent. With 2000 draws and a tolerance
    // of 0.04, a 30 % star may come between 520 and 680 times.
    EXPECT_NEAR(day1[static_cast<size_t>(star)] / 2000.0, gm->dropTable[0][static_cast<size_t>(star)] / 100.0, 0.04)
        << "day 1, star " << star;
    EXPECT_NEAR(day10[static_cast<size_t>(star)] / 2000.0, gm->dropTable[9][static_cast<size_t>(star)] / 100.0, 0.04)
        << "day 10, star " << star;
  }
}

TEST_F(LootTest, EnergyPickupsPayTheirAmount) {
  StartRun(1);
  const int before = gm->crMtEnergy;
  // The amount is for each pickup and is not shared out: two of 150 pay 300.
  gm->createMtEnergy(2, 150);
  Steps(1);
  auto pickups = Named("MtEnergy");
  ASSERT_EQ(pickups.size(), 2u);
  for (auto* p : pickups) p->GetComponent<MtEnergyController>()->GetProc();
  Steps(1);
  EXPECT_EQ(gm->crMtEnergy, before + 300);
  EXPECT_TRUE(Named("MtEnergy").empty());
}

TEST_F(LootTest, TheWeaponBannerShowsForTwoSecondsAndFadesOut) {
  auto* banner = gm->M_WeaponGetDialog->GetComponent<WeaponGetDialogController>();
  banner->SetWeaponInfo(gm->CreateSobiData(2));
  // Looks at 1.95 s, 2.25 s and 2.6 s after the banner is set: still full, partly faded, then
  // gone.
  StepSeconds(1.95f);
  EXPECT_EQ(banner->M_CanvasGroup->alpha(), 1.0f);
  StepSeconds(0.3f);
  EXPECT_GT(banner->M_CanvasGroup->alpha(), 0.0f);
  EXPECT_LT(banner->M_CanvasGroup->alpha(), 1.0f);
  StepSeconds(0.35f);
  EXPECT_EQ(banner->M_CanvasGroup->alpha(), 0.0f);
}

}  // namespace
