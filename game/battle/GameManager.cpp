/*
 * Drives a battle run as a state machine over crState. NewGameProc resets the save record, and
 * GameStartProc then sets up the field from it, or resumes a saved run; WaveStartProc opens a day,
 * Update spawns its enemies on a timer, and removeFromEnemyList counts the kills and closes the
 * day with a countdown. Much of the run lives twice, in the controller's fields and in SaveData:
 * SaveProc copies fields to the record and GameStartProc reads them back, so a new resumable value
 * needs a line in both. Most scene objects are optional, and a step whose object is absent is
 * skipped.
 */
#include "game/battle/GameManager.h"
#include "game/rules/RunRecords.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CheckedNumbers.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SoundManager.h"
#include "game/battle/CheckMove.h"
#include "game/defences/EggColorController.h"
#include "game/defences/LifeController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyGateController.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/BattleTables.h"
#include "game/rules/CO.h"
#include "game/rules/GameManagerConst.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/EnemyRestartCntController.h"
#include "game/ui/battle/InfomationBoxController.h"
#include "game/ui/battle/ScreenSwitch.h"

using Const::CO;
using engine::GameObject;
using engine::Vec3;

namespace {

// Calls a named operation of another part of the game on every behaviour of `target` that has it.
template <class... A>
void Send(GameObject* target, std::string_view method, A... args) {
  if (!target) return;
  // The extra Arg(0) keeps the array from having zero length when there are no arguments. The span
  // leaves it out: "GameEndStop" sends 0 of 1 entries, "UpdateNeedMt" 2 of 3.
  const engine::Arg list[] = {engine::Arg(args)..., engine::Arg(0)};
  target->SendMessage(method, std::span<const engine::Arg>(list, sizeof...(A)));
}

// Both parameters are taken by value so that they live in the coroutine's own frame; a reference
// to the caller's action would dangle once the wait begins.
engine::Routine WaitThenRun(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds{seconds};
  action();
}

}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------------

void GameManager::Awake() {
  DispEnemyFlg = true;
  ConfirmUIKbn = -1;
  // Must come before the camera lines below, because mainCamera may be filled only here.
  FindSceneReferences();
  // The camera's place on its rig, before the title and the menu move it about.
  if (GameObject* cam = mainCamera.get()) {
    cameraLocalPosition_ = cam->transform().localPosition();
    cameraLocalRotation_ = cam->transform().localRotation();
  }
}

void GameManager::FindSceneReferences() {
  engine::World& w = world();
  // References set by the template win; only empty ones are looked up. Inactive objects are
  // searched too, since the canvas and the countdown object may be switched off at this point.
  auto byName = [&](engine::Ref<GameObject>& ref, const char* name) {
    if (!ref) ref = w.FindIncludingInactive(name);
  };
  if (!LifeObj) LifeObj = w.FindWithTag("Life");
  if (!mainCamera) mainCamera = w.FindWithTag("MainCamera");
  if (!AlertUI) AlertUI = w.FindWithTag("AlertUI");
  byName(BattleUICanvas, "BattleUICanvas");
  byName(EnemyReStartCntObj, "EnemyReStartCnt");
  byName(InfomationBox, "InfomationBox");
  byName(ConfirmUI, "ConfirmUI");
  byName(M_BuildNavimesh, "BuildNavimesh");
  // The order of this list matters: GameStartProc opens the gates with the lowest indexes and
  // SpawnEnemyOfType walks the same indexes.
  if (enemyGate.empty()) {
    for (auto* gate : w.FindObjectsOfType<EnemyGateController>(true)) enemyGate.emplace_back(&gate->gameObject());
  }
  if (!E_SFXManager) E_SFXManager = w.FindObjectOfType<SFXManager>(true);
}

void GameManager::Start() {
  GameManagerUpdateFlg = true;
  SaveData& save = SaveData::Instance();
  for (int i = 0; i < CO::MAX_SWORD_TYPE; ++i) SwordPrefab[i] = "Prefab/Sword" + std::to_string(i);
  // A player without any weapon gets a first one, written at once, so the equipment list is not
  // empty when updateCharactor equips the hero below.
  if (save.SwordSobiList.empty()) {
    SobiData first;
    first.SNum = 0;
    first.sobiRank = 1;
    first.sobiType = 0;
    first.sobiNo = 0;
    first.Atk = 20;
    first.Def = 20;
    save.SwordSobiList.push_back(first);
    save.Save();
  }
  for (int i = 0; i < CO::MAX_SWORD_TYPE; ++i) SwordSprite[i] = "sword" + std::to_string(i);
  crChara = save.CrCharaNo;
  sgm = ShareGameManager::Instance();
  SetState(STATE_IDLE);
  passTimeSecCnter = 0;
  // These copies must be loaded before a run starts: GameStartProc calls UpdateMtKyoka(0) and
  // UpdateMtCristal(0), which write the fields back to the record and would otherwise overwrite
  // the player's stock.
  CrMtKyoka = save.MtKyoka;
  CrMtCrystal = save.MtCrystal;
  updateCharactor();
  dropTable = BattleTables::InitSetupDropTable();
  weaponStarTable = BattleTables::InitSetupWeaponStarTable();
  SetCameraFollow(false);
  HideBattleUI();
  UpdateInfomationIcon();
}

