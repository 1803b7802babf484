// How a run ends or is interrupted: the hero's fall and revival, game over and the continue from
// the game-end screen, the clear with its rank and reward weapon, the pause menu and its two ways
// out, and the battle-screen buttons that lead to other screens.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SoundManager.h"
#include "game/battle/GameManager.h"
#include "game/defences/LifeController.h"
#include "game/enemies/EnemyController.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/RewardVideoController.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"
#include "game/rules/SobiData.h"
#include "game/ui/battle/ConfirmUIController.h"
#include "game/ui/battle/EndlessRotate.h"
#include "game/ui/battle/GameClearUIController.h"
#include "game/ui/battle/GameEndUIController.h"
#include "game/ui/battle/PlayerDeathUIController.h"
#include "game/ui/battle/ScreenSwitch.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The hero-down view looks across the line from the fallen hero to the egg from the side, far
// enough that both stand in the band below the death screen's panel (which covers the middle of
// the picture), this share of the way from the middle to the bottom edge, with the field beyond.
constexpr float kDeathViewLow = 0.76f;
constexpr float kDeathViewMinDistance = 16.0f;
constexpr float kDeathViewHeight = 9.0f;
// Half the width the hero and the egg take beyond their own places.
constexpr float kDeathViewMargin = 1.5f;

struct DeathView {
  Vec3 position, lookAt;
};

DeathView DeathCameraView(Vec3 hero, Vec3 egg, float fieldOfView, float aspect) {
  Vec3 along(egg.x - hero.x, 0.0f, egg.z - hero.z);
  const float d = glm::length(along);
  along = d > 0.5f ? along / d : Vec3(1.0f, 0.0f, 0.0f);
  const float tanV = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float tanH = tanV * std::max(aspect, 0.5f);
  const float distance = std::max(kDeathViewMinDistance, (0.5f * d + kDeathViewMargin) / (0.85f * tanH));
  const Vec3 mid = (hero + egg) * 0.5f;
  // From the side nearer the middle of the field, so that the camera stays over it.
  Vec3 side(along.z, 0.0f, -along.x);
  if (glm::length(mid + side) > glm::length(mid - side)) side = -side;
  const Vec3 position = mid + side * distance + Vec3(0.0f, kDeathViewHeight, 0.0f);
  // Turned up from the pair by as much as puts it low in the picture.
  const float depression = std::atan((position.y - mid.y - 1.0f) / distance);
  const float pitch = depression - std::atan(kDeathViewLow * tanV);
  return {position, position - side * distance - Vec3(0.0f, distance * std::tan(pitch), 0.0f)};
}

constexpr const char* kGiveUpMes = "タイトルに戻ると現在の進行状況は\nリセットされます。";

// Gives null both when the object is gone and when it lacks the component, so callers need one
// test.
template <class T>
T* On(const engine::Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g ? g->GetComponent<T>() : nullptr;
}

// The obstacle is on only while the hero lies fallen: PlayerDeath turns it on and PushRebornBtn
// off.
void SetHeroObstacle(GameObject* hero, bool on) {
  if (!hero) return;
  if (auto* obstacle = hero->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(on);
}

}  // namespace

// --- The hero's fall and revival -----------------------------------------------------------------

void GameManager::PlayerDeath() {
  if (GameObject* preview = world().FindWithTag("PreBuildObj")) world().Destroy(preview);
  crBattleMode = 0;
  ++playerDeathCnt;
  // Once the run is over (game over or clear) the end screens speak; the death screen stays away.
  if (crState == STATE_ENSHUTU || crState == STATE_IDLE) return;
  HideBattleUI();
  SetCameraFollow(false);
  if (GameObject* cam = mainCamera.get()) {
    // The fallen hero and the egg he fell for, side by side; the camera holds still there.
    if (auto* rig = CameraRig()) rig->HoldStill();
    const Vec3 egg = LifeObj ? LifeObj->transform().position() : Vec3(0.0f);
    const Vec3 hero = playerObj ? playerObj->transform().position() : egg;
    const auto& screen = engine::platform::Screen::Get();
    const auto* lens = cam->GetComponent<engine::render::Camera>();
    const DeathView view =
        DeathCameraView(hero, egg, lens ? lens->fieldOfView : 60.0f,
                        static_cast<float>(screen.width) / static_cast<float>(std::max(screen.height, 1)));
    cam->transform().SetPosition(view.position);
    cam->transform().LookAt(view.lookAt);
  }
  SetHeroObstacle(playerObj.get(), true);
  screens::Show(PlayerDeathUI.get(), true);
  if (auto* screen = On<PlayerDeathUIController>(PlayerDeathUI)) screen->UpdateRebornInfomation();
  if (SFXManager* sfx = E_SFXManager.get()) sfx->PlayPlayerDeath();
}

