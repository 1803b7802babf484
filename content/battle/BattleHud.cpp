/*
 * Builds the battle screen once, from code, and stores the widgets that change during play in the
 * game manager or in the controllers placed beside them. BuildBattleHud runs the steps in order:
 * sprites and the click sound, the main canvas with its sticks and safe area, the panels inside
 * that area, then the alert and confirmation dialogs on canvases of their own, and last the
 * feedback overlays, which read what the earlier steps stored. Button presses travel through
 * listeners that hold Refs to the controllers, so the builders keep no state once they return.
 */
#include "content/battle/BattleHud.h"

#include <functional>

#include "content/battle/ActionButtons.h"
#include "content/battle/BattleFeedback.h"
#include "content/battle/BattleSprites.h"
#include "content/battle/FastForwardButton.h"
#include "content/battle/FunctionBar.h"
#include "content/combat/SwordSprites.h"
#include "content/frontend/FrontSprites.h"
#include "content/training/BattleIkuseiButton.h"
#include "content/ui/Widgets.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyGageController.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/ConfirmUIController.h"
#include "game/ui/battle/EnemyRestartCntController.h"
#include "game/ui/battle/InfomationBoxController.h"
#include "game/ui/battle/SafeAreaAjaster.h"
#include "game/ui/battle/SafeAreaPadding.h"
#include "game/ui/battle/SaveNoticeController.h"