void GameManager::Update() {
  if (!GameManagerUpdateFlg) return;
  const float dt = world().time().deltaTime();
  if (crState == STATE_WAVE) {
    delta += dt;
    // The time over the interval is dropped, so enemies are at least one interval apart. The timer
    // also restarts when nothing is spawned, and it runs only during a wave.
    if (delta > enemySpawnInterval) {
      delta = 0;
      if (dispedEnemyCnt < crStageEnemySum && DispEnemyFlg) SpawnEnemy();
    }
  }
  if (crState == STATE_WAVE) {
    passTimeSec += dt;
    // The clock adds up every wave frame, but the label is rewritten only on every 32nd: the
    // counter climbs from 0 to 31 in 31 frames, and the next frame finds it above 30.
    if (passTimeSecCnter > 30) {
      passTimeSecCnter = 0;
      UpdatePassTimeSec();
    } else {
      ++passTimeSecCnter;
    }
  }
}

void GameManager::OnApplicationPause(bool paused) {
  // The app may be closed while it is in the background: keep the run resumable.
  if (paused && crState != STATE_IDLE) SaveProc();
}

// --- Wave loop ---------------------------------------------------------------------------------

void GameManager::SpawnEnemy() { SpawnEnemyOfType(world().random().Range(0, EnemyTypesOfLevel(SelectedLevel))); }

void GameManager::SpawnEnemyOfType(int type) {
  engine::Random& rnd = world().random();
  // Nothing has been counted yet at this point, so a type without a template uses up no enemy of
  // the day; Update draws a new type after the next interval.
  if (type < 0 || type >= static_cast<int>(EnemyPrefab.size()) || !world().HasTemplate(EnemyPrefab[type])) {
    engine::LogError("no enemy template of type {}", type);
    return;
  }
  EnemyManager record;
  GameObject* enemy = world().Instantiate(EnemyPrefab[type]);
  // The boss is the last enemy of a boss day. The count is not raised yet, hence the + 1: on day
  // 5, with 10 enemies, it is the one that finds dispedEnemyCnt at 9.
  const bool boss = dispedEnemyCnt + 1 == crStageEnemySum && IsBossStage(crStage);
  if (boss) enemy->transform().SetLocalScale(enemy->transform().localScale() * 2.0f);

  // Takes the open gates in turn: with openGateNo 3 the enemies come from 0, 1, 2, 0 and so on.
  const int g = nextSpawnGateNo;
  nextSpawnGateNo = g + 1 < openGateNo ? g + 1 : 0;
  // The upper bound of the integer Range is excluded, so the distance is 1 or 2 on each axis and
  // the sign is a coin toss. No enemy stands on the gate's centre: a gate at x = 10 with dx 2 and
  // sx 0 gives x = 8.
  const int dx = rnd.Range(1, 3);
  const int dz = rnd.Range(1, 3);
  const int sx = rnd.Range(0, 2);
  const int sz = rnd.Range(0, 2);
  Vec3 gatePos{0.0f};
  if (g < static_cast<int>(enemyGate.size()))
    if (GameObject* gate = enemyGate[g].get()) gatePos = gate->transform().position();
  const Vec3 spawnPos =
      gatePos + Vec3(static_cast<float>(sx == 1 ? dx : -dx), 0.0f, static_cast<float>(sz == 1 ? dz : -dz));

  enemy->transform().SetPosition(spawnPos);
  if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) agent->Warp(spawnPos);
  // Turned after the move, so that the direction is taken from the spawn place.
  if (GameObject* life = LifeObj.get()) enemy->transform().LookAt(life->transform().position());

  EnemyController* controller = enemy->GetComponent<EnemyController>();
  if (controller) {
    // enemyNo is the key by which removeFromEnemyList and DamageForTargetEnemy find this enemy, so
    // it is set before the enemy is listed.
    controller->enemyNo = enemyCnter;
    controller->EnemyType = type;
    controller->BossKbn = boss ? 1 : 0;
  } else {
    engine::LogError("enemy template '{}' has no EnemyController", EnemyPrefab[type]);
  }
  world().InstantiateIfPresent(EnemyAppearEffect, spawnPos - Vec3(0.0f, 1.2f, 0.0f), engine::IdentityQuat());
  // Numbers run from 0 to SNUM_MAX and then start again at 0. They carry on from day to day; only
  // GameStartProc resets them.
  enemyCnter = enemyCnter + 1 > CO::SNUM_MAX ? 0 : enemyCnter + 1;

  record.m_Instance = enemy;
  record.m_EnemyController = controller;
  // crEnemyCnt falls again with each kill, while dispedEnemyCnt only grows during the day and
  // stops the spawning once it reaches crStageEnemySum.
  ++crEnemyCnt;
  ++dispedEnemyCnt;
  enemyList.push_back(record);
}

bool GameManager::IsBossStage(int stage) { return stage == 5 || stage == 10; }

