/*
 * Builds the battle's dialogs and overlays in advance: death, game over, clear, pause, loot, bonus
 * chest, material exchange and rewarded video, plus a few buttons on the existing battle display.
 * A shared Builder makes the buttons, labels and pictures, and each build function attaches a
 * controller where one is needed, fills its widget fields and stores the result in the run
 * controller. Clicks go through Ref handles to a controller or to the run controller. Most screens
 * are left hidden in one of three ways: canvas disabled, object inactive or fade group off, and
 * code that shows one has to undo the matching way.
 */
#include "content/battle/RunEndScreens.h"

#include <functional>
#include <string>

#include "content/battle/LootSprites.h"
#include "content/frontend/FrontSprites.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LocalAdScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/frontend/AdGetItemDispController.h"
#include "game/frontend/AdRewardGetController.h"
#include "game/frontend/AdWatchController.h"
#include "game/frontend/RewardVideoController.h"
#include "game/ui/battle/GameClearUIController.h"
#include "game/ui/battle/GameEndUIController.h"
#include "game/ui/battle/HihoGetDialogController.h"
#include "game/ui/battle/HihouIconController.h"
#include "game/ui/battle/MaterialChangeDialogController.h"
#include "game/ui/battle/PlayerDeathUIController.h"
#include "game/ui/battle/QualitySettingController.h"
#include "game/ui/battle/RebornBtnController.h"
#include "game/ui/battle/WeaponGetDialogController.h"

namespace battlecontent {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
using uicontent::Label;
namespace ui = engine::ui;

using uicontent::kGold;
using uicontent::kPanel;
const Vec4 kSoft{0.8f, 0.85f, 0.95f, 1.0f};
const Vec4 kRed{0.85f, 0.35f, 0.3f, 1.0f};
const Vec4 kBlue{0.3f, 0.45f, 0.8f, 1.0f};
const Vec4 kGreen{0.3f, 0.7f, 0.4f, 1.0f};
const Vec4 kOrange{0.95f, 0.55f, 0.2f, 1.0f};
const Vec4 kGrey{0.35f, 0.4f, 0.5f, 1.0f};

// Builds the screens with one click sound for every button.
class Builder {
 public:
  // Takes the sound manager from `gm` here, so E_SFXManager has to be set before the Builder is
  // made. The Refs are kept beside the plain references because click handlers go on living after
  // the Builder is gone.
  Builder(engine::World& w, GameManager& gm) : w_(w), gm_(gm), sfx_(gm.E_SFXManager), gmRef_(&gm) {}

  // Every button made through the Builder passes here and gets two listeners, the click sound and
  // then its action. `caption`, if given, receives the button's text object, for callers that
  // change the text later.
  ui::Button* Button(const char* name, Transform* parent, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
                     Vec4 color, std::function<void()> onClick, ui::Text** caption = nullptr, float fontSize = 30) {
    ui::Button* b = uicontent::PushButton(w_, name, parent, text, anchor, pos, size, color, caption, fontSize);
    // A local copy lets the handler capture the Ref itself. Capturing the member would capture
    // `this`, and the Builder is a local that ends with BuildRunEndScreens.
    engine::Ref<SFXManager> sfx = sfx_;
    b->onClick.AddListener([sfx] {
      if (SFXManager* s = sfx.get()) s->PlayButtonPush();
    });
    b->onClick.AddListener(std::move(onClick));
    return b;
  }
  // A button that calls a run-controller operation.
  ui::Button* GmButton(const char* name, Transform* parent, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
                       Vec4 color, void (GameManager::*op)(), float fontSize = 30) {
    // Copied for the same reason as the sound handle. The operation is a member pointer, so one
    // handler shape serves every GameManager method without arguments.
    engine::Ref<GameManager> gm = gmRef_;
    return Button(
        name, parent, text, anchor, pos, size, color,
        [gm, op] {
          if (GameManager* g = gm.get()) (g->*op)();
        },
        nullptr, fontSize);
  }
  // Like GmButton, but for a method of any controller. The target must exist before its button,
  // which is why the screens add their controller first. The press is dropped when the Ref yields
  // no object.
  template <class C>
  ui::Button* CallButton(const char* name, Transform* parent, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
                         Vec4 color, C* target, void (C::*op)(), ui::Text** caption = nullptr) {
    engine::Ref<C> ref = target;
    return Button(
        name, parent, text, anchor, pos, size, color,
        [ref, op] {
          if (C* c = ref.get()) (c->*op)();
        },
        caption);
  }
  // Returns the canvas object, which carries the controller and is what gets hidden. The inner box
  // that holds the widgets comes back through `panel`.
  GameObject* Dialog(const char* name, int sortOrder, Vec2 size, GameObject** panel) {
    return uicontent::DialogCanvas(w_, name, sortOrder, size, panel);
  }
  // The anchor is passed a second time as the panel's last argument, so the picture is placed by
  // its own matching point: with {1, 0.5} it hangs from the right edge, centred in height. The
  // sprite is looked up by name at once, so a picture registered later is not picked up.
  ui::Image* Picture(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& sprite) {
    GameObject* o = uicontent::Panel(w_, name, parent, anchor, pos, size, {1, 1, 1, 1}, anchor);
    auto* img = o->GetComponent<ui::Image>();
    img->sprite = ui::Sprites::Find(sprite);
    return img;
  }
  ui::Text* Title(Transform* parent, const std::string& text, float y = 22) {
    return Label(w_, "Title", parent, text, {0.5f, 0}, {0, y}, {760, 60}, 44, ui::HAlign::Center, kGold);
  }
  // A caption on the left and its value on the right of one row.
  ui::Text* Row(Transform* parent, const char* name, const std::string& caption, float y, float width) {
    // The two texts hang from opposite edges, 30 in from each. For a width of 440 the caption gets
    // 242 and the value 176. The caption is fixed, while the value starts blank and is returned
    // for the controller to fill.
    Label(w_, std::string(name) + "Caption", parent, caption, {0, 0}, {30, y}, {width * 0.55f, 44}, 28,
          ui::HAlign::Left, kSoft);
    return Label(w_, name, parent, "", {1, 0}, {-30, y}, {width * 0.4f, 44}, 32, ui::HAlign::Right);
  }
  // Disables only the Canvas component; the object and its controllers stay active. The object
  // must carry a Canvas, as the result of the lookup is used unchecked.
  static void Hide(GameObject* canvas) { canvas->GetComponent<ui::Canvas>()->SetEnabled(false); }

