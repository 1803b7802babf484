// The run controller of the battle scene (tag "GameManager"): run states, the per-frame wave loop
// that spawns each day's enemies out of the open gates, run start, resume and saving, the material
// counters and the shared steps of a run's end. Enemies, soldiers and screens read its fields.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/RunEvents.h"
#include "game/battle/SoldierManager.h"
#include "game/rules/BattleTables.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui
class ShareGameManager;
class LifeController;
class ThirdPersonCamera2;
class SFXManager;
class EnemyRestartCntController;
class InfomationBoxController;
class AlertUIController;
class ConfirmUIController;
class RewardVideoController;
struct SobiData;
namespace engine::platform {
class Analytics;
}

class GameManager : public engine::Behaviour {
 public:
  // Run states held in crState.
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_PRE_WAVE = 5;
  static constexpr int STATE_WAVE = 10;
  static constexpr int STATE_INTERVAL = 15;
  static constexpr int STATE_ENSHUTU = 30;
  // The store's review is asked for at every fifth clear; the reminder comes two clears before it.
  static constexpr int REVIEW_FLOW_CLEARS = 5;
  static constexpr int REVIEW_REMINDER_CLEAR = 3;

  // --- The run and its wave loop ---------------------------------------------------------------
  // What the run tells the screens: they connect in their Start.
  RunEvents events;
  // Moves the run to `state` and tells who listens (nothing when it already is there).
  void SetState(int state);
  // The one end of a run in the save record: it holds no run in progress from now on (the next
  // start offers no resume). Tells who listens how the run ended; the caller saves.
  void EndRunRecord(RunEnd how);
  int crState = STATE_IDLE;  // written through SetState
  int crStage = 0;           // day: 0 before the first wave, then 1 to GAME_CLEAR_STAGE
  int SelectedLevel = 1;
  float passTimeSec = 0;
  int passTimeSecCnter = 0;
  float delta = 0;
  float enemySpawnInterval = 1.0f;
  std::vector<EnemyManager> enemyList;
  std::vector<engine::Ref<engine::GameObject>> enemyGate;
  int openGateNo = 2;
  int nextSpawnGateNo = 0;
  int enemyCnter = 0;
  int crEnemyCnt = 0;
  int dispedEnemyCnt = 0;
  int killEnemyCnt = 0;
  int crStageEnemySum = 0;
  bool DispEnemyFlg = true;
  // The next enemy of the day, of `type` (0 to 5), at the next gate; the wave loop draws the type.
  void SpawnEnemyOfType(int type);
  bool GameManagerUpdateFlg = false;

  // --- Run values ---------------------------------------------------------------------------
  int crChara = 0;
  int crMtEnergy = 0;
  int CrMtKyoka = 0;
  int CrMtCrystal = 0;
  int baseLife = 0;
  int baseLifeMax = 0;
  int eggAllDamage = 0;
  int playerDeathCnt = 0;
  int eggDestroyCnt = 0;
  // The run's own tallies for its end screens, counted from its start (or its resumption in a new
  // start of the game): every kill, and the material and equipment held when it began.
  int runKillCnt = 0;
  int runStartMtKyoka = 0;
  int runStartSobiCnt = 0;
  std::vector<SoldierManager> soldierList;
  int crBattleMode = 0;  // 0 = attack mode, 1 = placement mode
  int ConfirmUIKbn = -1;
  int needMtForBuild = 50;
  int NeedMtForSol = 100;
  int pushFunctionBtnNo = 0;
  bool PutAbleTimingFlg = false;
  int PreKyokaHpLv = 1;
  std::vector<engine::Ref<engine::GameObject>> ActObjects;
  ShareGameManager* sgm = nullptr;
  engine::Ref<engine::GameObject> playerObj;