namespace battlecontent {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;

const Vec4 kGold{1.0f, 0.86f, 0.35f, 1.0f};
const Vec4 kCaption{0.8f, 0.85f, 0.98f, 1};
using uicontent::kPanel;
using uicontent::kWhite;
using uicontent::Label;

// Plain coloured rectangle. It returns the object, not the image, so callers that need a gauge or
// a picture fetch its ui::Image themselves.
GameObject* Box(engine::World& w, const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Vec4 color,
                Vec2 pivot) {
  return uicontent::Panel(w, name, parent, anchor, pos, size, color, pivot);
}

// A rounded panel in the menu's colours.
GameObject* Panel(engine::World& w, const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot,
                  float radius = 18.0f) {
  return &uicontent::Plate(w, name, parent, anchor, pos, size, pivot, radius)->gameObject();
}

// Pass `caption` to get the button's text object back, for a button whose wording may change
// later; null means the caller doesn't need it.
ui::Button* PushButton(engine::World& w, const char* name, Transform* parent, const char* text, Vec2 anchor, Vec2 pos,
                       Vec2 size, Vec4 color, ui::Text** caption = nullptr) {
  return uicontent::PushButton(w, name, parent, text, anchor, pos, size, color, caption);
}

// A count on the menu's pill: its drawn icon, caption and number.
ui::Text* Counter(engine::World& w, const char* name, Transform* parent, const char* caption, float y, int icon) {
  // The row takes the name with "Row" added, because the number label inside it carries the plain
  // name.
  GameObject* row = Panel(w, (std::string(name) + "Row").c_str(), parent, {1, 0}, {0, y}, {300, 50}, {1, 0}, 24);
  uicontent::Picture(w, "Icon", &row->transform(), {0, 0.5f}, {10, 0}, {38, 38}, {0, 0.5f}, icon);
  Label(w, "Caption", &row->transform(), caption, {0, 0.5f}, {54, 0}, {120, 44}, 22, ui::HAlign::Left, kCaption);
  // The number is what the caller gets, for storing in the game manager; the "0" stands until
  // something writes a count.
  return uicontent::Punchy(
      Label(w, name, &row->transform(), "0", {1, 0.5f}, {-14, 0}, {150, 44}, 30, ui::HAlign::Right));
}

// Returns the canvas object and hands the inner panel back through `panel`. Controllers go on the
// canvas, labels and buttons on the panel.
GameObject* Dialog(engine::World& w, const char* name, int sortOrder, Vec2 size, GameObject** panel) {
  return uicontent::DialogCanvas(w, name, sortOrder, size, panel);
}

// Every button of the battle screen clicks.
using Clicks = std::function<void(ui::Button*)>;

// Both zones hang directly on the canvas rather than on the safe area, so they reach the screen's
// edges even where the safe area is inset.
void BuildSticks(engine::World& w, GameObject* canvas) {
  // The two floating sticks take the touches no widget takes: the left half moves the hero, the
  // right half turns the camera.
  GameObject* moveZone = ui::CreateUiObject(w, "MoveStick", &canvas->transform());
  auto* moveRect = moveZone->GetComponent<ui::RectTransform>();
  moveRect->SetAnchorMin({0, 0});
  moveRect->SetAnchorMax({0.5f, 1});
  // With zero offsets the zone is exactly the rectangle between its anchors: on a canvas 1280
  // wide, x from 0 to 640. The camera zone begins at the same 0.5, so the two neither overlap nor
  // leave a gap.
  moveRect->SetOffsets({0, 0}, {0, 0});
  auto* moveStick = moveZone->AddComponent<ui::Joystick>();
  // The name tells this stick from the camera's; the two are otherwise the same component with
  // different keys.
  moveStick->stickName = "move";
  moveStick->UseMoveKeys();
  GameObject* cameraZone = ui::CreateUiObject(w, "CameraStick", &canvas->transform());
  auto* cameraRect = cameraZone->GetComponent<ui::RectTransform>();
  cameraRect->SetAnchorMin({0.5f, 0});
  cameraRect->SetAnchorMax({1, 1});
  cameraRect->SetOffsets({0, 0}, {0, 0});
  auto* cameraStick = cameraZone->AddComponent<ui::Joystick>();
  cameraStick->stickName = "camera";
  cameraStick->UseCameraKeys();
}

// The left column: the day and the clock, the egg's life, the hero, the equipped weapon.
void BuildStatusPanels(engine::World& w, Transform* hud, GameManager& gm) {
  // Top left: the day and the run clock.
  GameObject* dayPanel = Panel(w, "DayPanel", hud, {0, 0}, {20, 16}, {260, 96}, {0, 0});
  gm.StageLb =
      Label(w, "StageLb", &dayPanel->transform(), "Day:--", {0, 0}, {18, 6}, {230, 50}, 36, ui::HAlign::Left, kGold);
  gm.PassTimeSecLb =
      Label(w, "PassTimeSecLb", &dayPanel->transform(), "00:00", {0, 0}, {18, 52}, {230, 40}, 28, ui::HAlign::Left);

  // Under it: the egg's life.
  GameObject* eggPanel = Panel(w, "EggLifePanel", hud, {0, 0}, {20, 122}, {260, 58}, {0, 0});
  auto* eggIcon = Box(w, "EggLifeImage", &eggPanel->transform(), {0, 0.5f}, {8, 0}, {44, 44}, {1, 1, 1, 1}, {0, 0.5f});
  gm.EggLifeImage = eggIcon->GetComponent<ui::Image>();
  // The dark back has the same place and size as the gauge created after it, so it shows wherever
  // the gauge isn't filled. The hero's life and experience bars are built the same way, and both
  // boxes of a pair must be moved together.
  Box(w, "EggLifeGageBack", &eggPanel->transform(), {0, 0.5f}, {60, 10}, {186, 12}, {0.25f, 0.05f, 0.05f, 1},
      {0, 0.5f});
  auto* gage =
      Box(w, "EggLifeGage", &eggPanel->transform(), {0, 0.5f}, {60, 10}, {186, 12}, {0.95f, 0.3f, 0.3f, 1}, {0, 0.5f})
          ->GetComponent<ui::Image>();
  gage->fillMethod = ui::FillMethod::Horizontal;
  // BuildEggAlarm reads this pointer later to give the alarm its life bar.
  gm.baseLifeGage = gage;
  gm.lifeLabel =
      Label(w, "EggLifeLb", &eggPanel->transform(), "0/0", {0, 0.5f}, {60, -12}, {186, 26}, 20, ui::HAlign::Left);

  // Under it: the hero's face, level, life and experience.
  GameObject* heroPanel = Panel(w, "HeroPanel", hud, {0, 0}, {20, 190}, {260, 84}, {0, 0});
  gm.CharaFaceImage =
      Box(w, "CharaFaceImage", &heroPanel->transform(), {0, 0.5f}, {8, 0}, {68, 68}, {1, 1, 1, 1}, {0, 0.5f})
          ->GetComponent<ui::Image>();
  // Unlike the face, the level, life and experience widgets are not stored in the game manager.
  // Their object names are the only handle given to them here, so take care when renaming them.
  Label(w, "LvLb", &heroPanel->transform(), "Lv.1", {0, 0}, {86, 4}, {160, 32}, 24, ui::HAlign::Left, kGold);
  Box(w, "PlayerHpBack", &heroPanel->transform(), {0, 0}, {86, 40}, {160, 14}, {0.1f, 0.2f, 0.1f, 1}, {0, 0});
  auto* hpBar =
      Box(w, "PlayerHpBar", &heroPanel->transform(), {0, 0}, {86, 40}, {160, 14}, {0.35f, 0.9f, 0.4f, 1}, {0, 0})
          ->GetComponent<ui::Image>();
  hpBar->fillMethod = ui::FillMethod::Horizontal;
  Label(w, "PlayerHpValue", &heroPanel->transform(), "", {1, 0}, {-12, 2}, {120, 32}, 20, ui::HAlign::Right);
  Box(w, "ExpBack", &heroPanel->transform(), {0, 0}, {86, 62}, {160, 8}, {0.15f, 0.15f, 0.25f, 1}, {0, 0});
  auto* expBar = Box(w, "ExpGage", &heroPanel->transform(), {0, 0}, {86, 62}, {160, 8}, {0.4f, 0.75f, 1.0f, 1}, {0, 0})
                     ->GetComponent<ui::Image>();
  expBar->fillMethod = ui::FillMethod::Horizontal;
  // Experience starts empty; the life bar's fill is left at its default.
  expBar->fillAmount = 0;

  // Under it: the picture of the equipped weapon.
  combatcontent::RegisterSwordSprites();
  // The sword sprites are registered just above because "sword0" is looked up a few lines below,
  // and the lookup needs them in place.
  GameObject* weaponPanel = Panel(w, "WeaponPanel", hud, {0, 0}, {20, 282}, {84, 84}, {0, 0});
  gm.WeaponImage =
      Box(w, "WeaponImage", &weaponPanel->transform(), {0.5f, 0.5f}, {0, 0}, {76, 76}, {1, 1, 1, 1}, {0.5f, 0.5f})
          ->GetComponent<ui::Image>();
  gm.WeaponImage->sprite = ui::Sprites::Find("sword0");
}

void BuildEnemyGauge(engine::World& w, Transform* hud) {
  // The life gauge of the enemy last hit, under the countdown's place; hidden until a hit.
  GameObject* enemyGage =
      Box(w, "EnemyHpGage", hud, {0.5f, 0}, {0, 206}, {360, 22}, {0.2f, 0.05f, 0.05f, 0.9f}, {0.5f, 0});
  // The tag is set besides the name, so the gauge can be found by either one without a pointer in
  // the game manager.
  enemyGage->tag = "EnemyHpGage";
  auto* gageGroup = enemyGage->AddComponent<ui::CanvasGroup>();
  // Hidden through the group's alpha, which covers the bar and the name label together while the
  // object stays active. Blocking is off so that the unseen gauge doesn't take touches meant for
  // the camera or the hero.
  gageGroup->SetAlpha(0);
  gageGroup->SetBlocksRaycasts(false);
  auto* enemyBar =
      Box(w, "EnemyGageBar", &enemyGage->transform(), {0, 0.5f}, {3, 0}, {354, 16}, {0.95f, 0.25f, 0.2f, 1}, {0, 0.5f})
          ->GetComponent<ui::Image>();
  enemyBar->fillMethod = ui::FillMethod::Horizontal;
  auto* gageCtl = enemyGage->AddComponent<EnemyGageController>();
  // The offset of -30 equals the label's height, which puts the name over the gauge instead of on
  // it.
  gageCtl->EnemyNameLb = Label(w, "EnemyNameLb", &enemyGage->transform(), "", {0.5f, 0}, {0, -30}, {360, 30}, 22,
                               ui::HAlign::Center, kGold);
}

void BuildMaterials(engine::World& w, Transform* hud, GameManager& gm) {
  // Top right: the three materials.
  GameObject* mats = ui::CreateUiObject(w, "Materials", hud);
  // Anchor and pivot are both the top right corner, so the block keeps its distance of 20 from the
  // right edge on wider screens.
  mats->GetComponent<ui::RectTransform>()->Place({1, 0}, {-20, 16}, {300, 170}, {1, 0});
  // Rows are 50 high and 58 apart, giving a gap of 8. The last one runs from 116 to 166, inside
  // the block's 170, so a fourth row would need a taller block.
  gm.mtEnegyTx = Counter(w, "mtEnegyTx", &mats->transform(), "エネルギー", 0, frontcontent::EnergyIcon());
  gm.MtKyokaTx = Counter(w, "MtKyokaTx", &mats->transform(), "強化素材", 58, frontcontent::KyokaIcon());
  gm.MtCrystalTx = Counter(w, "MtCrystalTx", &mats->transform(), "クリスタル", 116, frontcontent::CrystalIcon());
  trainingcontent::BuildIkuseiButton(w, hud, gm);
}

void BuildCountdown(engine::World& w, Transform* hud, GameManager& gm, const Clicks& clicks) {
  // Top centre: the countdown and its skip button.
  GameObject* cnt = Panel(w, "EnemyReStartCnt", hud, {0.5f, 0}, {0, 16}, {520, 130}, {0.5f, 0}, 24);
  // The controller sits on the panel itself, and both buttons below end in its PushSkipBtn:
  // calling the enemies out and skipping the wait are the same action.
  auto* countdown = cnt->AddComponent<EnemyRestartCntController>();
  countdown->CntLb =
      Label(w, "CntLb", &cnt->transform(), "", {0.5f, 0}, {0, 8}, {500, 56}, 38, ui::HAlign::Center, kGold);
  ui::Button* skip =
      PushButton(w, "SkipBtn", &cnt->transform(), "スキップ", {0.5f, 1}, {0, -10}, {200, 54}, {0.9f, 0.5f, 0.2f, 1});
  clicks(skip);
  // One Ref serves both listeners. Each copies it and checks it at the press, so a button
  // outliving the controller does no harm.
  engine::Ref<EnemyRestartCntController> cntRef = countdown;
  skip->onClick.AddListener([cntRef] {
    if (auto* c = cntRef.get()) c->PushSkipBtn();
  });
  gm.EnemyReStartCntObj = cnt;
  // Under it, while the hero stands at the egg (ActionBtnDispController on the hero shows it): call
  // the next enemies out now.
  ui::Button* release = PushButton(w, "EnemyReleaseBtn", &cnt->transform(), "敵を呼ぶ", {0.5f, 1}, {0, 6}, {220, 44},
                                   {0.85f, 0.3f, 0.35f, 1});
  // The button is anchored to the panel's bottom edge. With the pivot on its own top edge, the
  // offset of 6 makes it hang just below the panel, whereas the skip button's -10 keeps that one
  // inside.
  release->gameObject().GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0});
  release->gameObject().SetActive(false);
  clicks(release);
  release->onClick.AddListener([cntRef] {
    if (auto* c = cntRef.get()) c->PushSkipBtn();
  });
}