  engine::World& w_;
  GameManager& gm_;
  engine::Ref<SFXManager> sfx_;
  engine::Ref<GameManager> gmRef_;
};

void BuildHudButtons(Builder& b, GameManager& gm) {
  // Prefers the SafeArea child, falls back to the canvas itself, and gives null without a canvas.
  // In that last case no button is added at all.
  GameObject* safe = gm.BattleUICanvas ? gm.BattleUICanvas->transform().Find("SafeArea")
                                             ? &gm.BattleUICanvas->transform().Find("SafeArea")->gameObject()
                                             : gm.BattleUICanvas.get()
                                       : nullptr;
  if (!safe) return;
  Transform* hud = &safe->transform();
  ui::Button* pause =
      b.GmButton("PauseBtn", hud, "ポーズ", {1, 0}, {-20, 276}, {140, 56}, kGrey, &GameManager::PushPauseBtn, 26);
  // The back keys are bound here to pausing and in the pause menu to the button that returns to
  // the game.
  ui::BindBackKeys(*pause);
  // A "+" on the icon of each counter (energy, enhancement material, crystals).
  void (GameManager::*adds[])() = {&GameManager::PushMyEnegyAddBtn, &GameManager::PushMyKyokaAddBtn,
                                   &GameManager::PushCrystalAddBtn};
  // These paths, the names below and the operations above are matched by index, so a new counter
  // needs an entry in all three and a higher loop bound. The paths must match the rows of the
  // battle display, since a row that is not found silently gets no button.
  const char* rows[] = {"Materials/mtEnegyTxRow", "Materials/MtKyokaTxRow", "Materials/MtCrystalTxRow"};
  const char* names[] = {"MyEnegyAddBtn", "MyKyokaAddBtn", "CrystalAddBtn"};
  for (int i = 0; i < 3; ++i)
    if (Transform* row = hud->Find(rows[i]))
      b.GmButton(names[i], row, "+", {0, 0.5f}, {10, 0}, {38, 38}, kOrange, adds[i], 30)
          ->gameObject()
          .GetComponent<ui::RectTransform>()
          ->SetPivot({0, 0.5f});
}

// The screen for the hero's death, with revive, a video for one more revive, and the way back to
// the title. The controller comes first because the buttons call its methods.
void BuildDeathScreen(Builder& b, GameManager& gm) {
  GameObject* panel = nullptr;
  GameObject* canvas = b.Dialog("PlayerDeathUI", 30, {720, 430}, &panel);
  auto* screen = canvas->AddComponent<PlayerDeathUIController>();
  screen->E_GM = &gm;
  Transform* p = &panel->transform();
  b.Title(p, "ヒーローが倒れた！");
  screen->RebornAbleCntTx =
      Label(b.w_, "RebornAbleCntTx", p, "", {0.5f, 0}, {0, 96}, {600, 50}, 34, ui::HAlign::Center);
  // Filled by CallButton with the button's text, which then goes to RebornBtnController so that
  // this controller can reach the caption.
  ui::Text* caption = nullptr;
  ui::Button* reborn = b.CallButton("RebornBtn", p, "復活", {0.5f, 0}, {0, 162}, {420, 76}, kRed, screen,
                                    &PlayerDeathUIController::PushRebornBtn, &caption);
  reborn->gameObject().AddComponent<RebornBtnController>()->btnTx = caption;
  screen->RebornBtn = &reborn->gameObject();
  b.CallButton("AdWatchBtn", p, "動画を見て復活回数+1", {0.5f, 0}, {0, 254}, {420, 64}, kOrange, screen,
               &PlayerDeathUIController::PushAdWatchBtn);
  b.CallButton("BackBtn", p, "タイトルに戻る", {0.5f, 1}, {0, -22}, {300, 60}, kGrey, screen,
               &PlayerDeathUIController::PushBackBtn);
  // Hidden only after the widgets are in place, then handed to the run controller as the object to
  // show.
  Builder::Hide(canvas);
  gm.PlayerDeathUI = canvas;
}

// The screen for the loss of the egg, with two ways to go on (crystals or a video) and the way
// back to the title. Its sort order is one above the death screen's.
void BuildGameEndScreen(Builder& b, GameManager& gm) {
  GameObject* panel = nullptr;
  GameObject* canvas = b.Dialog("GameEndUI", 31, {800, 640}, &panel);
  auto* screen = canvas->AddComponent<GameEndUIController>();
  screen->E_GM = &gm;
  Transform* p = &panel->transform();
  b.Title(p, "ゲームオーバー");
  Label(b.w_, "GameEndMes", p, "タマゴが壊されてしまった…", {0.5f, 0}, {0, 88}, {680, 44}, 28, ui::HAlign::Center,
        kSoft);
  screen->SummaryTx =
      Label(b.w_, "SummaryTx", p, "", {0.5f, 0}, {0, 138}, {740, 86}, 27, ui::HAlign::Center, uicontent::kWhite);
  // Lets a long summary break into lines inside its box of 740 by 86.
  screen->SummaryTx->wrap = true;
  screen->KeptTx = Label(b.w_, "KeptTx", p, "", {0.5f, 0}, {0, 228}, {740, 44}, 26, ui::HAlign::Center, kGold);
  // Shifts both revive buttons down to clear the texts above. KeptTx ends at 228 + 44 = 272, the
  // crystal button runs from 310 to 394 and the video button starts at 412. Growing the texts
  // means raising this value and checking the panel's height of 640.
  constexpr float kBelow = 150;
  ui::Button* crystal = b.CallButton("UseCrystalBtn", p, "", {0.5f, 0}, {0, 160 + kBelow}, {460, 84}, kBlue, screen,
                                     &GameEndUIController::PushUseCrystalBtn);
  // The crystal button has no caption of its own. Its text, icon and price are children of the
  // button, so they move and hide together with it.
  Transform* ct = &crystal->transform();
  Label(b.w_, "UseCrystalCaption", ct, "クリスタルで復活", {0, 0.5f}, {26, 0}, {270, 60}, 30, ui::HAlign::Left);
  b.Picture("CrystalIcon", ct, {1, 0.5f}, {-96, 0}, {40, 40}, "materialCrystal");
  // The pointer to this label is not kept, unlike those of the summary texts, so code that wants
  // to set the price has to find the label through the button's object. Keep its name stable.
  Label(b.w_, "NeedCrystalText", ct, "", {1, 0.5f}, {-24, 0}, {70, 60}, 34, ui::HAlign::Right, kGold);
  ui::Button* ad = b.CallButton("AdRebornBtn", p, "無料で復活", {0.5f, 0}, {0, 262 + kBelow}, {460, 70}, kOrange,
                                screen, &GameEndUIController::PushAdRebornBtn);
  b.CallButton("BackBtn", p, "タイトルに戻る", {0.5f, 1}, {0, -22}, {300, 60}, kGrey, screen,
               &GameEndUIController::PushBackBtn);
  // The whole button objects are handed over, not the Button components, so the controller can act
  // on each button together with its children.
  screen->UseCrystalBtn = &crystal->gameObject();
  screen->AdRebornBtn = &ad->gameObject();
  Builder::Hide(canvas);
  gm.GameEndUI = canvas;
}

// Made on a bare canvas and not with Dialog, since a central panel would cover the weapon shown in
// the middle of the view. The results stand on the left and the rewards on the right.
void BuildClearScreen(Builder& b, GameManager& gm) {
  GameObject* canvas = ui::CreateCanvas(b.w_, "GameClearUI", 32);
  auto* screen = canvas->AddComponent<GameClearUIController>();
  screen->E_GM = &gm;
  Transform* c = &canvas->transform();
  // The reward weapon turns in the middle of the view, between the two panels.
  Label(b.w_, "ClearTitle", c, "ゲームクリア！", {0.5f, 0}, {0, 24}, {800, 80}, 60, ui::HAlign::Center, kGold);
  // Anchored to the left edge at half height, and the reward panel mirrors it on the right, so the
  // gap between them grows with the width of the screen.
  Transform* l = &uicontent::Plate(b.w_, "ResultPanel", c, {0, 0.5f}, {40, 30}, {440, 500}, {0, 0.5f})->transform();
  // The rows are 60 apart, at 30, 90 and 150; the rank caption at 220 and the large rank letter at
  // 266 follow below them.
  screen->ClearTimeValue = b.Row(l, "ClearTimeValue", "クリアタイム", 30, 440);
  screen->DeathCntValue = b.Row(l, "DeathCntValue", "死亡回数", 90, 440);
  screen->EggDamageValue = b.Row(l, "EggDamageValue", "タマゴのダメージ", 150, 440);
  Label(b.w_, "RankCaption", l, "ランク", {0.5f, 0}, {0, 220}, {400, 44}, 30, ui::HAlign::Center, kSoft);
  screen->RankLb = Label(b.w_, "RankLb", l, "", {0.5f, 0}, {0, 266}, {400, 150}, 130, ui::HAlign::Center, kGold);

  Transform* r = &uicontent::Plate(b.w_, "RewardPanel", c, {1, 0.5f}, {-40, 30}, {440, 500}, {1, 0.5f})->transform();
  Label(b.w_, "RewardTitle", r, "獲得報酬", {0.5f, 0}, {0, 20}, {400, 50}, 34, ui::HAlign::Center, kGold);
  // The egg icon comes as a ready sprite and not as a registered name, so it is set after the
  // picture is made and replaces the result of the name lookup.
  b.Picture("EggPtIcon", r, {0, 0}, {34, 88}, {40, 40}, "")->sprite = frontcontent::EggIcon();
  Label(b.w_, "EggPtCaption", r, "エッグポイント", {0, 0}, {84, 86}, {200, 44}, 26, ui::HAlign::Left, kSoft);
  screen->EggPtValue = Label(b.w_, "EggPtValue", r, "", {1, 0}, {-30, 86}, {140, 44}, 30, ui::HAlign::Right);
  b.Picture("KyokaIcon", r, {0, 0}, {34, 146}, {40, 40}, "materialKyoka");
  Label(b.w_, "KyokaCaption", r, "強化素材", {0, 0}, {84, 144}, {200, 44}, 26, ui::HAlign::Left, kSoft);
  screen->KyokaMtValue = Label(b.w_, "KyokaMtValue", r, "", {1, 0}, {-30, 144}, {140, 44}, 30, ui::HAlign::Right);
  Label(b.w_, "WeaponCaption", r, "獲得装備", {0, 0}, {34, 206}, {200, 44}, 26, ui::HAlign::Left, kSoft);
  // The weapon picture starts as "sword0"; the pointer is kept so that the controller can put the
  // weapon won in its place.
  screen->GetWeaponImage = b.Picture("GetWeaponImage", r, {0, 0}, {250, 200}, {80, 80}, "sword0");
  screen->GetWeaponTx = Label(b.w_, "GetWeaponTx", r, "", {1, 0}, {-30, 216}, {70, 50}, 34, ui::HAlign::Right, kGold);
  ui::Button* ad = b.CallButton("AdObj", r, "動画を見て報酬2倍", {0.5f, 1}, {0, -112}, {360, 64}, kOrange, screen,
                                &GameClearUIController::PushWatchMovie);
  screen->AdObj = &ad->gameObject();
  b.CallButton("GetBtn", r, "受け取る", {0.5f, 1}, {0, -28}, {360, 70}, kRed, screen,
               &GameClearUIController::PushGetBtn);
  Builder::Hide(canvas);
  gm.GameClearUI = canvas;
}

// The pause menu. Its buttons call the run controller directly; only the quality button has a
// controller of its own. Sort order 40 puts it above the other dialogs built here and below the
// video screens.
void BuildPauseMenu(Builder& b, GameManager& gm) {
  GameObject* panel = nullptr;
  GameObject* canvas = b.Dialog("PauesUICanvas", 40, {620, 560}, &panel);
  Transform* p = &panel->transform();
  b.Title(p, "ポーズ");
  // The back keys press this button, so the key that pauses the game also has a way out of the
  // menu.
  ui::BindBackKeys(*b.GmButton("ReStartBtn", p, "ゲームに戻る", {0.5f, 0}, {0, 100}, {420, 72}, kBlue,
                               &GameManager::PushPauseReStartBtn));
  b.GmButton("EscapeBtn", p, "中断してタイトルへ", {0.5f, 0}, {0, 190}, {420, 72}, kGreen,
             &GameManager::PushPaueseEscapeBtn);
  b.GmButton("LevelRestartBtn", p, "ゲームをやめる", {0.5f, 0}, {0, 280}, {420, 72}, kRed,
             &GameManager::PushPauseLevelRestartBtn);
  // The controller sits on the canvas and has to exist before the button that calls it. Its label
  // can only be set afterwards, because the text is created together with the button.
  auto* quality = canvas->AddComponent<QualitySettingController>();
  ui::Text* qualityLb = nullptr;
  // The first caption is made from the stored quality choice, so the button shows the current
  // setting as soon as the menu opens.
  b.CallButton("QualityBtn", p, QualitySettingController::QualityText(engine::render::StoredQualityChoice()), {0.5f, 0},
               {0, 374}, {420, 64}, kGrey, quality, &QualitySettingController::PushQualityBtn, &qualityLb);
  quality->QualityLb = qualityLb;
  // The lower pair stands 220 apart with a width of 200 each, which leaves a gap of 20. The
  // smaller font of 26 suits the narrower buttons.
  b.GmButton("ReviewBtn", p, "レビュー", {0.5f, 1}, {-110, -30}, {200, 60}, kGrey, &GameManager::PushReviewBtn, 26);
  b.GmButton("SupportBtn", p, "お問い合わせ", {0.5f, 1}, {110, -30}, {200, 60}, kGrey, &GameManager::PushSupportBtn,
             26);
  Builder::Hide(canvas);
  gm.PauesUICanvas = canvas;
}

// A notice, not a dialog: it has no buttons and play goes on beneath it. It stays an enabled
// canvas and is made invisible through its group's alpha.
void BuildWeaponBanner(Builder& b, GameManager& gm) {
  GameObject* canvas = ui::CreateCanvas(b.w_, "WeaponGetDialog", 34);
  GameObject* box = uicontent::Panel(b.w_, "Banner", &canvas->transform(), {0.5f, 0}, {0, 290}, {520, 124},
                                     {0.1f, 0.12f, 0.2f, 0.92f}, {0.5f, 0});
  auto* group = canvas->AddComponent<ui::CanvasGroup>();
  group->SetAlpha(0);
  // Without this the banner could take touches meant for the battle controls, even while it is
  // invisible.
  group->SetBlocksRaycasts(false);
  auto* banner = canvas->AddComponent<WeaponGetDialogController>();
  banner->M_CanvasGroup = group;
  Transform* t = &box->transform();
  banner->WeaponImage = b.Picture("WeaponImage", t, {0, 0.5f}, {20, 0}, {96, 96}, "sword0");
  Label(b.w_, "BannerTitle", t, "新しい装備を手に入れた！", {0, 0}, {134, 10}, {370, 46}, 28, ui::HAlign::Left, kGold);
  Label(b.w_, "AtkCaption", t, "攻撃", {0, 0}, {134, 64}, {80, 44}, 26, ui::HAlign::Left, kSoft);
  banner->AtkText = Label(b.w_, "AtkText", t, "", {0, 0}, {204, 64}, {100, 44}, 30, ui::HAlign::Left);
  Label(b.w_, "DefCaption", t, "防御", {0, 0}, {314, 64}, {80, 44}, 26, ui::HAlign::Left, kSoft);
  banner->DefText = Label(b.w_, "DefText", t, "", {0, 0}, {384, 64}, {100, 44}, 30, ui::HAlign::Left);
  gm.M_WeaponGetDialog = canvas;
}

// The choice of one treasure out of three. Each button reports its index to the controller, the
// light marks the selected one, and the title and description below are filled by the controller.
void BuildTreasureDialog(Builder& b, GameManager& gm) {
  GameObject* panel = nullptr;
  GameObject* canvas = b.Dialog("HihouGetDialog", 35, {900, 560}, &panel);
  auto* dialog = canvas->AddComponent<HihoGetDialogController>();
  Transform* p = &panel->transform();
  b.Title(p, "秘宝を1つ選んでください");
  // Starts on the first button's place. At 196 against the button's 180 it shows as a rim 8 wide
  // on each side. It is created before the buttons, so it comes ahead of them among the panel's
  // children.
  GameObject* light = uicontent::Panel(b.w_, "SelectedLight", p, {0.5f, 0}, {-250, 194}, {196, 196},
                                       {1.0f, 0.85f, 0.3f, 0.95f}, {0.5f, 0.5f});
  dialog->SelectedLight = light;
  for (int i = 0; i < 3; ++i) {
    // Gives x = -250, 0 and 250 for the three buttons. The light's starting position above repeats
    // the first of these, so change both together.
    const Vec2 pos{-250.0f + 250.0f * static_cast<float>(i), 194};
    // Both the Ref and the index are captured by value, so each button keeps its own number after
    // the loop has moved on.
    engine::Ref<HihoGetDialogController> ref = dialog;
    ui::Button* btn = b.Button(("HihouBtn" + std::to_string(i)).c_str(), p, "", {0.5f, 0}, pos, {180, 180},
                               {0.2f, 0.22f, 0.32f, 1}, [ref, i] {
                                 if (auto* d = ref.get()) d->PushHihouBtn(i);
                               });
    // Centred like the light, which is moved onto the selected button by its anchored position.
    btn->gameObject().GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0.5f});
    GameObject* icon =
        uicontent::UiBox(b.w_, "HihouIcon", &btn->transform(), {0.5f, 0.5f}, {0, 0}, {160, 160}, {0.5f, 0.5f});
    auto* bk = icon->AddComponent<ui::Image>();
    // The background covers 160 of the button's 180, so it must let touches through to the button.
    bk->raycastTarget = false;
    auto* iconController = icon->AddComponent<HihouIconController>();
    iconController->BkImage = bk;
    iconController->IconImage = b.Picture("IconImage", &icon->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120}, "");
    // The slot equals the index that the handler sends to PushHihouBtn, so the controller can go
    // from a press straight to its button. The list needs room for three entries.
    dialog->HihouBtnList[static_cast<size_t>(i)] = &btn->gameObject();
  }
  dialog->HihouTitle = Label(b.w_, "HihouTitle", p, "", {0.5f, 0}, {0, 300}, {820, 50}, 34, ui::HAlign::Center, kGold);
  dialog->HihouDiscript =
      Label(b.w_, "HihouDiscript", p, "", {0.5f, 0}, {0, 352}, {820, 90}, 26, ui::HAlign::Center, kSoft);
  dialog->HihouDiscript->wrap = true;
  b.CallButton("GetBtn", p, "獲得する", {0.5f, 1}, {0, -24}, {320, 70}, kRed, dialog,
               &HihoGetDialogController::PushGetBtn);
  // Here the whole object is made inactive, not only its canvas, so the dialog has to be shown
  // with SetActive(true); enabling the Canvas would not be enough.
  canvas->SetActive(false);
  gm.HihouGetDialog = canvas;
}