  // --- Templates and pictures, by resource name ------------------------------------------------
  std::array<std::string, 6> EnemyPrefab{"Prefab/Enemy0", "Prefab/Enemy1", "Prefab/Enemy2",
                                         "Prefab/Enemy3", "Prefab/Enemy4", "Prefab/Enemy5"};
  std::string EnemyAppearEffect = "Prefab/EnemyAppearEffect";
  std::array<std::string, 6> PlayerPrefab{"Prefab/Hero0", "Prefab/Hero1", "Prefab/Hero2",
                                          "Prefab/Hero3", "Prefab/Hero4", "Prefab/Hero5"};
  std::array<std::string, 6> SwordPrefab;  // "Prefab/Sword0".."Prefab/Sword5", filled at set-up
  std::array<std::string, 6> SwordSprite;  // "sword0".."sword5", filled at set-up
  std::array<std::string, 6> CharaFaceSp{"face0", "face1", "face2", "face3", "face4", "face5"};
  std::array<std::string, 6> EggLifeSp{"eggLife0", "eggLife1", "eggLife2", "eggLife3", "eggLife4", "eggLife5"};
  std::string BuildBlockPrefab = "Prefab/BuildBlock";
  std::string BuildStepPrefab = "Prefab/BuildStep";
  std::string BuildWallPrefab = "Prefab/BuildWall";
  std::string SwordSoldierPrefab = "Prefab/SwordSoldier";
  std::string ArcherSoldierPrefab = "Prefab/ArcherSoldier";
  std::string PreSwordSoldierPrefab = "Prefab/PreSwordSoldier";
  std::string PreArcherSoldierPrefab = "Prefab/PreArcherSoldier";
  std::string BonusChestPrefab = "Prefab/BonusChest";
  std::string HihoBoxPrefab = "Prefab/HihoBox";
  std::string mtEnegyPrefab = "Prefab/MtEnergy";
  std::string SobiBoxPrefab = "Prefab/SobiBox";

  // --- Scene references (set by the scene; looked up by name or tag when left empty) ---------
  engine::Ref<engine::GameObject> LifeObj;
  engine::Ref<engine::GameObject> mainCamera;
  engine::Ref<engine::GameObject> BattleUICanvas;
  engine::Ref<engine::GameObject> PlayerDeathUI;
  engine::Ref<engine::GameObject> KakinUI;
  engine::Ref<engine::GameObject> MtChangeUI;
  engine::Ref<engine::GameObject> ReviewReminderDialog;
  engine::Ref<engine::GameObject> GameEndUI;
  engine::Ref<engine::GameObject> GameClearUI;
  engine::Ref<engine::GameObject> PauesUICanvas;
  engine::Ref<engine::GameObject> ConfirmUI;
  engine::Ref<engine::GameObject> AlertUI;
  engine::Ref<engine::GameObject> InfomationBox;
  engine::Ref<engine::GameObject> InfomationIcon;
  engine::Ref<engine::GameObject> EnemyReStartCntObj;
  engine::Ref<engine::GameObject> M_BuildNavimesh;
  engine::Ref<engine::GameObject> FunctionBtnList;
  engine::Ref<engine::ui::Text> StageLb;
  engine::Ref<engine::ui::Text> PassTimeSecLb;
  engine::Ref<engine::ui::Text> mtEnegyTx;
  engine::Ref<engine::ui::Text> MtKyokaTx;
  engine::Ref<engine::ui::Text> MtCrystalTx;
  engine::Ref<engine::ui::Image> CharaFaceImage;
  engine::Ref<engine::ui::Image> EggLifeImage;
  engine::Ref<engine::ui::Image> WeaponImage;
  engine::Ref<engine::ui::Text> lifeLabel;      // the egg's life as "life/max"
  engine::Ref<engine::ui::Image> baseLifeGage;  // the egg's life gauge
  engine::Ref<SFXManager> E_SFXManager;
  // Loot and the end of a run: the ad offer, the two item dialogs, the rewarded-video gateway.
  engine::Ref<engine::GameObject> AdWatchDialog;
  engine::Ref<engine::GameObject> HihouGetDialog;
  engine::Ref<engine::GameObject> M_WeaponGetDialog;
  engine::Ref<RewardVideoController> M_RewardVideoController;
  // The reward weapon turning in front of the camera after a clear.
  engine::Ref<engine::GameObject> clearWeaponObj;

  // Where analytics events go; the platform's service unless a test sets another.
  engine::platform::Analytics* analytics = nullptr;

  // Tables read at set-up: what chests drop and the stars of weapons.
  BattleTables::DropGrid dropTable{};
  BattleTables::WeaponStarGrid weaponStarTable{};
  // Where the last enemy of a cleared day fell: the day-end chests are placed around it.
  engine::Vec3 lastKillPos{0.0f};

  // --- Lifecycle -----------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