// Level 1 draws from types 0 and 1, and each further level adds one type until MAX_ENEMY_TYPE is
// reached.
int GameManager::EnemyTypesOfLevel(int level) { return std::min(level + 1, CO::MAX_ENEMY_TYPE); }

int GameManager::EnemySumOfStage(int stage) {
  if (stage <= 4) return 5;
  if (stage <= 6) return 10;
  return 15;
}

void GameManager::WaveStartProc() {
  if (crStage == 0)
    if (auto* box = InfomationBox ? InfomationBox->GetComponent<InfomationBoxController>() : nullptr)
      box->HideInfomationBox();
  // There is no day after the last: a run resumed in the middle of day 10 plays day 10 again.
  if (crStage < CO::GAME_CLEAR_STAGE) ++crStage;
  UpdateDayLb();
  // The list and counters are cleared before the state changes, so listeners of stateChanged and
  // dayStarted already see the new day, and Update never compares old counts with the new total.
  enemyList.clear();
  crEnemyCnt = 0;
  dispedEnemyCnt = 0;
  killEnemyCnt = 0;
  crStageEnemySum = EnemySumOfStage(crStage);
  SetState(STATE_WAVE);
  events.dayStarted.Emit(crStage);
}

std::string GameManager::DayText(int stage) {
  return stage != 0 ? fmt::format("Day:{}/{}", stage, CO::GAME_CLEAR_STAGE) : std::string("Day:--");
}

std::string GameManager::PassTimeText(float seconds) {
  // 125 seconds give 2 minutes and 5 seconds, shown as "02:05". There is no hour field: 3600
  // seconds read "60:00".
  const int minutes = engine::platform::CheckedInt(seconds / 60.0f);
  const int secs = engine::platform::CheckedInt(std::fmod(seconds, 60.0f));
  return fmt::format("{:02}:{:02}", minutes, secs);
}

void GameManager::UpdateDayLb() { SetLabel(StageLb, DayText(crStage)); }

void GameManager::UpdatePassTimeSec() { SetLabel(PassTimeSecLb, PassTimeText(passTimeSec)); }

void GameManager::removeFromEnemyList(int argNo) {
  Vec3 lastPos{0.0f};
  bool found = false;
  for (int i = static_cast<int>(enemyList.size()) - 1; i >= 0; --i) {
    EnemyController* c = enemyList[i].m_EnemyController.get();
    if (c && c->enemyNo == argNo) {
      // Kept because the day-end chests are placed where the last enemy fell, and its list entry
      // is erased below.
      lastPos = c->transform().position();
      RunRecords::Instance().MeetEnemy(c->EnemyType, c->lv,
                                       {c->maxHp, static_cast<int>(c->atk), static_cast<int>(c->def)});
      enemyList.erase(enemyList.begin() + i);
      --crEnemyCnt;
      ++killEnemyCnt;
      ++runKillCnt;
      found = true;
      break;
    }
  }
  // A report of no listed enemy ends no day, not even one already cleared (it would start the
  // countdown and the day's end a second time).
  if (!found || killEnemyCnt < crStageEnemySum) return;
  // The state leaves the wave before StageClearProc saves, so the record holds STATE_INTERVAL and
  // a resumed run returns to the countdown instead of the fight.
  SetState(STATE_INTERVAL);
  if (crStage == CO::GAME_CLEAR_STAGE) {
    // After the last day there are no chests and no save here, only the countdown of kind 2.
    StartCountdown(static_cast<float>(GameManagerConst::NEXT_WAVW_BOSS_INTERVAL), 2);
    if (static_cast<int>(SaveData::Instance().SwordSobiList.size()) >= CO::MAX_SOBI_CNT)
      DispAlert("装備が一杯です。\n新たな装備を取得するには不要な装備を削除してください。");
  } else {
    lastKillPos = lastPos;
    PlaceDayEndChests(lastPos);
    StageClearProc();
  }
  events.dayCleared.Emit(crStage);
}

void GameManager::SetState(int state) {
  // Setting the current state again is ignored, so listeners hear only real changes. The field is
  // updated before the event, so a listener that reads crState finds the new value.
  if (state == crState) return;
  const int before = crState;
  crState = state;
  events.stateChanged.Emit(before, state);
}

void GameManager::EndRunRecord(RunEnd how) {
  // Day 0 in the record means there is no run to resume. The controller's own crStage keeps the
  // day reached, which the row below needs.
  SaveData::Instance().crStage = 0;
  // The run's row in the player's own records: its level, how far it went and how.
  RunRecords::Run run;
  run.level = SelectedLevel;
  run.clear = how == RunEnd::Clear;
  run.day = crStage;
  run.kills = runKillCnt;
  run.deaths = playerDeathCnt;
  run.eggDamage = eggAllDamage;
  run.seconds = static_cast<int>(passTimeSec);
  // A rank exists only for a cleared run; any other end is stored as -1.
  run.rank = run.clear ? clearRank_ : -1;
  RunRecords::Instance().AddRun(run);
  events.runEnded.Emit(how);
}

