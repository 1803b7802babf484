/*
 * Fills the menu from the save and the run records, and turns its buttons into calls on other
 * screens or on the GameManager. InitSetup is the entry when the title hands over; if the save
 * still holds a stage it opens the confirm dialog, whose answer leads to GameRestart or to the run
 * being ended as declined. Both ways into battle, NewGameStart and GameRestart, first go through
 * MenuGameStartProc, so the menu is down and the lights are switched before the GameManager takes
 * over.
 */
#include "game/frontend/MenuUIController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/battle/GameManager.h"
#include "game/frontend/ArchiveUIController.h"
#include "game/frontend/RankingUIController.h"
#include "game/rules/CO.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/ConfirmUIController.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace {

// An empty label reference is skipped, so a scene may leave out some of the labels.
void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

void MenuUIController::Awake() {
  engine::World& w = world();
  // Only references left empty are filled, and switched-off objects are found too, as the dialog,
  // the canvas and the battle lights may be inactive at load.
  auto byName = [&](engine::Ref<engine::GameObject>& ref, const char* name) {
    if (!ref) ref = w.FindIncludingInactive(name);
  };
  byName(LevelSelectUICanvas, "LevelSelectUICanvas");
  byName(OpningLight, "OpningLight");
  byName(BattleLight1, "BattleLight1");
  byName(BattleLight2, "BattleLight2");
  byName(ConfirmUI, "ConfirmUI");
  byName(E_OPM, "OpningManager");
  if (!MainCamera) MainCamera = w.FindWithTag("MainCamera");
  if (!MenuCameraTarget) MenuCameraTarget = w.FindWithTag("Life");
  if (!E_GM)
    if (engine::GameObject* gm = w.FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
}

void MenuUIController::InitSetup() {
  PlaceMenuCamera();
  // A records file that could not be read was set aside: the player hears of it once.
  if (RunRecords& records = RunRecords::Instance(); !records.notice.empty()) {
    ShowAlert(records.notice);
    records.NoticeShown();
  }
  UpdateMaterialValue();
  const SaveData& save = SaveData::Instance();
  SetText(EggPtTx, std::to_string(save.EggPt));
  SetText(EggRankTx, EggRankText(save.EggPt));
  if (engine::ui::Image* face = CharaFaceImage.get()) {
    // The saved hero number is checked against the face table, and a sprite id of 0 counts as not
    // found; in either case the picture stays as it was.
    const int hero = save.CrCharaNo;
    if (hero >= 0 && hero < static_cast<int>(CharaFaceSp.size()))
      if (int id = engine::ui::Sprites::Find(CharaFaceSp[hero])) face->sprite = id;
  }
  // Stage 0 means no run is waiting, so nothing is asked.
  if (save.crStage != 0) {
    auto* confirm = ConfirmUI ? ConfirmUI->GetComponent<ConfirmUIController>() : nullptr;
    if (!confirm) {
      engine::LogError("menu: no confirmation dialog to offer the saved run");
      return;
    }
    confirm->SetConfrimBtnMes("はい");
    confirm->SetCloseBtnMes("いいえ");
    confirm->SetConfirmMes(kResumeMes);
    // The handler keeps a Ref instead of a bare `this` and resolves it when the answer comes, so
    // an answer that finds no menu is dropped.
    engine::Ref<MenuUIController> self = this;
    confirm->CompleteHandler = [self](int result) {
      if (MenuUIController* menu = self.get()) menu->MenuUICallBackFromConfrimUI(result);
    };
    confirm->Show(true);
  }
}

std::string MenuUIController::EggRankText(int eggPt) {
  return "エッグランク:" + std::to_string(Const::CO::GetEggRankForEggPt(eggPt));
}

void MenuUIController::PlaceMenuCamera() {
  engine::GameObject* cam = MainCamera.get();
  if (!cam) return;
  // The position has to be set first, because LookAt turns the camera from where it stands. With
  // the default offset, a target at (0, 1, 0) makes it look at (0, 3, 0).
  cam->transform().SetPosition(kMenuCameraPosition);
  if (engine::GameObject* target = MenuCameraTarget.get())
    cam->transform().LookAt(target->transform().position() + MenuCameraLookOffset);
}

void MenuUIController::MenuUICallBackFromConfrimUI(int result) {
  // Only 1 resumes the run; any other result counts as a refusal, which ends the record as
  // Declined and then writes the save.
  if (result == 1) {
    GameRestart();
    return;
  }
  if (GameManager* gm = E_GM.get())
    gm->EndRunRecord(RunEnd::Declined);
  else
    engine::LogError("menu: no GameManager to end the saved run");
  SaveData::Instance().Save();
}

void MenuUIController::PushStartBtn() { screens::Show(LevelSelectUICanvas.get(), true); }

void MenuUIController::PushIkuseiBtn() {
  // Set before LoadScene, so the mode is in place by the time the next scene starts; the scene
  // loads even without a ShareGameManager.
  if (ShareGameManager* sgm = ShareGameManager::Instance()) sgm->IkuseiSceneMode = 0;
  world().LoadScene(kIkuseiSceneName);
}

// Features the game does not have yet tell the player so instead of doing nothing.
void MenuUIController::PushRankingBtn() {
  if (auto* r = RankingUI ? RankingUI->GetComponent<RankingUIController>() : nullptr) r->Show(true);
}

void MenuUIController::PushArchiveBtn() {
  if (auto* a = ArchiveUI ? ArchiveUI->GetComponent<ArchiveUIController>() : nullptr) a->Show(true);
}

void MenuUIController::PushMtChangeBtn() {
  // The GameManager handles both "+" buttons, so without one a press here or in PushKakinBtn does
  // nothing.
  if (GameManager* gm = E_GM.get()) gm->PushMyKyokaAddBtn();
}

void MenuUIController::PushKakinBtn() {
  if (GameManager* gm = E_GM.get()) gm->PushCrystalAddBtn();
}

void MenuUIController::ShowAlert(const std::string& message) {
  if (engine::GameObject* alert = world().FindWithTag("AlertUI"))
    if (auto* a = alert->GetComponent<AlertUIController>()) a->SetAlertMes(message);
}

// Can be called on its own to refresh the two amounts after they change; running InitSetup for
// that would move the camera and could ask about the saved run again.
void MenuUIController::UpdateMaterialValue() {
  const SaveData& save = SaveData::Instance();
  SetText(MtKyokaTx, std::to_string(save.MtKyoka));
  SetText(MtCrystalTx, std::to_string(save.MtCrystal));
}

// Shared by a new and a resumed run. Each scene reference is optional and skipped when empty.
void MenuUIController::MenuGameStartProc() {
  screens::Show(&gameObject(), false);
  if (engine::GameObject* o = E_OPM.get()) o->SetActive(false);
  if (engine::GameObject* o = OpningLight.get()) o->SetActive(false);
  if (engine::GameObject* o = BattleLight1.get()) o->SetActive(true);
  if (engine::GameObject* o = BattleLight2.get()) o->SetActive(true);
}

void MenuUIController::NewGameStart(int selectedLevel) {
  MenuGameStartProc();
  if (GameManager* gm = E_GM.get())
    gm->NewGameProc(selectedLevel);
  else
    engine::LogError("menu: no GameManager to start level {}", selectedLevel);
}

// Unlike NewGameStart it passes no level: GameStartProc gets false, and the run to continue is the
// one the save already holds.
void MenuUIController::GameRestart() {
  MenuGameStartProc();
  if (GameManager* gm = E_GM.get())
    gm->GameStartProc(false);
  else
    engine::LogError("menu: no GameManager to resume the saved run");
}

ENGINE_METHODS(MenuUIController, ENGINE_METHOD(MenuUIController, InitSetup),
               ENGINE_METHOD(MenuUIController, MenuUICallBackFromConfrimUI),
               ENGINE_METHOD(MenuUIController, PushStartBtn), ENGINE_METHOD(MenuUIController, PushIkuseiBtn),
               ENGINE_METHOD(MenuUIController, PushRankingBtn), ENGINE_METHOD(MenuUIController, PushArchiveBtn),
               ENGINE_METHOD(MenuUIController, PushMtChangeBtn), ENGINE_METHOD(MenuUIController, PushKakinBtn),
               ENGINE_METHOD(MenuUIController, UpdateMaterialValue), ENGINE_METHOD(MenuUIController, MenuGameStartProc),
               ENGINE_METHOD(MenuUIController, NewGameStart), ENGINE_METHOD(MenuUIController, GameRestart));