// One reward display: a material picture with its amount, or the heal picture with its text.
AdGetItemDispController* RewardDisplay(Builder& b, Transform* parent, float y) {
  // Both halves are laid over the same 420 by 120 area, each with its own fade group, so the
  // display can switch between them by alpha without moving anything.
  GameObject* o = uicontent::UiBox(b.w_, "AdGetItemDisp", parent, {0.5f, 0}, {0, y}, {420, 120}, {0.5f, 0});
  auto* disp = o->AddComponent<AdGetItemDispController>();
  GameObject* items =
      uicontent::UiBox(b.w_, "GetItemObjs", &o->transform(), {0.5f, 0.5f}, {0, 0}, {420, 120}, {0.5f, 0.5f});
  disp->GetItemObjsCG = items->AddComponent<ui::CanvasGroup>();
  disp->GetItemImage = b.Picture("GetItemImage", &items->transform(), {0, 0.5f}, {60, 0}, {100, 100}, "");
  disp->GetItemValue =
      Label(b.w_, "GetItemValue", &items->transform(), "", {0, 0.5f}, {190, 0}, {220, 70}, 44, ui::HAlign::Left);
  GameObject* effects =
      uicontent::UiBox(b.w_, "GetEffectObjs", &o->transform(), {0.5f, 0.5f}, {0, 0}, {420, 120}, {0.5f, 0.5f});
  disp->GetEffectObjsCG = effects->AddComponent<ui::CanvasGroup>();
  // Only the effect half starts invisible, so a fresh display shows the item half. Were both
  // visible, their pictures and texts would overlap.
  disp->GetEffectObjsCG->SetAlpha(0);
  disp->GetEffectImage = b.Picture("GetEffectImage", &effects->transform(), {0, 0.5f}, {60, 0}, {100, 100}, "");
  disp->GetEffectText =
      Label(b.w_, "GetEffectText", &effects->transform(), "", {0, 0.5f}, {190, 0}, {220, 70}, 40, ui::HAlign::Left);
  return disp;
}