void GameManager::StageClearProc() {
  SaveData& save = SaveData::Instance();
  const int idx = SelectedLevel - 1;
  // The best day of a level only rises. Level 1 uses slot 0, and a level outside the table is not
  // recorded.
  if (idx >= 0 && idx < SaveData::kLevelCount && save.MaxPassDayAtLevel[idx] < crStage)
    save.MaxPassDayAtLevel[idx] = crStage;
  // Started before SaveProc, which stores the countdown's remaining time in the record.
  StartCountdown(static_cast<float>(GameManagerConst::NEXT_WAVW_INTERVAL), 1);
  SaveProc();
  // The day's last kill is reported before its experience is paid: the record is written once
  // more at the end of the frame, so that the day's end on disk holds that kill's level too.
  dayEndWritePending_ = true;
}

void GameManager::LateUpdate() {
  if (!dayEndWritePending_) return;
  dayEndWritePending_ = false;
  // The run may have ended since the flag was set; in that case nothing more is written. The
  // record goes to disk as it stands, without copying the controller's fields again.
  if (RunUnderWay()) SaveData::Instance().Save();
}

EnemyRestartCntController* GameManager::Countdown() const {
  GameObject* o = EnemyReStartCntObj.get();
  return o ? o->GetComponent<EnemyRestartCntController>() : nullptr;
}

// The kind tells the countdown what it leads to: 4 is used before the first day, 1 between days
// and 2 after the last day.
void GameManager::StartCountdown(float seconds, int kind) {
  if (GameObject* o = EnemyReStartCntObj.get()) o->SetActive(true);
  if (auto* c = Countdown()) c->StartCnter(seconds, kind);
}

// --- Run start, resume, saving -----------------------------------------------------------------

int GameManager::StartMtEnergyOfLevel(int level) { return level <= 2 ? 1000 : level <= 4 ? 2000 : 3000; }

int GameManager::OpenGatesOfLevel(int level) { return level <= 2 ? 2 : level <= 4 ? 3 : 4; }

void GameManager::NewGameProc(int argLevel) {
  SaveData& save = SaveData::Instance();
  SelectedLevel = argLevel;
  // GameStartProc reads the level back from the record, so it has to be stored there as well as in
  // the field.
  save.CrSelectedLevel = argLevel;
  SetLifeValue(true);
  save.BaseLife = baseLifeMax;
  save.crStage = 0;
  save.BuildObjSaveFlg = false;
  save.SoldierSaveFlg = false;
  passTimeSec = 0;
  eggAllDamage = 0;
  playerDeathCnt = 0;
  eggDestroyCnt = 0;
  // Every treasure slot is reset to -1 before the hero's own one, if it has one, is set to 1; the
  // other way round the fill would wipe it.
  save.HihouList.fill(-1);
  const int own = CO::GetInitHaveHiho(crChara);
  if (own >= 0 && own < SaveData::kHihouCount) save.HihouList[own] = 1;
  ResetLevelProc();
  save.RebornAbleCnt = CO::DEFAULT_REBORN_CNT;
  // The record has to be complete here, because GameStartProc takes the day and the level from it.
  save.Save();
  if (auto* box = InfomationBox ? InfomationBox->GetComponent<InfomationBoxController>() : nullptr) {
    box->SetInfomationText("壁や兵を設置して敵を迎え撃て");
    box->FadeoutProc(7, 1);
  }
  GameStartProc(true);
  Analytics().LogEvent("StartLv " + std::to_string(argLevel), {{"level", argLevel}});
}

engine::platform::Analytics& GameManager::Analytics() const {
  return analytics ? *analytics : engine::platform::Analytics::Get();
}

void GameManager::SetLifeValue(bool newGameFlg) {
  // The maximum is worked out afresh from the egg's enhancement each time. A new game starts with
  // full life, a resumed one with the life in the record.
  baseLifeMax = GetMaxLife();
  baseLife = newGameFlg ? baseLifeMax : SaveData::Instance().BaseLife;
}

int GameManager::GetMaxLife() const {
  return CO::KyokaTamagoKara(SaveData::Instance().Kyoka_Egg) + GameManagerConst::EGG_LIFE_BASE;
}

void GameManager::ResetLevelProc() {
  SaveData& save = SaveData::Instance();
  if (!sgm) sgm = ShareGameManager::Instance();
  // The hero goes back to level 1, so the experience it needs is the table's entry for level 2.
  // Without a ShareGameManager the earlier value stays.
  if (sgm) save.crNeedExp = sgm->GetExpTableValue(2);
  save.crCharaLv = 1;
  save.Save();
}