  // --- Wave loop -----------------------------------------------------------------------------
  void WaveStartProc();
  void removeFromEnemyList(int argNo);
  void StageClearProc();
  void UpdateDayLb();
  void UpdatePassTimeSec();
  // Enemies of day `stage` in all.
  static int EnemySumOfStage(int stage);
  // Day `stage` ends with a boss (its last enemy).
  static bool IsBossStage(int stage);
  // Enemy types drawn on a level: 0 up to but excluding this number.
  static int EnemyTypesOfLevel(int level);
  // The text of the day label and of the clock label.
  static std::string DayText(int stage);
  static std::string PassTimeText(float seconds);

  // --- Run start, resume, saving ---------------------------------------------------------------
  void NewGameProc(int argLevel);
  void GameStartProc(bool newGameFlg);
  void SetLifeValue(bool newGameFlg);
  int GetMaxLife() const;
  void updateCharactor();
  void ResetLevelProc();
  void RestoreBuildObjSoldier();
  void SaveProc();
  // A run is under way from its start to its end (game over or the clear); SaveProc writes only then.
  bool RunUnderWay() const;
  void EnshutuPrepare();
  void CameraToEgg();
  // The won run's moment before the clear screen: the fanfare, and the hero beside the egg in the
  // camera's picture while the egg fades.
  void VictoryMoment();
  static constexpr float kVictoryHeroAhead = 0.8f;
  static constexpr float kVictoryHeroAside = 2.1f;
  void HideBattleUI();
  void AppearBattleUI();
  void HideFrontUI();
  // Start amounts of a new run on a level: material energy and open gates.
  static int StartMtEnergyOfLevel(int level);
  static int OpenGatesOfLevel(int level);

  // --- Material counters and services used by enemies and screens ----------------------------
  // The egg's life change (defined with the egg, game/defences/GameManagerEggLife.cpp): nothing
  // once the life is 0; damage adds to eggAllDamage; 0 enters game over.
  void updateBaseLife(int zobun, bool dispFlg);
  void updateBaseLife(int zobun) { updateBaseLife(zobun, true); }
  void updateMtEnergy(int zobun);
  void UpdateMtKyoka(int zobun);
  void UpdateMtCristal(int zobun);
  void UpdateMtSozaiBySave();
  void DispAlert(std::string dispMes);
  void NavimeshUpdate();
  void NavimeshUpdateDelay(float delay);
  void DelayMethod(float waitTime, std::function<void()> action);
  engine::Vec3 GetRandomPosForTargetPos(engine::Vec3 targetPos, float distanceRange);
  void DamageForTargetEnemy(int enemyNo, int damage);
  void UpdateNeedMtForPut();
  void UpdateInfomationIcon();
  // Shows the picture of weapon kind `weaponNo` on the battle screen.
  void UpdateWeaponImage(int weaponNo);

  // --- Function buttons and placing (game/battle/GameManagerCommands.cpp) ----------------------
  static constexpr int SOLDIER_PUT_LIMIT = 100;
  // Pictures of the action buttons in attack and in placement mode, by sprite name.
  std::string AttackIcon = "actionBtnSword";
  std::string PutIcon = "actionBtnPut";
  engine::Ref<engine::ui::Image> ActionBtnImage;
  engine::Ref<engine::ui::Image> ActionBtn2Image;
  // The action button's caption in attack and in placement mode.
  std::string AttackCaption = "攻撃";
  std::string PutCaption = "設置";
  engine::Ref<engine::ui::Text> ActionBtnCaption;
  // 0 attack mode; 1 block, 2 step, 4 sword soldier, 5 archer: placement mode with a preview.
  void PushFunctionBtnProc(int btnNo);
  // Commits the preview when it can be placed and paid for.
  void PushPutBtn();
  // The answer to a placing: its sound and a puff of dust where it stands; the spot is kept so
  // that the next preview does not cover the object just placed.
  void PutFeedback(engine::Vec3 at);
  std::string PutDustEffect = "Prefab/PutDustEffect";
  engine::Vec3 lastPutPos{0.0f};
  bool lastPutValid = false;
  // Whether the current choice can be paid for.
  bool GetAbleBuild() const;
  // Creates a soldier (1 sword, 2 archer) posted at initPos and standing at dispPos.
  engine::GameObject* createSoldier(int soldierType, engine::Vec3 initPos, engine::Quat initRotation,
                                    engine::Vec3 dispPos, engine::Quat dispRotation, int soldierLv);
  void removeFromSoldierList(int argNo);
  void PlayerHealAll();