void BuildInformationBox(engine::World& w, Transform* hud, GameManager& gm, const Clicks& clicks) {
  // Middle: the information box that fades out.
  GameObject* info = Panel(w, "InfomationBox", hud, {0.5f, 0}, {0, 238}, {600, 66}, {0.5f, 0}, 24);
  auto* infoGroup = info->AddComponent<ui::CanvasGroup>();
  // Starts invisible and lets touches through. The controller gets this same group as BoxCG, so it
  // has the alpha in hand for the fade.
  infoGroup->SetAlpha(0);
  infoGroup->SetBlocksRaycasts(false);
  auto* infoBox = info->AddComponent<InfomationBoxController>();
  infoBox->BoxCG = infoGroup;
  infoBox->InfomationText =
      Label(w, "InfomationText", &info->transform(), "", {0.5f, 0.5f}, {0, 0}, {580, 60}, 30, ui::HAlign::Center);
  gm.InfomationBox = info;
  // The preview is attached to the finished box, so this call has to stay after the panel and its
  // controller are made.
  AddNextDayPreview(info);
  clicks(BuildFastForwardButton(w, hud));
}

void BuildAlert(engine::World& w, GameManager& gm, const Clicks& clicks) {
  // The alert box, above the battle screen.
  GameObject* alertPanel = nullptr;
  // Sort orders decide what covers what: the battle canvas is 10, the egg alarm 15, the hint 25,
  // the banner 40, this box 50 and the confirmation 60. A new overlay has to pick its number with
  // these in mind.
  GameObject* alert = Dialog(w, "AlertUI", 50, {720, 300}, &alertPanel);
  alert->tag = "AlertUI";
  auto* alertBox = alert->AddComponent<AlertUIController>();
  alert->AddComponent<SaveNoticeController>();
  alertBox->AlertMes =
      Label(w, "AlertMes", &alertPanel->transform(), "", {0.5f, 0}, {0, 30}, {660, 150}, 30, ui::HAlign::Center);
  alertBox->AlertMes->wrap = true;
  ui::Button* alertClose = PushButton(w, "CloseBtn", &alertPanel->transform(), "閉じる", {0.5f, 1}, {0, -24}, {220, 64},
                                      {0.3f, 0.45f, 0.8f, 1});
  clicks(alertClose);
  // Lets the back keys press this button too, so they run the same listeners as a tap, the click
  // sound included.
  ui::BindBackKeys(*alertClose);
  engine::Ref<AlertUIController> alertRef = alertBox;
  alertClose->onClick.AddListener([alertRef] {
    if (auto* a = alertRef.get()) a->PushCloseBtn();
  });
  // The dialog is hidden by switching off its canvas component, not by deactivating the object, so
  // the tag and the controllers stay on an active object.
  alert->GetComponent<ui::Canvas>()->SetEnabled(false);
  gm.AlertUI = alert;
}