void GameManager::GameStartProc(bool newGameFlg) {
  SaveData& save = SaveData::Instance();
  // SaveProc stores neither the kill count nor the starting stock, so after a resume these cover
  // only the time since then.
  runKillCnt = 0;
  runStartMtKyoka = save.MtKyoka;
  runStartSobiCnt = static_cast<int>(save.SwordSobiList.size());
  enemyCnter = 0;
  soldierList.clear();
  crBattleMode = 0;
  nextSpawnGateNo = 0;
  // A record written by an older build may hold a day past the last one; it resumes on the last.
  crStage = std::min(save.crStage, CO::GAME_CLEAR_STAGE);
  SelectedLevel = save.CrSelectedLevel;
  // Far above the spawn interval, so the first frame of the first wave spawns an enemy without
  // waiting.
  delta = 99;
  SetLifeValue(newGameFlg);
  if (GameObject* life = LifeObj.get())
    if (engine::Transform* egg = life->transform().Find("Egg"))
      if (auto* color = egg->gameObject().GetComponent<EggColorController>()) color->UpdateEggColor(SelectedLevel - 1);
  UpdateNeedMtForPut();
  AppearBattleUI();
  SetCameraFollow(true);
  // The rig turns, and the camera on it takes its own place on the rig again: turning only the
  // camera would leave the rig, which aims the hero and the placement preview, where it was.
  if (GameObject* cam = mainCamera.get()) {
    cam->transform().SetLocalPosition(cameraLocalPosition_);
    cam->transform().SetLocalRotation(cameraLocalRotation_);
  }
  if (auto* rig = CameraRig()) rig->LookAtPoint(Vec3(0.0f, 1.0f, 10.0f));
  if (auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr) hero->GameStartProc(newGameFlg);
  if (auto* equipment = playerObj ? playerObj->GetComponent<PlayerEquipmentController>() : nullptr)
    equipment->UpdateWeaponImage();
  UpdateDayLb();
  updateBaseLife(0, false);
  // Gates below this index open and the others are closed. Level 3 opens gates 0, 1 and 2, the
  // same ones SpawnEnemyOfType takes in turn.
  openGateNo = OpenGatesOfLevel(SelectedLevel);
  for (int i = 0; i < static_cast<int>(enemyGate.size()); ++i)
    if (GameObject* gate = enemyGate[i].get())
      if (auto* c = gate->GetComponent<EnemyGateController>()) c->SetGateState(i < openGateNo);
  SetPicture(EggLifeImage, EggLifeSp, SelectedLevel - 1);
  // A new game waits in STATE_PRE_WAVE on day 0; the first WaveStartProc raises it to day 1.
  if (newGameFlg) {
    SetState(STATE_PRE_WAVE);
    crMtEnergy = StartMtEnergyOfLevel(SelectedLevel);
    StartCountdown(static_cast<float>(GameManagerConst::STAGE_PRE_TIME), 4);
  } else {
    SetState(save.GameCrState);
    // A run saved between days gets back the seconds it had left, with the kind its day calls for.
    // A run saved in another state gets a short fixed countdown.
    if (crState == STATE_INTERVAL)
      StartCountdown(save.GameIntervalNokoriSec, crStage < CO::GAME_CLEAR_STAGE ? 1 : 2);
    else
      StartCountdown(3.0f, 1);
    RestoreBuildObjSoldier();
    passTimeSec = save.PassTimeSec;
    eggAllDamage = save.EggAllDamage;
    playerDeathCnt = save.playerDeathDCnt;
    eggDestroyCnt = save.EggDestroyCnt;
    crMtEnergy = save.mtValue;
    UpdatePassTimeSec();
  }
  enemySpawnInterval = 1.0f;
  // Comes after RestoreBuildObjSoldier, so that the navigation mesh is updated with the restored
  // objects in place.
  NavimeshUpdate();
  if (SoundManager* music = SoundManager::Find(world())) {
    music->StopTitle();
    music->PlayGame();
  }
  // A change of 0 refreshes the label, but it also writes the field to the record. It must follow
  // the branches above, which set crMtEnergy, or the energy of an earlier run would replace the
  // saved one.
  updateMtEnergy(0);
  UpdateMtKyoka(0);
  UpdateMtCristal(0);
}