// Undoes what PlayerDeath did to the screens, the obstacle and the camera. The hero is set two
// units in front of the egg before RebornProc runs, so it revives there and not where it fell.
void GameManager::PushRebornBtn() {
  AppearBattleUI();
  GameObject* hero = playerObj.get();
  SetHeroObstacle(hero, false);
  if (hero) {
    if (GameObject* life = LifeObj.get())
      hero->transform().SetPosition(life->transform().position() + 2.0f * life->transform().forward());
    if (auto* chara = hero->GetComponent<MyCharaController>()) chara->RebornProc();
  }
  if (GameObject* cam = mainCamera.get()) {
    // PlayerDeath placed the camera in world space; the kept local pose brings it back to its
    // place under its parent before following starts again.
    cam->transform().SetLocalPosition(cameraLocalPosition_);
    cam->transform().SetLocalRotation(cameraLocalRotation_);
  }
  SetCameraFollow(true);
}

// --- Game over and the continue --------------------------------------------------------------------

void GameManager::GameOverProc() {
  PushFunctionBtnProc(0);  // the preview goes; the action button attacks again after a continue
  // A countdown between days must not start the next day while the egg is broken.
  countdownHeld_ = crState == STATE_INTERVAL && EnemyReStartCntObj && EnemyReStartCntObj->activeSelf();
  if (countdownHeld_) EnemyReStartCntObj->SetActive(false);
  EnshutuPrepare();
  CameraToEgg();
  ++eggDestroyCnt;
  EndRunRecord(RunEnd::GameOver);
  ResetLevelProc();
  if (LifeController* egg = Egg()) egg->EggExposion(2.0f);
  HideBattleUI();
  HideFrontUI();
  Invoke("GameEndUIDisp", 5.0f);
}

void GameManager::GameEndUIDisp() {
  screens::Show(GameEndUI.get(), true);
  if (auto* screen = On<GameEndUIController>(GameEndUI)) {
    screen->UpdateBtnAble();
    const SaveData& save = SaveData::Instance();
    GameEndUIController::Summary s;
    s.day = crStage;
    s.kills = runKillCnt;
    s.deaths = playerDeathCnt;
    s.eggDamage = eggAllDamage;
    s.seconds = passTimeSec;
    s.material = std::max(0, save.MtKyoka - runStartMtKyoka);
    s.equipment = std::max(0, static_cast<int>(save.SwordSobiList.size()) - runStartSobiCnt);
    screen->SetSummary(s);
  }
  if (SFXManager* sfx = E_SFXManager.get()) sfx->PlayEggDeath();
}

void GameManager::RebornFronGameEnd() {
  // Only from the game-end screen of a run that is over, and only once per game over.
  if (crState != STATE_ENSHUTU || !screens::IsShown(GameEndUI.get())) return;
  SaveData& save = SaveData::Instance();
  // The run goes on: the game over is no end of it in the records.
  RunRecords::Instance().UndoLastRun();
  CrMtCrystal = save.MtCrystal;
  UpdateMtCristal(0);
  baseLife = baseLifeMax;
  updateBaseLife(0, false);
  if (LifeController* egg = Egg()) egg->EggActive(true);
  for (auto& e : enemyList)
    if (EnemyController* c = e.m_EnemyController.get()) c->SetEnabled(true);
  for (auto& s : soldierList)
    if (GameObject* o = s.m_Instance.get())
      for (auto* b : o->GetComponents<engine::Behaviour>())
        if (b->TypeName() == "SoldierController") b->SetEnabled(true);
  auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr;
  if (hero) save.crCharaLv = hero->lv;
  save.crStage = crStage;
  save.mtValue = crMtEnergy;
  save.Save();
  SetCameraFollow(true);
  if (GameObject* cam = mainCamera.get()) {
    cam->transform().SetLocalPosition(cameraLocalPosition_);
    cam->transform().SetLocalRotation(cameraLocalRotation_);
  }
  if (auto* move = playerObj ? playerObj->GetComponent<PlayerMoveController>() : nullptr) move->MoveFlg = true;
  screens::Show(GameEndUI.get(), false);
  AppearBattleUI();
  if (hero && !hero->aliveFlg) PushRebornBtn();
  if (countdownHeld_) {
    // The egg broke between two days: the countdown to the next one goes on.
    countdownHeld_ = false;
    EnemyReStartCntObj->SetActive(true);
    SetState(STATE_INTERVAL);
  } else {
    SetState(STATE_WAVE);
  }
}

