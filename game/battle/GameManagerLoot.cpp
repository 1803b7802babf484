// What a run gives besides the material counters: new equipment (its roll, its stars and its entry
// into the owned list), the chests and pickups on the field, and the treasures taken from chests.
#include <algorithm>
#include <set>

#include "engine/core/World.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/defences/MtEnergyController.h"
#include "game/frontend/AdWatchController.h"
#include "game/frontend/RewardVideoController.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerNearDamageInterval.h"
#include "game/rules/CO.h"
#include "game/rules/GameManagerConst.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"
#include "game/rules/SobiData.h"
#include "game/ui/battle/HihoGetDialogController.h"
#include "game/ui/battle/WeaponGetDialogController.h"

using Const::CO;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kLevelFactor[] = {1, 3, 5, 7, 9, 11};
// Indexed by argRank from 0 to 6, while kLevelFactor above is indexed by level minus 1.
constexpr float kRankFactor[] = {0.1f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f};

// One row per equipment rank. atkFrom and atkTo are shares of the base values and serve defence as
// well as attack; effectBound is the upper bound for drawing the number of effects, and strengthTo
// is the largest share of an effect's base value.
struct RankRoll {
  float atkFrom, atkTo;
  int effectBound;
  float strengthTo;
};
constexpr RankRoll kRankRolls[] = {
    {0.2f, 0.4f, 2, 0.2f}, {0.3f, 0.5f, 3, 0.4f}, {0.4f, 0.6f, 4, 0.6f}, {0.5f, 0.7f, 5, 0.8f}, {0.6f, 0.8f, 6, 1.0f}};

}  // namespace

// Multiplies the two factors, cuts off the fraction and sorts the result into ranks 1 to 5. Level
// 5 with argRank 5 gives 9 * 1.5 = 13.5, cut to 13, so rank 3; level 6 with argRank 6 gives 22,
// the one pair that reaches rank 5. A level or argRank outside its table counts as 0 and ends in
// rank 1.
int GameManager::SobiRankOf(int level, int argRank) {
  const float lf = level >= 1 && level <= 6 ? kLevelFactor[level - 1] : 0.0f;
  const float rf = argRank >= 0 && argRank <= 6 ? kRankFactor[argRank] : 0.0f;
  const int e = static_cast<int>(lf * rf);
  if (e <= 4) return 1;
  if (e <= 7) return 2;
  if (e <= 13) return 3;
  if (e <= 18) return 4;
  return 5;
}

// Rolls a piece from a base entry without touching the save. The piece gets its real serial only
// when GetSobiDataProc puts it into the owned list.
SobiData GameManager::CreateSobiData(int argRank) {
  engine::Random& rnd = world().random();
  // Higher levels widen the choice of base pieces, up to MAX_SWORD_TYPE.
  const int kind = rnd.Range(0, std::min(SelectedLevel + 1, CO::MAX_SWORD_TYPE));
  SobiData piece = CO::GetSobiBase(kind);
  piece.sobiRank = SobiRankOf(SelectedLevel, argRank);
  // SobiRankOf returns 1 to 5, which matches the five rows; a new rank needs a new row here.
  const RankRoll& roll = kRankRolls[piece.sobiRank - 1];
  // Attack and defence are drawn separately from the same span. At rank 3 a base attack of 100
  // with a draw of 0.5 becomes 50.
  const float a = rnd.Range(roll.atkFrom, roll.atkTo);
  const float d = rnd.Range(roll.atkFrom, roll.atkTo);
  piece.Atk = static_cast<int>(a * static_cast<float>(piece.Atk));
  piece.Def = static_cast<int>(d * static_cast<float>(piece.Def));
  const int n = rnd.Range(0, roll.effectBound);
  if (n == 0) return piece;
  std::set<int> kinds;  // kept in rising order
  while (static_cast<int>(kinds.size()) < n) kinds.insert(rnd.Range(0, CO::WEAPON_EFFECT_TYPE_MAX));
  int slot = 0;
  for (int k : kinds) {
    piece.EffectType[static_cast<size_t>(slot)] = k;
    piece.EffectValue[static_cast<size_t>(slot)] = CO::GetWeaponEffectBase(k) * rnd.Range(0.1f, roll.strengthTo);
    ++slot;
  }
  piece.SNum = 0;
  return piece;
}