void GameManager::updateCharactor() {
  if (crChara < 0 || crChara >= CO::MAX_HERO) {
    engine::LogWarning("hero {} does not exist; hero 0 takes the field", crChara);
    crChara = 0;
  }
  // Looked up before the new hero exists, because afterwards two objects would carry the "Player"
  // tag.
  GameObject* old = world().FindWithTag("Player");
  // Without a template the hero already in the scene is kept, and only the face picture follows
  // crChara.
  if (!world().HasTemplate(PlayerPrefab[crChara])) {
    engine::LogWarning("no hero template '{}'; the scene's hero stays", PlayerPrefab[crChara]);
    playerObj = old;
    SetPicture(CharaFaceImage, CharaFaceSp, crChara);
    return;
  }
  Vec3 pos{0.0f};
  engine::Quat rot = engine::IdentityQuat();
  if (old) {
    pos = old->transform().localPosition();
    rot = old->transform().localRotation();
  }
  GameObject* hero = world().Instantiate(PlayerPrefab[crChara], pos, rot);
  hero->tag = "Player";
  playerObj = hero;
  if (auto* follow = CameraRig()) follow->Target = hero;
  if (auto* chara = hero->GetComponent<MyCharaController>()) {
    // The number is set before the setup call, so that the setup can already go by it.
    chara->MyCharaNo = crChara;
    chara->InitSetUpForGameScene();
  }
  if (auto* equipment = hero->GetComponent<PlayerEquipmentController>())
    equipment->UpdateEquipment(SaveData::Instance().CrSobiSNum);
  if (old && old != hero) {
    // Both heroes stand in the same place, so the old capsule is switched off before the removal
    // and cannot push against the new one.
    if (auto* capsule = old->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
    world().Destroy(old);
  }
  SetPicture(CharaFaceImage, CharaFaceSp, crChara);
}

bool GameManager::RunUnderWay() const {
  return crState == STATE_PRE_WAVE || crState == STATE_WAVE || crState == STATE_INTERVAL;
}

void GameManager::SaveProc() {
  // Only a run under way is written. Once game over or the clear has saved day 0, the controller
  // still holds the old day: writing it would offer the lost or cleared run again. Before a run
  // starts there is nothing of it to write.
  if (!RunUnderWay()) return;
  SaveData& save = SaveData::Instance();
  SaveBuildObjSoldier();
  // The material energy is not copied here: updateMtEnergy writes it to the record at each change.
  save.MtKyoka = CrMtKyoka;
  save.MtCrystal = CrMtCrystal;
  save.crStage = crStage;
  save.GameCrState = crState;
  // Without a countdown, or below without a hero, the record keeps its earlier value instead of
  // being set to zero.
  if (auto* c = Countdown()) save.GameIntervalNokoriSec = c->nokoriTimeForNextWave;
  if (auto* hero = playerObj ? playerObj->GetComponent<CharactorBaseClass>() : nullptr) save.CrHp = hero->hp;
  save.BaseLife = baseLife;
  save.PassTimeSec = passTimeSec;
  save.EggAllDamage = eggAllDamage;
  save.playerDeathDCnt = playerDeathCnt;
  save.EggDestroyCnt = eggDestroyCnt;
  save.Save();
}

void GameManager::EnshutuPrepare() {
  // Set first: outside STATE_WAVE Update spawns nothing more and stops the clock, and SaveProc
  // refuses to write.
  SetState(STATE_ENSHUTU);
  for (auto& e : enemyList)
    if (EnemyController* c = e.m_EnemyController.get()) c->GameEndStop();
  for (auto& s : soldierList) Send(s.m_Instance.get(), "GameEndStop");
  if (auto* move = playerObj ? playerObj->GetComponent<PlayerMoveController>() : nullptr) move->MoveFlg = false;
}

void GameManager::CameraToEgg() {
  // The rig must stop following the hero first, or it could carry the camera away from the place
  // set below.
  SetCameraFollow(false);
  GameObject* cam = mainCamera.get();
  if (!cam) return;
  cam->transform().SetPosition(Vec3(0.0f, 2.29f, -4.69f));
  // The camera aims 2 units above the egg's position, or above the origin when there is no egg
  // object.
  const Vec3 egg = LifeObj ? LifeObj->transform().position() : Vec3(0.0f);
  cam->transform().LookAt(egg + Vec3(0.0f, 2.0f, 0.0f));
}

void GameManager::ShowCanvas(const engine::Ref<GameObject>& canvas, bool show) { screens::Show(canvas.get(), show); }

LifeController* GameManager::Egg() const {
  GameObject* life = LifeObj.get();
  return life ? life->GetComponent<LifeController>() : nullptr;
}

void GameManager::HideBattleUI() { ShowCanvas(BattleUICanvas, false); }
void GameManager::AppearBattleUI() { ShowCanvas(BattleUICanvas, true); }
void GameManager::HideFrontUI() {
  ShowCanvas(PlayerDeathUI, false);
  ShowCanvas(KakinUI, false);
  ShowCanvas(MtChangeUI, false);
}

ThirdPersonCamera2* GameManager::CameraRig() const {
  // Looked up by name at every call and not kept, so callers must expect null when the scene has
  // no rig.
  GameObject* rig = world().Find("MultipurposeCameraRig");
  return rig ? rig->GetComponent<ThirdPersonCamera2>() : nullptr;
}

void GameManager::SetCameraFollow(bool follow) {
  if (auto* camera = CameraRig()) camera->PlayerHormingFlg = follow;
}

void GameManager::UpdateWeaponImage(int weaponNo) { SetPicture(WeaponImage, SwordSprite, weaponNo); }

// --- Action buttons ----------------------------------------------------------------------------

void GameManager::PushAtkBtn() {
  // In mode 1 the attack button places an object instead. While placing is not possible the press
  // does nothing, and it does not fall through to a sword swing.
  if (crBattleMode == 1) {
    if (PutAbleTimingFlg) PushPutBtn();
  } else if (GameObject* hero = playerObj.get()) {
    if (auto* anim = hero->GetComponentInChildren<engine::Animator>(true)) anim->SetTrigger("AtkTrg");
  }
  HeroCheckMoveRest();
}

void GameManager::PushJumpBtn() {
  if (auto* move = playerObj ? playerObj->GetComponent<PlayerMoveController>() : nullptr) move->JumpAction();
  HeroCheckMoveRest();
}

void GameManager::PushShieldBtnPointerDown() {
  if (auto* move = playerObj ? playerObj->GetComponent<PlayerMoveController>() : nullptr) move->ShieldStartAction();
  HeroCheckMoveRest();
}

void GameManager::PushShieldBtnPointerUp() {
  // A move that is not null also proves that playerObj is set, which the hero lookup further down
  // relies on.
  auto* move = playerObj ? playerObj->GetComponent<PlayerMoveController>() : nullptr;
  if (!move) return;
  move->ShieldEndAciton();
  // Letting go of the guard while down must not let the fallen hero walk; its revival frees it.
  if (auto* hero = playerObj->GetComponent<MyCharaController>(); hero && !hero->aliveFlg) move->MoveFlg = false;
}

void GameManager::HeroCheckMoveRest() {
  // Reached from attack, jump and pressing the guard; letting go of the guard does not restart the
  // wait.
  if (auto* check = playerObj ? playerObj->GetComponent<CheckMove>() : nullptr) check->CheckMoveRest();
}

void GameManager::UpdateInfomationIcon() {
  GameObject* icon = InfomationIcon.get();
  if (!icon) return;
  // The icon is hidden by its alpha alone; the object stays active.
  const float alpha = SaveData::Instance().InfomationIconDispKbn == 1 ? 1.0f : 0.0f;
  if (auto* g = icon->GetComponent<engine::ui::Graphic>()) g->color.a = alpha;
}

// --- Counters and services ---------------------------------------------------------------------

void GameManager::updateMtEnergy(int zobun) {
  // zobun is a signed change, and 0 only refreshes. The field, the label and the record are
  // brought into line and saved on every call, as in the two methods below.
  crMtEnergy = CO::GetMaterialZogen(crMtEnergy, zobun);
  SetLabel(mtEnegyTx, std::to_string(crMtEnergy));
  SaveData::Instance().mtValue = crMtEnergy;
  SaveData::Instance().Save();
}

void GameManager::UpdateMtKyoka(int zobun) {
  CrMtKyoka = CO::GetMaterialZogen(CrMtKyoka, zobun);
  SetLabel(MtKyokaTx, std::to_string(CrMtKyoka));
  SaveData::Instance().MtKyoka = CrMtKyoka;
  SaveData::Instance().Save();
}

void GameManager::UpdateMtCristal(int zobun) {
  CrMtCrystal = CO::GetMaterialZogen(CrMtCrystal, zobun);
  SetLabel(MtCrystalTx, std::to_string(CrMtCrystal));
  SaveData::Instance().MtCrystal = CrMtCrystal;
  SaveData::Instance().Save();
}

void GameManager::UpdateMtSozaiBySave() {
  const SaveData& save = SaveData::Instance();
  // Used when the record's amounts were changed elsewhere. They must be copied in first, because
  // the three calls below write the fields back and would otherwise undo that change.
  crMtEnergy = save.mtValue;
  CrMtKyoka = save.MtKyoka;
  CrMtCrystal = save.MtCrystal;
  updateMtEnergy(0);
  UpdateMtKyoka(0);
  UpdateMtCristal(0);
}

void GameManager::UpdateNeedMtForPut() {
  const float s = CO::KyokaShigenCalc(SaveData::Instance().Kyoka_Shigen);
  // s is the share taken off the base cost, and the fraction is cut: with s = 0.25 a base of 50
  // would cost 37, from 37.5.
  needMtForBuild = static_cast<int>((1.0f - s) * static_cast<float>(GameManagerConst::NEED_MT_FOR_BUILD_BASE));
  NeedMtForSol = static_cast<int>((1.0f - s) * static_cast<float>(GameManagerConst::NEED_MT_FOR_SOL_BASE));
  Send(FunctionBtnList.get(), "UpdateNeedMt", needMtForBuild, NeedMtForSol);
}

void GameManager::DispAlert(std::string dispMes) {
  if (GameObject* o = AlertUI.get())
    if (auto* a = o->GetComponent<AlertUIController>()) a->SetAlertMes(std::move(dispMes));
}

void GameManager::NavimeshUpdate() {
  GameObject* root = M_BuildNavimesh.get();
  if (!root) return;
  // The build-object root's own builder when it has one, else the surface it carries.
  if (!root->SendMessage("UpdateNaviMesh"))
    if (auto* surface = root->GetComponent<engine::NavMeshSurface>()) surface->UpdateNavMesh();
}

// Invoke finds the method by its name, so this string has to change along with it.
void GameManager::NavimeshUpdateDelay(float delay) { Invoke("NavimeshUpdate", delay); }

void GameManager::DelayMethod(float waitTime, std::function<void()> action) {
  // The action runs later, when objects it captured may be gone; it should hold them through a Ref
  // and check it.
  StartCoroutine(WaitThenRun(waitTime, std::move(action)));
}

Vec3 GameManager::GetRandomPosForTargetPos(Vec3 targetPos, float distanceRange) {
  engine::Random& rnd = world().random();
  const float a = rnd.Range(0.0f, distanceRange);
  const float b = rnd.Range(0.0f, distanceRange);
  const int sa = rnd.Range(0, 2);
  const int sb = rnd.Range(0, 2);
  // The point lies in a square around the target, not a circle, at the target's height. For a
  // target at (10, 0, 5) with a = 2, sa = 0, b = 1 and sb = 1 it is (8, 0, 6).
  return {sa == 1 ? targetPos.x + a : targetPos.x - a, targetPos.y, sb == 1 ? targetPos.z + b : targetPos.z - b};
}

void GameManager::DamageForTargetEnemy(int enemyNo, int damage) {
  for (auto& e : enemyList) {
    EnemyController* c = e.m_EnemyController.get();
    if (c && c->enemyNo == enemyNo) {
      c->updateHp(damage, false);
      // Leaves the loop at once: if the hit leads to removeFromEnemyList, the erase makes the
      // loop's iterators invalid.
      return;
    }
  }
}

// --- Labels and pictures -------------------------------------------------------------------------

void GameManager::SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.get()) t->text = std::move(text);
}