// --- The clear -------------------------------------------------------------------------------------

void GameManager::GameClearProc() {
  if (crState == STATE_ENSHUTU) return;  // a second skip of the last countdown clears nothing twice
  if (GameObject* preview = world().FindWithTag("PreBuildObj")) world().Destroy(preview);
  EnshutuPrepare();
  CameraToEgg();
  VictoryMoment();
  HideBattleUI();
  HideFrontUI();
  if (LifeController* egg = Egg()) egg->ClearProck();
  auto* screen = On<GameClearUIController>(GameClearUI);
  const int rank = screen ? screen->InitSetup(static_cast<int>(passTimeSec), playerDeathCnt, eggAllDamage,
                                              eggDestroyCnt, SelectedLevel)
                          : 0;
  clearRank_ = rank;
  const SobiData piece = CreateSobiData(rank);
  GetSobiDataProc(piece);
  if (screen) screen->SetWeapon(piece);
  const std::string model = SwordPrefab[static_cast<size_t>(piece.sobiNo)];
  if (world().HasTemplate(model)) {
    GameObject* sword = world().Instantiate(model, Vec3(-0.028f, 1.29f, -2.44f), engine::IdentityQuat());
    sword->transform().SetLocalScale(Vec3(0.152f));
    sword->AddComponent<EndlessRotate>()->rotateY = 30.0f;
    clearWeaponObj = sword;
  }
  SaveData& save = SaveData::Instance();
  EndRunRecord(RunEnd::Clear);
  save.CelarCntAll += 1;
  ResetLevelProc();
  using Events = engine::platform::Analytics;
  Analytics().LogEvent(Events::kEventSelectContent,
                       {{Events::kParameterItemId, std::to_string(rank)},
                        {Events::kParameterContentType, "Clear " + std::to_string(SelectedLevel)}});
  Invoke("AppearGameClearUI", 6.1f);
}

void GameManager::VictoryMoment() {
  if (SFXManager* sfx = E_SFXManager.get()) sfx->PlayFanfare();
  GameObject* cam = mainCamera.get();
  GameObject* life = LifeObj.get();
  GameObject* hero = playerObj.get();
  if (!cam || !life || !hero) return;
  // The hero beside the egg, turned to the camera, so that the two share the picture.
  const Vec3 egg = life->transform().position();
  Vec3 toCamera = cam->transform().position() - egg;
  toCamera.y = 0.0f;
  if (glm::length(toCamera) < 1e-3f) return;
  toCamera = glm::normalize(toCamera);
  const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), toCamera));
  hero->transform().SetPosition(egg + toCamera * kVictoryHeroAhead + side * kVictoryHeroAside);
  hero->transform().SetRotation(engine::LookRotation(toCamera));
}

void GameManager::AppearGameClearUI() { screens::Show(GameClearUI.get(), true); }

// The clears are counted in rounds of REVIEW_FLOW_CLEARS. At the start of a round the reminder is
// opened again, and at clear REVIEW_REMINDER_CLEAR of the round it is shown unless the player has
// declined it. If it does not come up, the battle is left at once.
void GameManager::ResumeFromGameClearUI() {
  const SaveData& save = SaveData::Instance();
  if (save.CelarCntAll % REVIEW_FLOW_CLEARS == 0) OpenReviewReminder();
  // The reminder leaves the battle itself once it is answered.
  if (!save.NotDispReview && save.CelarCntAll % REVIEW_FLOW_CLEARS == REVIEW_REMINDER_CLEAR && ShowReviewReminder())
    return;
  PushPaueseEscapeBtn();
}