// Works on its own copy, so the caller's piece does not receive the serial. A full list leaves the
// list, the counter and the save unchanged.
void GameManager::GetSobiDataProc(SobiData getSobiData) {
  SaveData& save = SaveData::Instance();
  if (static_cast<int>(save.SwordSobiList.size()) >= CO::MAX_SOBI_CNT) return;
  const int s = save.Weapon_Next_SNum >= CO::SNUM_MAX ? 0 : save.Weapon_Next_SNum + 1;
  getSobiData.SNum = s;
  save.SwordSobiList.push_back(getSobiData);
  save.Weapon_Next_SNum = s;
  save.Save();
}

// Tests for a full list itself, because GetSobiDataProc refuses without a word and the player
// needs the alert. False means that the piece was not taken.
bool GameManager::GetSobiBox(SobiData getSobiData) {
  if (SFXManager* sfx = E_SFXManager.get()) sfx->PlayOpenEquipBox();
  SaveData& save = SaveData::Instance();
  if (static_cast<int>(save.SwordSobiList.size()) >= CO::MAX_SOBI_CNT) {
    DispAlert("装備が一杯です");
    return false;
  }
  GetSobiDataProc(getSobiData);
  if (GameObject* banner = M_WeaponGetDialog.get())
    if (auto* dialog = banner->GetComponent<WeaponGetDialogController>()) dialog->SetWeaponInfo(getSobiData);
  save.InfomationIconDispKbn = 1;
  // GetSobiDataProc saved before the icon flag was set, so the flag needs this second save.
  save.Save();
  UpdateInfomationIcon();
  return true;
}

void GameManager::CreateBonusChest(Vec3 position) {
  if (world().HasTemplate(BonusChestPrefab)) world().Instantiate(BonusChestPrefab, position, engine::IdentityQuat());
}

void GameManager::CreateHihoBox(Vec3 position) {
  if (world().HasTemplate(HihoBoxPrefab)) world().Instantiate(HihoBoxPrefab, position, engine::IdentityQuat());
}

// Lays the pickups near the egg, or near the origin when there is none: the first on one side, any
// further ones on the other. A count of 0 lays nothing.
void GameManager::createMtEnergy(int cnt, int value) {
  if (!world().HasTemplate(mtEnegyPrefab)) return;
  const Vec3 base = LifeObj ? LifeObj->transform().position() : Vec3(0.0f);
  for (int i = 0; i < cnt; ++i) {
    const Vec3 at = base + (i == 0 ? Vec3(-2.0f, 0.0f, 5.0f) : Vec3(2.0f, 0.0f, 5.0f));
    GameObject* o = world().Instantiate(mtEnegyPrefab, at, engine::IdentityQuat());
    if (auto* mt = o->GetComponent<MtEnergyController>()) {
      // mtKbn tells what the pickup carries: 1 goes with an amount in haveMt, 2 with a piece of
      // equipment in M_sobiData, as in CreateSobiBox.
      mt->mtKbn = 1;
      mt->haveMt = value;
    }
  }
}

// The piece is rolled when the box is placed, so its content is settled before anyone opens it.
// argRank counts twice: in the rank roll, and then through the star table.
void GameManager::CreateSobiBox(int argRank, Vec3 position) {
  if (!world().HasTemplate(SobiBoxPrefab)) return;
  SobiData piece = CreateSobiData(argRank);
  // The box's stars (0 to 5) raise the piece's attack and defence.
  const size_t star = static_cast<size_t>(std::clamp(argRank, 0, 5));
  // The factors, attack in column 0 and defence in column 1, apply to the values already rolled
  // and cut to whole numbers.
  piece.Atk = static_cast<int>(static_cast<float>(piece.Atk) * weaponStarTable[star][0]);
  piece.Def = static_cast<int>(static_cast<float>(piece.Def) * weaponStarTable[star][1]);
  GameObject* o = world().Instantiate(SobiBoxPrefab, position, engine::IdentityQuat());
  if (auto* mt = o->GetComponent<MtEnergyController>()) {
    mt->mtKbn = 2;
    mt->M_sobiData = piece;
  }
}