void GameManager::SetPicture(const engine::Ref<engine::ui::Image>& image, const std::array<std::string, 6>& names,
                             int index) {
  engine::ui::Image* img = image.get();
  // An index outside the names leaves the picture as it was, for example level 0, which callers
  // pass as -1.
  if (!img || index < 0 || index >= static_cast<int>(names.size())) return;
  // An id of 0 means that no sprite was found, and the old one stays.
  if (int id = engine::ui::Sprites::Find(names[index])) img->sprite = id;
}

void GameManager::DumpFields(nlohmann::ordered_json& out) const {
  out["crState"] = crState;
  out["crStage"] = crStage;
  out["SelectedLevel"] = SelectedLevel;
  out["passTimeSec"] = passTimeSec;
  out["openGateNo"] = openGateNo;
  out["nextSpawnGateNo"] = nextSpawnGateNo;
  out["enemyCnter"] = enemyCnter;
  out["crEnemyCnt"] = crEnemyCnt;
  out["dispedEnemyCnt"] = dispedEnemyCnt;
  out["killEnemyCnt"] = killEnemyCnt;
  out["crStageEnemySum"] = crStageEnemySum;
  out["crMtEnergy"] = crMtEnergy;
  out["CrMtKyoka"] = CrMtKyoka;
  out["CrMtCrystal"] = CrMtCrystal;
  out["baseLife"] = baseLife;
  out["baseLifeMax"] = baseLifeMax;
  out["crChara"] = crChara;
  out["soldiers"] = soldierList.size();
  out["crBattleMode"] = crBattleMode;
  out["pushFunctionBtnNo"] = pushFunctionBtnNo;
  out["needMtForBuild"] = needMtForBuild;
  out["NeedMtForSol"] = NeedMtForSol;
  out["PutAbleTimingFlg"] = PutAbleTimingFlg;
  out["playerDeathCnt"] = playerDeathCnt;
  out["eggDestroyCnt"] = eggDestroyCnt;
  out["eggAllDamage"] = eggAllDamage;
  out["runKillCnt"] = runKillCnt;
  // The pause state and the time scale are asked for at the moment of the dump, not stored in
  // fields here.
  out["paused"] = IsPaused();
  out["timeScale"] = world().time().timeScale;
}