// --- Pause menu --------------------------------------------------------------------------------------

bool GameManager::IsPaused() const { return screens::IsShown(PauesUICanvas.get()); }

void GameManager::PushPauseBtn() {
  // Nothing to pause before a run, after its end or while a video plays.
  if (crState == STATE_IDLE || crState == STATE_ENSHUTU || IsPaused()) return;
  if (RewardVideoController* ads = Ads(); ads && ads->IsShowing()) return;
  // The run is saved before time stops, so leaving from the menu loses nothing up to this point.
  SaveProc();
  screens::Show(PauesUICanvas.get(), true);
  world().time().timeScale = 0.0f;
}

void GameManager::PushPauseReStartBtn() {
  screens::Show(PauesUICanvas.get(), false);
  world().time().timeScale = 1.0f;
}

// Also reached from the pause menu, where the time scale is 0; it must be 1 again before the load,
// or the new scene could start frozen. The fixed name serves only when no scene is active.
void GameManager::PushPaueseEscapeBtn() {
  if (GameObject* music = world().FindWithTag("SoundManager"))
    if (auto* sm = music->GetComponent<SoundManager>()) sm->StopGame();
  world().time().timeScale = 1.0f;
  engine::Scene* scene = world().GetActiveScene();
  world().LoadScene(scene ? scene->name() : std::string("SampleScene"));
}

void GameManager::PushPauseLevelRestartBtn() {
  auto* confirm = On<ConfirmUIController>(ConfirmUI);
  if (!confirm) return;
  confirm->SetConfrimBtnMes("はい");
  confirm->SetCloseBtnMes("いいえ");
  confirm->SetConfirmMes(kGiveUpMes);
  // The dialog may keep this handler for longer than the controller lives; the Ref turns a late
  // answer into nothing.
  engine::Ref<GameManager> self = this;
  confirm->CompleteHandler = [self](int result) {
    if (GameManager* gm = self.get()) gm->CallBackFromConfrimUI(result);
  };
  // Marks the open question as this one before the dialog is shown, since CallBackFromConfrimUI
  // accepts no other value.
  ConfirmUIKbn = 1;
  confirm->Show(true);
}

void GameManager::CallBackFromConfrimUI(int result) {
  if (result != 1 || ConfirmUIKbn != 1) return;
  ConfirmUIKbn = -1;
  EndRunRecord(RunEnd::GivenUp);
  SaveData::Instance().Save();
  PushPaueseEscapeBtn();
}

void GameManager::PlayerHealAll() {
  if (auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr) {
    hero->HealHpAll();
    hero->updateHp(0, false);
  }
}

// Looked up on first use and kept. While none is found, or once the kept one is gone, each call
// searches again, so callers must still test for null.
RewardVideoController* GameManager::Ads() const {
  if (!M_RewardVideoController)
    const_cast<GameManager*>(this)->M_RewardVideoController = world().FindObjectOfType<RewardVideoController>(true);
  return M_RewardVideoController.get();
}

ENGINE_METHODS(GameManager, ENGINE_METHOD(GameManager, GameOverProc), ENGINE_METHOD(GameManager, GameEndUIDisp),
               ENGINE_METHOD(GameManager, GameClearProc), ENGINE_METHOD(GameManager, AppearGameClearUI),
               ENGINE_METHOD(GameManager, PlayerDeath), ENGINE_METHOD(GameManager, PushRebornBtn),
               ENGINE_METHOD(GameManager, RebornFronGameEnd), ENGINE_METHOD(GameManager, ResumeFromGameClearUI),
               ENGINE_METHOD(GameManager, PushPaueseEscapeBtn), ENGINE_METHOD(GameManager, PushPauseBtn),
               ENGINE_METHOD(GameManager, PushPauseReStartBtn), ENGINE_METHOD(GameManager, PushPauseLevelRestartBtn),
               ENGINE_METHOD(GameManager, CallBackFromConfrimUI), ENGINE_METHOD(GameManager, PushIkuseiBtn),
               ENGINE_METHOD(GameManager, PlayerHealAll));