// Weighted draw over the stage's row. With weights 50, 30 and 20 a draw of 60 leaves 10 after the
// first and falls below zero at the second, giving star 1. Negative weights count as 0, a star of
// weight 0 is never hit, and a row without weight gives 0.
int GameManager::DrawDropStar(int stage) {
  const auto& row = dropTable[static_cast<size_t>(std::clamp(stage, 1, 10) - 1)];
  int sum = 0;
  for (int w : row) sum += std::max(0, w);
  if (sum <= 0) return 0;
  int r = world().random().Range(0, sum);
  for (int star = 0; star < static_cast<int>(row.size()); ++star) {
    r -= std::max(0, row[static_cast<size_t>(star)]);
    if (r < 0) return star;
  }
  return 0;
}

void GameManager::PlaceDayEndChests(Vec3 lastPos) {
  if (crStage != 5) {
    const float r = world().random().Range(0.0f, 1.0f);
    RewardVideoController* ads = Ads();
    // The bonus chest opens an ad offer, so it is placed only when a video can be played.
    if (r < GameManagerConst::BONUS_CHEST_PER && ads && ads->GetPlayAbleAdMovie())
      CreateBonusChest(GetRandomPosForTargetPos(lastPos, 2.0f));
  } else {
    // The boss day leaves an equipment box whose stars follow the day's drop chances.
    CreateSobiBox(DrawDropStar(crStage), GetRandomPosForTargetPos(lastPos, 2.0f));
  }
  CreateHihoBox(GetRandomPosForTargetPos(lastPos, 2.0f));
}

void GameManager::OpenBonusChest() {
  if (GameObject* dialog = AdWatchDialog.get())
    if (auto* offer = dialog->GetComponent<AdWatchController>()) {
      offer->CanvasGroupEnable(true);
      auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr;
      // Wounded means strictly below half: 49 of 100 counts, 50 does not. The test of maxHp keeps
      // the division away from zero.
      const bool wounded =
          hero && hero->maxHp > 0 && static_cast<float>(hero->hp) / static_cast<float>(hero->maxHp) < 0.5f;
      offer->InitSetup(wounded ? 4 : 3);
    }
  if (SFXManager* sfx = E_SFXManager.get()) sfx->PlayOpenAdBox();
}

void GameManager::OpenHihouChest() {
  if (GameObject* dialog = HihouGetDialog.get()) {
    dialog->SetActive(true);
    if (auto* c = dialog->GetComponent<HihoGetDialogController>()) c->InitSetup();
  }
  if (SFXManager* sfx = E_SFXManager.get()) sfx->PlayGetHihou();
}

// The find is recorded before the effects are refreshed. Number 19 works through the build objects
// as well, so they are updated too; the hero is refreshed for every treasure.
void GameManager::GetTargetHihou(int getHihouNo) {
  RunRecords::Instance().FindTreasure(getHihouNo);
  if (getHihouNo == 19) UpdateHihouEffectForAllBuildObj();
  if (auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr) {
    hero->UpdateHihouEffect();
    hero->updateHp(0, false);
  }
}

// Can be called repeatedly: without treasure 19 it does nothing, and objects that already carry
// the component are skipped, so none is asked to add a second. Rebuilt objects get theirs when a
// resumed run calls this.
void GameManager::UpdateHihouEffectForAllBuildObj() {
  if (SaveData::Instance().HihouList[19] != 1) return;
  for (GameObject* o : world().FindGameObjectsWithTag("BuildObj")) {
    if (o->GetComponent<PlayerNearDamageInterval>()) continue;
    // Objects that have no aura to give do not answer and are left as they are.
    o->SendMessage("AddNearDamageComponent");
  }
}

// RestoreBuildObjSoldier calls UpdateHihouEffectForAllBuildObj by its name as a string, so
// renaming it means changing that string too.
ENGINE_METHODS(GameManager, ENGINE_METHOD(GameManager, OpenBonusChest), ENGINE_METHOD(GameManager, OpenHihouChest),
               ENGINE_METHOD(GameManager, GetTargetHihou), ENGINE_METHOD(GameManager, UpdateHihouEffectForAllBuildObj),
               ENGINE_METHOD(GameManager, createMtEnergy));