  // --- Action buttons: each restarts the hero's stand-still wait (CheckMove) ------------------
  // Attack mode: the hero swings (animator trigger "AtkTrg"); placement mode: PushPutBtn.
  void PushAtkBtn();
  void PushJumpBtn();
  void PushShieldBtnPointerDown();
  void PushShieldBtnPointerUp();

  // --- End of a run ---------------------------------------------------------------------------
  void GameOverProc();
  void GameEndUIDisp();
  void GameClearProc();
  void AppearGameClearUI();
  void PlayerDeath();
  void PushRebornBtn();
  void RebornFronGameEnd();
  void ResumeFromGameClearUI();
  // Leaving the battle: the music stops, time runs again and the battle scene is loaded anew.
  void PushPaueseEscapeBtn();
  void PushPauseBtn();
  void PushPauseReStartBtn();
  void PushPauseLevelRestartBtn();
  void CallBackFromConfrimUI(int result);
  // Screens of other services: the shop, the review flow and the support mail.
  void PushCrystalAddBtn();
  void PushMyEnegyAddBtn();
  void PushMyKyokaAddBtn();
  void PushReviewBtn();
  void OpenReviewReminder();
  // Shows the review reminder; false when the scene has none.
  bool ShowReviewReminder();
  void PushSupportBtn();
  void AfterReviewReminderDialog();
  bool IsPaused() const;

  // --- Loot: equipment, chests and treasures ----------------------------------------------------
  SobiData CreateSobiData(int argRank);
  void GetSobiDataProc(SobiData getSobiData);
  bool GetSobiBox(SobiData getSobiData);
  void CreateBonusChest(engine::Vec3 position);
  void CreateHihoBox(engine::Vec3 position);
  void createMtEnergy(int cnt, int value);
  void CreateSobiBox(int argRank, engine::Vec3 position);
  void OpenBonusChest();
  void OpenHihouChest();
  void GetTargetHihou(int getHihouNo);
  void UpdateHihouEffectForAllBuildObj();
  // The chests that end a cleared day, around where its last enemy fell.
  void PlaceDayEndChests(engine::Vec3 lastPos);
  // The stars (0 to 5) of a box dropped on day `stage`, drawn by the day's drop chances.
  int DrawDropStar(int stage);
  // The equipment rank of a roll for clear rank `argRank` on difficulty `level`.
  static int SobiRankOf(int level, int argRank);
  // The rewarded-video gateway of the scene, or nullptr.
  RewardVideoController* Ads() const;

  // --- The training scene over the battle (game/battle/GameManagerTraining.cpp) ---------------
  // The battle's objects are switched off and "IkuseiScene" is added on top; when it is unloaded
  // the battle comes back and re-reads the hero, the weapon, the enhancements and the material.
  void PushIkuseiBtn();
  void OnSceneUnloaded(const std::string& scene);

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  bool ikuseiUnloadWatched_ = false;  // the unload handler is registered and waiting
  bool ikuseiUnloadRegistered_ = false;

  engine::Vec3 cameraLocalPosition_{0.0f};
  engine::Quat cameraLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool dayEndWritePending_ = false;
  int clearRank_ = -1;  // the rank of the clear being recorded
  // The countdown between days, held while the run is over and given back by a continue.
  bool countdownHeld_ = false;

  void SpawnEnemy();
  // The placed build objects and soldiers into the save record (saved by the caller).
  void SaveBuildObjSoldier();
  void SetActionIcons(const std::string& sprite);
  void FindSceneReferences();
  EnemyRestartCntController* Countdown() const;
  void StartCountdown(float seconds, int kind);
  void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text);
  void SetPicture(const engine::Ref<engine::ui::Image>& image, const std::array<std::string, 6>& names, int index);
  void ShowCanvas(const engine::Ref<engine::GameObject>& canvas, bool show);
  void SetCameraFollow(bool follow);
  void HeroCheckMoveRest();
  LifeController* Egg() const;
  ThirdPersonCamera2* CameraRig() const;
  engine::platform::Analytics& Analytics() const;
};