void BuildConfirm(engine::World& w, GameManager& gm, const Clicks& clicks) {
  // The confirmation dialog.
  GameObject* confirmPanel = nullptr;
  GameObject* confirm = Dialog(w, "ConfirmUI", 60, {760, 340}, &confirmPanel);
  auto* dialog = confirm->AddComponent<ConfirmUIController>();
  dialog->DispMes =
      Label(w, "DispMes", &confirmPanel->transform(), "", {0.5f, 0}, {0, 30}, {700, 170}, 30, ui::HAlign::Center);
  dialog->DispMes->wrap = true;
  // Filled in by the two PushButton calls below, so they can be handed to the dialog only after
  // both. With them the dialog can reword its buttons; the captions given here are just the
  // starting text.
  ui::Text* yes = nullptr;
  ui::Text* no = nullptr;
  // The two buttons are 240 wide with centres 140 either side of the middle, which leaves 40
  // between them.
  ui::Button* confirmBtn = PushButton(w, "ConfirmBtn", &confirmPanel->transform(), "はい", {0.5f, 1}, {-140, -28},
                                      {240, 70}, {0.85f, 0.35f, 0.3f, 1}, &yes);
  ui::Button* closeBtn = PushButton(w, "CloseBtn", &confirmPanel->transform(), "いいえ", {0.5f, 1}, {140, -28},
                                    {240, 70}, {0.35f, 0.4f, 0.5f, 1}, &no);
  dialog->BtnMes = yes;
  dialog->CloseBtnMes = no;
  clicks(confirmBtn);
  clicks(closeBtn);
  engine::Ref<ConfirmUIController> dialogRef = dialog;
  confirmBtn->onClick.AddListener([dialogRef] {
    if (auto* d = dialogRef.get()) d->PushConfirmBtn();
  });
  closeBtn->onClick.AddListener([dialogRef] {
    if (auto* d = dialogRef.get()) d->PushCloseBtn();
  });
  confirm->GetComponent<ui::Canvas>()->SetEnabled(false);
  gm.ConfirmUI = confirm;
}

}  // namespace