// Holds the methods under their own names, NavimeshUpdate for the delayed call among them. A
// rename must be carried over here and to the strings that name the method.
ENGINE_METHODS(GameManager, ENGINE_METHOD(GameManager, NewGameProc), ENGINE_METHOD(GameManager, GameStartProc),
               ENGINE_METHOD(GameManager, WaveStartProc), ENGINE_METHOD(GameManager, removeFromEnemyList),
               ENGINE_METHOD(GameManager, StageClearProc), ENGINE_METHOD(GameManager, SaveProc),
               ENGINE_METHOD(GameManager, updateMtEnergy), ENGINE_METHOD(GameManager, UpdateMtKyoka),
               ENGINE_METHOD(GameManager, UpdateMtCristal), ENGINE_METHOD(GameManager, DispAlert),
               ENGINE_METHOD(GameManager, NavimeshUpdate),

               ENGINE_METHOD(GameManager, UpdateDayLb), ENGINE_METHOD(GameManager, UpdatePassTimeSec),
               ENGINE_METHOD(GameManager, ResetLevelProc), ENGINE_METHOD(GameManager, DamageForTargetEnemy),
               ENGINE_METHOD(GameManager, HideBattleUI), ENGINE_METHOD(GameManager, AppearBattleUI),
               ENGINE_METHOD(GameManager, CameraToEgg), ENGINE_METHOD(GameManager, EnshutuPrepare),
               ENGINE_METHOD(GameManager, UpdateWeaponImage), ENGINE_METHOD(GameManager, PushAtkBtn),
               ENGINE_METHOD(GameManager, PushJumpBtn), ENGINE_METHOD(GameManager, PushShieldBtnPointerDown),
               ENGINE_METHOD(GameManager, PushShieldBtnPointerUp));