// A dialog shown and hidden by its fade group (CommonBaseClass), hidden at first.
template <class C>
C* FadeDialog(Builder& b, const char* name, int sortOrder, Vec2 size, GameObject** panel) {
  // The canvas itself stays enabled, unlike after Builder::Hide. The controller type must offer
  // CanvasGroupEnable.
  GameObject* canvas = b.Dialog(name, sortOrder, size, panel);
  auto* c = canvas->AddComponent<C>();
  canvas->AddComponent<ui::CanvasGroup>();
  // Comes last, once the controller and the fade group are both on the object.
  c->CanvasGroupEnable(false);
  return c;
}

// Builds the reward dialog first, because the offer dialog keeps a link to it. Its sort order of
// 37 against 36 lets the reward appear over the offer.
void BuildBonusChestDialogs(Builder& b, GameManager& gm) {
  GameObject* panel = nullptr;
  auto* reward = FadeDialog<AdRewardGetController>(b, "AdRewardGetDialog", 37, {640, 400}, &panel);
  reward->E_GM = &gm;
  b.Title(&panel->transform(), "報酬を獲得しました！");
  reward->E_ADItem = RewardDisplay(b, &panel->transform(), 110);
  ui::BindBackKeys(*b.CallButton("CloseBtn", &panel->transform(), "閉じる", {0.5f, 1}, {0, -26}, {260, 64}, kBlue,
                                 reward, &AdRewardGetController::PushCloseBtn));

  // This call overwrites `panel`, so everything that belongs to the reward dialog has to be built
  // before it.
  auto* offer = FadeDialog<AdWatchController>(b, "AdWatchDialog", 36, {680, 460}, &panel);
  Transform* p = &panel->transform();
  b.Title(p, "ボーナス宝箱");
  Label(b.w_, "AdWatchMes", p, "動画を見るとこの報酬がもらえます", {0.5f, 0}, {0, 90}, {620, 44}, 28,
        ui::HAlign::Center, kSoft);
  offer->E_ADItem = RewardDisplay(b, p, 150);
  // The run controller receives only the offer dialog; the reward dialog is reached through this
  // link.
  offer->AdRewardGetDialog = &reward->gameObject();
  b.CallButton("AdWatchBtn", p, "動画を見る", {0.5f, 1}, {-140, -28}, {250, 70}, kOrange, offer,
               &AdWatchController::PushAdWatchBtn);
  ui::BindBackKeys(*b.CallButton("CloseBtn", p, "閉じる", {0.5f, 1}, {140, -28}, {250, 70}, kGrey, offer,
                                 &AdWatchController::PushCloseBtn));
  gm.AdWatchDialog = &offer->gameObject();
}