void BuildBattleHud(engine::World& w, GameManager& gm) {
  // Stays open until the function returns, so everything below is created within one batch.
  engine::World::BuildBatch batch(w);
  RegisterEggLifeSprites();
  // Read once here, so the game manager must have its sound manager before the HUD is built; one
  // assigned later would not reach these buttons.
  engine::Ref<SFXManager> sfx = gm.E_SFXManager;
  // Adds the push sound as one more listener beside the button's own. The inner lambda copies the
  // Ref, so it stays valid after this local function object is gone.
  const Clicks clicks = [sfx](ui::Button* b) {
    b->onClick.AddListener([sfx] {
      if (SFXManager* s = sfx.get()) s->PlayButtonPush();
    });
  };

  GameObject* canvas = ui::CreateCanvas(w, "BattleUICanvas", 10);
  // The sticks come before the safe area among the canvas's children, since the buttons in that
  // area lie over the stick zones and have to win the touches there.
  BuildSticks(w, canvas);
  GameObject* safe = ui::CreateUiObject(w, "SafeArea", &canvas->transform());
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaPadding>();
  Transform* hud = &safe->transform();
  // Must be set before BuildBattleFeedback, which searches this canvas for the buttons the egg
  // arrow is given to keep off.
  gm.BattleUICanvas = canvas;
  // The action buttons don't get the click sound from here: `clicks` isn't passed to them.
  BuildActionButtons(w, hud, gm);
  BuildFunctionBar(w, hud, gm);

  BuildStatusPanels(w, hud, gm);
  BuildEnemyGauge(w, hud);
  BuildMaterials(w, hud, gm);
  BuildCountdown(w, hud, gm, clicks);
  BuildInformationBox(w, hud, gm, clicks);
  BuildAlert(w, gm, clicks);
  BuildConfirm(w, gm, clicks);
  // Has to stay last: it needs the life gauge, the battle canvas and the buttons built above.
  BuildBattleFeedback(w, gm);
}

}  // namespace battlecontent
