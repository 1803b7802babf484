/*
 * Builds the crystal shop and the review request as hidden dialogs, wires their buttons to their
 * controllers and gives both canvases to the game manager. CallButton is the shared path for
 * presses: it plays the click, then calls a controller method. OfferCard lays out a shop row, to
 * which BuildShop adds the button. Unqualified Label here is the shadowed one of FrontWidgets;
 * uicontent::Label is called by its full name where a plain label is wanted.
 */
#include "content/frontend/ServiceDialogs.h"

#include <string>

#include "content/frontend/FrontSprites.h"
#include "content/frontend/FrontWidgets.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/frontend/KakinUIController.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpenMailer.h"
#include "game/frontend/ReviewReminderController.h"

namespace frontcontent {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
using uicontent::Picture;
using uicontent::Plate;
namespace ui = engine::ui;

// One above the 38 of the ranking and archive dialogs; the review request is higher than all
// three.
constexpr int kShopSort = 39;
constexpr int kReviewSort = 45;
const Vec4 kSoft{0.8f, 0.85f, 0.98f, 1};
// The rows inside a dialog's panel: a little lighter than the panel.
const Vec4 kCardTop{0.22f, 0.27f, 0.44f, 0.95f};
const Vec4 kCardBottom{0.14f, 0.17f, 0.3f, 0.95f};
const Vec4 kCardBorder{0.45f, 0.52f, 0.78f, 0.9f};
// The menu's button colours with captions that fit a dialog's buttons.
ButtonStyle Fitted(ButtonStyle style, float fontSize) {
  // The style arrives by value, so the shared kOrange, kBlue and kGrey keep their own sizes.
  style.fontSize = fontSize;
  return style;
}
// Initialised from kOrange, which the included header defines earlier, so it is ready by this
// point.
const ButtonStyle kOrangeBtn = Fitted(kOrange, 32);
const ButtonStyle kBlueBtn = Fitted(kBlue, 32);
const ButtonStyle kGreyBtn = Fitted(kGrey, 30);

// A button that clicks and then calls `op` on `target` while it exists.
template <class C>
ui::Button* CallButton(engine::World& w, const char* name, Transform* parent, const std::string& caption, Vec2 anchor,
                       Vec2 pos, Vec2 size, const ButtonStyle& style, C* target, void (C::*op)(),
                       engine::Ref<SFXManager> sfx) {
  ui::Button* b = PushButton(w, name, parent, caption, anchor, pos, size, style);
  engine::Ref<C> ref = target;
  // Target and sound manager are held as Refs and looked up on each press, so a destroyed
  // controller makes the press do nothing but click. The sound comes first, since the called
  // method may close the dialog.
  b->onClick.AddListener([sfx, ref, op] {
    if (SFXManager* s = sfx.get()) s->PlayButtonPush();
    if (C* c = ref.get()) (c->*op)();
  });
  return b;
}

// One offer of the shop: a card with its picture, what it is, when it comes and how many crystals.
Transform* OfferCard(engine::World& w, const char* name, Transform* panel, float y, int icon, const char* title,
                     const char* note, const char* amount) {
  // The caller's button, 190 wide and 20 from the right edge, covers x 550 to 740 of the card. The
  // amount starts at 484, so it has 66 units before it meets the button.
  Transform* card =
      &Plate(w, name, panel, {0.5f, 0}, {0, y}, {760, 150}, {0.5f, 0}, 20, kCardTop, kCardBottom, kCardBorder)
           ->transform();
  Picture(w, "Icon", card, {0, 0.5f}, {22, 0}, {84, 84}, {0, 0.5f}, icon);
  Label(w, "TitleLb", card, title, {0, 0}, {124, 16}, {330, 44}, 30, ui::HAlign::Left);
  Label(w, "NoteLb", card, note, {0, 0}, {124, 62}, {330, 30}, 20, ui::HAlign::Left, kSoft, false);
  Picture(w, "CrystalIcon", card, {0, 0.5f}, {440, -2}, {40, 40}, {0, 0.5f}, CrystalIcon());
  Label(w, "AmountLb", card, amount, {0, 0.5f}, {484, -2}, {80, 50}, 36, ui::HAlign::Left, kGold);
  return card;
}

GameObject* BuildShop(engine::World& w, GameManager* gm, MenuUIController* menu, engine::Ref<SFXManager> sfx) {
  GameObject* panelObj = nullptr;
  GameObject* canvas = uicontent::DialogCanvas(w, "KakinUI", kShopSort, {900, 560}, &panelObj);
  auto* shop = canvas->AddComponent<KakinUIController>();
  // Both pointers may be null here; they are stored as given.
  shop->E_GM = gm;
  shop->E_MUC = menu;
  Transform* p = &panelObj->transform();
  Label(w, "Title", p, "クリスタルショップ", {0.5f, 0}, {0, 20}, {600, 64}, 44, ui::HAlign::Center, kGold);
  Picture(w, "TitleIconL", p, {0.5f, 0}, {-250, 26}, {52, 52}, {0.5f, 0}, CrystalIcon());
  Picture(w, "TitleIconR", p, {0.5f, 0}, {250, 26}, {52, 52}, {0.5f, 0}, CrystalIcon());

  // The amounts shown come from the controller's constants, so changing a constant changes the
  // card's text too.
  const std::string daily = "x " + std::to_string(KakinUIController::DAIRY_FREE_CRYSTAL);
  Transform* free = OfferCard(w, "DayFreeCard", p, 100, CalendarIcon(), "毎日の無料クリスタル",
                              "1日1回、毎日0時に受け取れます", daily.c_str());
  ui::Button* freeBtn = CallButton(w, "DayFreeCrystalBtn", free, "受け取る", {1, 0.5f}, {-20, -2}, {190, 84},
                                   kOrangeBtn, shop, &KakinUIController::PushDairyFreeBtn, sfx);
  // The controller gets the whole GameObject, not the ui::Button, so that plate and caption can be
  // switched together.
  shop->DayFreeCrystalBtn = &freeBtn->gameObject();

  const std::string video = "x " + std::to_string(KakinUIController::AD_WATCH_CRYSTAL);
  // The cards are 150 tall at y 100 and 270, ending at 250 and 420. The close button starts at 464
  // in the 560 high panel, so a third card needs a taller one.
  Transform* ad = OfferCard(w, "AdWatchCard", p, 270, VideoIcon(), "動画を見てクリスタル", "動画1本ごとに受け取れます",
                            video.c_str());
  ui::Button* adBtn = CallButton(w, "AdWatchBtn", ad, "動画を見る", {1, 0.5f}, {-20, -2}, {190, 84}, kBlueBtn, shop,
                                 &KakinUIController::PushAdWatchBtn, sfx);
  shop->AdWatchBtn = &adBtn->gameObject();
  // The countdown: the time on the label itself, its caption under it, hidden together.
  ui::Text* countdown =
      uicontent::Label(w, "TimeToAdLabel", ad, "01:00", {0, 0}, {290, 100}, {120, 34}, 28, ui::HAlign::Left, kGold);
  // A child of the countdown, so deactivating that hides both. Its x of -166 is relative to the
  // countdown at 290: it spans 124 to 284 on the card, in line with the note above and 6 short of
  // the digits.
  uicontent::Label(w, "Caption", &countdown->transform(), "次の動画まで", {0, 0.5f}, {-166, 0}, {160, 34}, 20,
                   ui::HAlign::Right, kSoft, {0, 0.5f});
  shop->TimeToAdLabel = &countdown->gameObject();
  // Starts inactive, while the video button starts active.
  countdown->gameObject().SetActive(false);

  ui::BindBackKeys(*CallButton(w, "CloseBtn", p, "閉じる", {0.5f, 1}, {0, -24}, {260, 72}, kGreyBtn, shop,
                               &KakinUIController::PushCloseBtn, sfx));
  // Only the Canvas is disabled and the shop's object stays active, unlike the review request,
  // whose whole object is deactivated.
  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
  return canvas;
}

GameObject* BuildReviewReminder(engine::World& w, GameManager* gm, engine::Ref<SFXManager> sfx) {
  GameObject* panelObj = nullptr;
  GameObject* canvas = uicontent::DialogCanvas(w, "ReviewReminderDialog", kReviewSort, {800, 480}, &panelObj);
  auto* reminder = canvas->AddComponent<ReviewReminderController>();
  reminder->M_GM = gm;
  Transform* p = &panelObj->transform();
  Label(w, "Title", p, "レビューのお願い", {0.5f, 0}, {0, 20}, {600, 64}, 44, ui::HAlign::Center, kGold);
  // Offsets from the centre are -112, -56, 0, 56 and 112, which leaves 6 units between stars 50
  // wide.
  for (int i = 0; i < 5; ++i)
    Picture(w, "Star", p, {0.5f, 0}, {(static_cast<float>(i) - 2.0f) * 56.0f, 96}, {50, 50}, {0.5f, 0}, StarIcon());
  Label(w, "MessageLb", p,
        "いつも遊んでいただきありがとうございます！\nよろしければ、ストアのレビューで応援をお願いします。", {0.5f, 0},
        {0, 160}, {720, 100}, 28, ui::HAlign::Center);

  // "Do not show again": a box with a check mark, its caption beside it; the caption takes taps too.
  GameObject* row = uicontent::UiBox(w, "NotDispTg", p, {0.5f, 0}, {0, 280}, {300, 52}, {0.5f, 0});
  auto* hit = row->AddComponent<ui::Image>();
  // Fully transparent: the image is there to give the whole 300 by 52 row a surface for taps. The
  // box turns off its own raycastTarget so that it does not take them instead.
  hit->color = Vec4(0, 0, 0, 0);
  auto* toggle = row->AddComponent<ui::Toggle>();
  Plate(w, "Box", &row->transform(), {0, 0.5f}, {0, 0}, {46, 46}, {0, 0.5f}, 10, Vec4(0.95f, 0.95f, 1, 1),
        Vec4(0.8f, 0.82f, 0.9f, 1), Vec4(0.35f, 0.4f, 0.6f, 1))
      ->raycastTarget = false;
  // The toggle holds the check mark's object as its graphic, apart from the box, which stays
  // visible in both states.
  toggle->graphic =
      &Picture(w, "Checkmark", &row->transform(), {0, 0.5f}, {4, -2}, {40, 40}, {0, 0.5f}, CheckIcon())->gameObject();
  uicontent::Label(w, "Caption", &row->transform(), "今後表示しない", {0, 0.5f}, {60, 0}, {240, 44}, 26,
                   ui::HAlign::Left);
  engine::Ref<SFXManager> click = sfx;
  // The new value is ignored here and only the click is played; the controller reaches the choice
  // through NotDispTg.
  toggle->onValueChanged.AddListener([click](bool) {
    if (SFXManager* s = click.get()) s->PlayButtonPush();
  });
  reminder->NotDispTg = toggle;

  // The two buttons mirror each other about the centre: at 270 wide and 150 to either side, they
  // leave a gap of 30.
  CallButton(w, "ReviewBtn", p, "レビューする", {0.5f, 1}, {-150, -26}, {270, 80}, kOrangeBtn, reminder,
             &ReviewReminderController::PushReviewBtn, sfx);
  ui::BindBackKeys(*CallButton(w, "CloseBtn", p, "閉じる", {0.5f, 1}, {150, -26}, {270, 80}, kGreyBtn, reminder,
                               &ReviewReminderController::PushCloseBtn, sfx));
  canvas->SetActive(false);
  return canvas;
}

}  // namespace

// With a null game manager the dialogs are still built, silent and with no one given their
// canvases.
void BuildServiceDialogs(engine::World& w, GameManager* gm, MenuUIController* menu) {
  engine::Ref<SFXManager> sfx = gm ? gm->E_SFXManager : engine::Ref<SFXManager>();
  GameObject* shop = BuildShop(w, gm, menu, sfx);
  GameObject* reminder = BuildReviewReminder(w, gm, sfx);
  if (gm) {
    // The check keeps a second call from adding another OpenMailer to the same object.
    if (!gm->gameObject().GetComponent<OpenMailer>()) gm->gameObject().AddComponent<OpenMailer>();
    gm->KakinUI = shop;
    gm->ReviewReminderDialog = reminder;
  }
}

}  // namespace frontcontent