// The exchange of crystals for a material: the price on the left, an arrow, and the amount gained
// on the right. One dialog serves more than one material, so its pictures and amounts are kept as
// fields that can be changed.
void BuildMaterialExchange(Builder& b, GameManager& gm) {
  GameObject* panel = nullptr;
  GameObject* canvas = b.Dialog("MtChangeUI", 38, {680, 440}, &panel);
  auto* dialog = canvas->AddComponent<MaterialChangeDialogController>();
  dialog->E_GM = &gm;
  Transform* p = &panel->transform();
  b.Title(p, "素材交換");
  // This large picture and the small icon beside the amount both start as energy. They show the
  // same material, so they have to be changed together.
  dialog->MaterialImage = b.Picture("MaterialImage", p, {0.5f, 0}, {0, 92}, {110, 110}, "materialEnergy");
  b.Picture("CrystalIcon", p, {0, 0}, {70, 234}, {48, 48}, "materialCrystal");
  dialog->NeedCrystalTx = Label(b.w_, "NeedCrystalTx", p, "", {0, 0}, {126, 232}, {140, 52}, 34, ui::HAlign::Left);
  Label(b.w_, "Arrow", p, "→", {0.5f, 0}, {0, 232}, {80, 52}, 40, ui::HAlign::Center, kGold);
  dialog->MaterialIcon = b.Picture("MaterialIcon", p, {1, 0}, {-200, 234}, {48, 48}, "materialEnergy");
  dialog->GetMtValue = Label(b.w_, "GetMtValue", p, "", {1, 0}, {-50, 232}, {140, 52}, 34, ui::HAlign::Right, kGold);
  ui::Button* change = b.CallButton("ChangeBtn", p, "交換する", {0.5f, 1}, {-140, -28}, {250, 70}, kOrange, dialog,
                                    &MaterialChangeDialogController::PushChangeBtn);
  // Kept as an object so that the controller can act on the whole button, for instance when the
  // exchange is not possible.
  dialog->ChangeBtn = &change->gameObject();
  ui::BindBackKeys(*b.CallButton("CloseBtn", p, "閉じる", {0.5f, 1}, {140, -28}, {250, 70}, kGrey, dialog,
                                 &MaterialChangeDialogController::PushCloseBtn));
  Builder::Hide(canvas);
  gm.MtChangeUI = canvas;
}

// The parts of a rewarded video: the backdrop, the controller that the run controller asks for
// videos, and the local video screen. Their sort orders, 900 and 1000, lie far above the dialogs,
// so a video started from any of them covers it.
void BuildRewardedVideo(Builder& b, GameManager& gm) {
  // The backdrop under a video: it takes every touch while the video runs.
  GameObject* backdrop = ui::CreateCanvas(b.w_, "AdBkPanel", 900);
  GameObject* dark = ui::CreateUiObject(b.w_, "Backdrop", &backdrop->transform());
  dark->GetComponent<ui::RectTransform>()->Stretch();
  auto* image = dark->AddComponent<ui::Image>();
  image->color = {0, 0, 0, 0.85f};
  // A plain object of its own, under no canvas, so hiding a dialog does not touch the video
  // controller.
  GameObject* gateway = b.w_.CreateGameObject("RewardVideoController");
  auto* ads = gateway->AddComponent<RewardVideoController>();
  // The controller is given the dark picture, not the canvas around it, so it is this child that
  // it can switch.
  ads->AdBkPanel = dark;
  gm.M_RewardVideoController = ads;

  // The desktop's local video: a full-screen picture that counts down, with its close button.
  GameObject* video = ui::CreateCanvas(b.w_, "LocalAdScreen", 1000);
  GameObject* back = ui::CreateUiObject(b.w_, "VideoBack", &video->transform());
  back->GetComponent<ui::RectTransform>()->Stretch();
  back->AddComponent<ui::Image>()->color = {0.1f, 0.16f, 0.3f, 1};
  auto* screen = video->AddComponent<ui::LocalAdScreen>();
  Label(b.w_, "VideoTitle", &video->transform(), "動画広告", {0.5f, 0.5f}, {0, -80}, {900, 90}, 64, ui::HAlign::Center,
        kGold);
  screen->countdown =
      Label(b.w_, "VideoCountdown", &video->transform(), "", {0.5f, 0.5f}, {0, 30}, {900, 70}, 40, ui::HAlign::Center);
  // A printf format with one integer: 5 seconds left reads "あと 5 秒で報酬を獲得". A changed text must
  // keep exactly one %d.
  screen->countdownFormat = "あと %d 秒で報酬を獲得";
  b.CallButton("VideoCloseBtn", &video->transform(), "×", {1, 0}, {-24, 24}, {80, 80}, kGrey, screen,
               &ui::LocalAdScreen::PushCloseBtn);
  video->GetComponent<ui::Canvas>()->SetEnabled(false);
}

}  // namespace

// Needs a run controller whose sound manager and battle canvas are already set: the Builder copies
// the first, and the buttons on the battle display are left out without the second. Call it once
// for a battle, as each call creates a new set of screens and overwrites the pointers in `gm`.
void BuildRunEndScreens(engine::World& w, GameManager& gm) {
  // A named local, so the batch stays open until the function returns and spans all the screens.
  // As an unnamed temporary it would end on this same line.
  engine::World::BuildBatch batch(w);
  // Must come before the screens, since Picture looks up names such as "materialCrystal" while
  // they are being built.
  RegisterLootSprites();
  Builder b(w, gm);
  BuildHudButtons(b, gm);
  BuildDeathScreen(b, gm);
  BuildGameEndScreen(b, gm);
  BuildClearScreen(b, gm);
  BuildPauseMenu(b, gm);
  BuildWeaponBanner(b, gm);
  BuildTreasureDialog(b, gm);
  BuildBonusChestDialogs(b, gm);
  BuildMaterialExchange(b, gm);
  BuildRewardedVideo(b, gm);
}

}  // namespace battlecontent
