/*
 * Builds the five panels of the training scene, each on its own canvas that starts switched off,
 * and wires them to the controllers that run them. PanelCanvas and ScrollGrid lay out the shared
 * frame; the Build functions add texts, buttons and dialogs, put references to them into the
 * controllers' fields, and hand the canvas to the hub. A click then goes through a stored handler
 * to a controller or to the hub, after a check that the target still exists. The hub's E_SFX must
 * be set beforehand, because the builders copy it.
 */
#include "content/training/TrainingPanels.h"

#include <string>

#include "content/frontend/FrontSprites.h"
#include "content/training/TrainingRows.h"
#include "content/training/TrainingWidgets.h"
#include "content/ui/Plates.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollWheel.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/training/HeroIconController.h"
#include "game/training/HeroIndoDialogController.h"
#include "game/training/HeroUIController.h"
#include "game/training/HihouUIController.h"
#include "game/training/IkuseiManager.h"
#include "game/training/KyokaIconController.h"
#include "game/training/KyokaInfoDialogController.h"
#include "game/training/KyokaUIController.h"
#include "game/training/SobiElementContoller.h"
#include "game/training/WeaponInfoDialogController.h"
#include "game/training/YugoHelpController.h"
#include "game/training/YugoResultContoroller.h"
#include "game/training/YugoResultWeaponInfoController.h"
#include "game/training/YugoUIController.h"
#include "game/training/YugoUISobiListController.h"
#include "game/training/YugoWeaponinfoController.h"
#include "game/ui/battle/HihouIconController.h"
#include "game/ui/battle/ValuePunch.h"

namespace trainingcontent {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;

// The index is the k that the enhancement panel passes to PushKyokaBtn, and it is also the cell's
// place in KyokaElements. Reordering the names alone would put a caption on another cell's
// upgrade.
const char* const kKyokaNames[9] = {"体力",       "攻撃力",   "守備力",   "攻撃速度", "回復量",
                                    "エッグ体力", "建設資源", "傭兵(剣)", "傭兵(弓)"};

// A click that first plays the button sound.
template <class F>
std::function<void()> Click(Ref<SFXManager> sfx, F f) {
  // sfx is captured by value, so the handler keeps the one known when the button was built. The
  // sound comes before f, which may close the very dialog the button belongs to.
  return [sfx, f] {
    training::PlayButton(sfx);
    f();
  };
}

// A level or value that swells when a purchase says so (not each time the text is filled in).
ui::Text* PunchedWhenTold(ui::Text* text) {
  text->gameObject().AddComponent<ValuePunch>()->onTextChange = false;
  return text;
}

// Calls `f(target)` while the target still exists.
template <class T, class F>
std::function<void()> On(T* target, F f) {
  // The raw pointer is used only to make the Ref; the handler stores the Ref and asks it again at
  // each click. f gets a reference and needs no null test of its own.
  Ref<T> ref = target;
  return [ref, f] {
    if (T* t = ref.get()) f(*t);
  };
}

// The panel's canvas with its plate and title; returns the plate.
GameObject* PanelCanvas(engine::World& w, const char* name, const char* title, GameObject** canvas) {
  // canvas is an out parameter and must not be null: SafeCanvas fills it, and it is dereferenced
  // below to switch the canvas off. Callers later look up the child called SafeArea under it to
  // place their dialogs.
  Transform* safe = SafeCanvas(w, name, kPanelSort, canvas);
  GameObject* panel = &Plate(w, "Panel", safe, kPanelAnchor, kPanelPos, kPanelSize, {1, 0}, 26)->gameObject();
  Text(w, "TitleLb", &panel->transform(), title, {0, 0}, {28, 14}, {400, 52}, 36, ui::HAlign::Left, kGold);
  (*canvas)->GetComponent<ui::Canvas>()->SetEnabled(false);
  return panel;
}

// A scrolling grid under `parent`; returns the grid's content (the rows' container).
GameObject* ScrollGrid(engine::World& w, const char* name, Transform* parent, Vec2 pos, Vec2 size, Vec2 cell,
                       int columns) {
  GameObject* view = uicontent::UiBox(w, name, parent, {0, 0}, pos, size, {0, 0});
  view->AddComponent<ui::Image>()->color = Vec4(0.04f, 0.05f, 0.1f, 0.45f);  // takes the drag between rows
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  // One notch of the wheel moves six tenths of a row's cell, so a list with cells 116 high moves
  // by 69.6.
  view->AddComponent<ui::ScrollWheel>()->unitsPerNotch = cell.y * 0.6f;
  GameObject* content = ui::CreateUiObject(w, "SobiElementTable", &view->transform());
  auto* rect = content->GetComponent<ui::RectTransform>();
  // The content hangs from the view's top edge: anchored to its full width with the pivot at the
  // top, it grows downward when rows are added, and the first row keeps its place. It starts as
  // high as the view.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, size.y});
  auto* grid = content->AddComponent<ui::GridLayout>();
  grid->SetCellSize(cell);
  grid->SetColumns(columns);
  // The width left over is shared between the columns and the two edges, one gap more than there
  // are columns. The relic list has 760 - 5 * 116 = 180 left, and six gaps of 30. Cells wider in
  // total than the view would make the gap negative.
  const float gap = (size.x - cell.x * static_cast<float>(columns)) / static_cast<float>(columns + 1);
  grid->SetSpacing({gap, 14});
  grid->SetPaddingTopLeft({gap, 14});
  grid->SetPaddingBottomRight({gap, 14});
  scroll->content = rect;
  return content;
}

}  // namespace

void BuildSobiPanel(engine::World& w, IkuseiManager& hub) {
  GameObject* canvas = nullptr;
  GameObject* panel = PanelCanvas(w, "SobiUI", "装備", &canvas);
  Text(w, "HintLb", &panel->transform(), "武器をタップすると詳しく見られます", {1, 0}, {-28, 22}, {420, 40}, 22,
       ui::HAlign::Right, kSoft);
  // The hub receives the canvas, not the plate, because the canvas is what PanelCanvas switched
  // off.
  hub.SobiUI = canvas;
  hub.SobiElementTable = ScrollGrid(w, "SobiScroll", &panel->transform(), {20, 76}, {720, 506}, Vec2(kSobiCell), 4);

  GameObject* dialogObj = ui::CreateUiObject(w, "WeaponInfoDialog", canvas->transform().Find("SafeArea"));
  // Stretched over the safe area, the dialog gives its box the same frame of reference as the
  // panel, so kPanelAnchor and kPanelCentre place the box over the panel.
  dialogObj->GetComponent<ui::RectTransform>()->Stretch();
  auto* dialog = dialogObj->AddComponent<WeaponInfoDialogController>();
  // The object stays active and only its canvas group is turned off, so the controller is there
  // from the start.
  dialog->CanvasGroupEnable(false);
  dialog->IkuseiMangaerObj = &hub.gameObject();
  dialog->E_SFX = hub.E_SFX;
  GameObject* box = DialogPanel(w, &dialogObj->transform(), kPanelAnchor, kPanelCentre, {740, 560});
  Text(w, "TitleLb", &box->transform(), "武器の詳細", {0, 0}, {30, 16}, {400, 50}, 34, ui::HAlign::Left, kGold);
  // BuildWeaponInfo is given the controller along with the parent, and the same block serves the
  // fusion panels below at other widths. Here 680 leaves a margin of 30 on both sides of the 740
  // wide box.
  BuildWeaponInfo(w, &box->transform(), *dialog, {30, 84}, 680);
  const auto sfx = hub.E_SFX;
  // Equip and delete go straight to the dialog through On and add no button sound here; the dialog
  // holds E_SFX itself. Close wraps its call in Click.
  PushButton(w, "EquipmentBtn", &box->transform(), "装備する", {0, 1}, {34, -28}, {220, 76}, kGreenLook,
             On(dialog, [](WeaponInfoDialogController& d) { d.PushEquipmentBtn(); }));
  dialog->DeleteBtn = PushButton(w, "DeleteBtn", &box->transform(), "削除", {0.5f, 1}, {0, -28}, {200, 76}, kRedLook,
                                 On(dialog, [](WeaponInfoDialogController& d) { d.PushDeleteBtn(); }));
  ui::BindBackKeys(*PushButton(w, "CloseBtn", &box->transform(), "閉じる", {1, 1}, {-34, -28}, {200, 76}, kGreyLook,
                               Click(sfx, [dialog = Ref<WeaponInfoDialogController>(dialog)] {
                                 if (auto* d = dialog.get()) d->PushCloseBtn();
                               })));
  hub.WeaponInfoDialog = dialogObj;
}

void BuildKyokaPanel(engine::World& w, IkuseiManager& hub) {
  GameObject* canvas = nullptr;
  GameObject* panel = PanelCanvas(w, "KyokaUI", "強化", &canvas);
  auto* kyoka = canvas->AddComponent<KyokaUIController>();
  Picture(w, "MtIcon", &panel->transform(), {1, 0}, {-230, 18}, {44, 44}, {1, 0}, frontcontent::KyokaIcon());
  kyoka->MtKyokaTx =
      Text(w, "MtKyokaTx", &panel->transform(), "0", {1, 0}, {-28, 16}, {190, 48}, 34, ui::HAlign::Right);
  const Vec2 cell{226, 150};
  // Drawn once at exactly the size of a cell and shared by the nine cells, so the glow covers a
  // cell's plate edge to edge.
  const int glow = uicontent::PlateSprite(static_cast<int>(cell.x), static_cast<int>(cell.y), 20,
                                          {1, 0.9f, 0.45f, 0.9f}, {1, 0.7f, 0.2f, 0.6f}, {1, 0.95f, 0.6f, 1}, false);
  Ref<IkuseiManager> hubRef = &hub;
  for (int k = 0; k < 9; ++k) {
    // k counts along the rows: k = 5 is column 2 of row 1, at x 504 and y 248. The steps of 240
    // and 168 leave 14 between cells sideways and 18 downward.
    const Vec2 pos{24.0f + static_cast<float>(k % 3) * 240.0f, 80.0f + static_cast<float>(k / 3) * 168.0f};
    // The caption is empty because the cell's texts are placed one by one below. The click goes to
    // the hub with k, which is copied into the handler since the loop variable moves on.
    ui::Button* b = PushButton(w, "KyokaElement" + std::to_string(k), &panel->transform(), "", {0, 0}, pos, cell,
                               kTabLook, [hubRef, k] {
                                 if (IkuseiManager* h = hubRef.get()) h->PushKyokaBtn(k);
                               });
    Transform* t = &b->transform();
    // Over the plate, under the row's pictures and texts: lit for a moment when a level is bought.
    Picture(w, "Glow", t, {0, 0}, {0, 0}, cell, {0, 0}, glow, Vec4(1, 1, 1, 0));
    BuildKyokaIcon(w, t, {0, 0.5f}, {14, -4}, 96);
    Text(w, "NameLb", t, kKyokaNames[k], {0, 0}, {114, 22}, {120, 44}, 22, ui::HAlign::Left);
    PunchedWhenTold(Text(w, "Lv", t, "Lv.1", {0, 0}, {118, 62}, {116, 44}, 30, ui::HAlign::Left, kGold));
    PunchedWhenTold(Text(w, "ValueLb", t, "", {0, 0}, {16, 121}, {200, 26}, 20, ui::HAlign::Left));
    // Cells are appended in the order of k, so KyokaElements[k] is the cell whose click sends k.
    // Adding them in another order would break that match.
    kyoka->KyokaElements.emplace_back(&b->gameObject());
  }
  hub.KyokaUI = canvas;

  GameObject* dialogObj = SubCanvas(w, "KyokaInfoDialog", canvas->transform().Find("SafeArea"), false);
  auto* dialog = dialogObj->AddComponent<KyokaInfoDialogController>();
  dialog->IkuseiMangaerObj = &hub.gameObject();
  dialog->E_KUC = kyoka;
  dialog->M_KyokaUIController = kyoka;
  dialog->E_SFX = hub.E_SFX;
  // The dialog is reachable from two sides, from the panel's controller here and from the hub at
  // the end of the function.
  kyoka->InfoDialog = dialogObj;
  GameObject* box = DialogPanel(w, &dialogObj->transform(), kPanelAnchor, kPanelCentre, {700, 500});
  Transform* t = &box->transform();
  dialog->KyokaIcon = BuildKyokaIcon(w, t, {0, 0}, {36, 40}, 150);
  dialog->DiscpriptTx = Text(w, "DiscpriptTx", t, "", {0, 0}, {210, 44}, {460, 84}, 30, ui::HAlign::Left, kGold, true);
  dialog->LvLb = PunchedWhenTold(Text(w, "LvLb", t, "Lv.1", {0, 0}, {210, 136}, {200, 56}, 40, ui::HAlign::Left));
  dialog->KyokaLb = PunchedWhenTold(
      Text(w, "KyokaLb", t, "", {0, 0}, {420, 136}, {240, 56}, 38, ui::HAlign::Left, Vec4(0.55f, 1.0f, 0.6f, 1)));
  Text(w, "NeedCaption", t, "次のレベルに必要な強化素材", {0, 0}, {40, 236}, {620, 40}, 26, ui::HAlign::Left, kSoft);
  dialog->KyokaSozaiImg =
      &Picture(w, "KyokaSozaiImg", t, {0, 0}, {40, 286}, {56, 56}, {0, 0}, frontcontent::KyokaIcon())->gameObject();
  dialog->NeedMtKyokaLb = Text(w, "NeedMtKyokaLb", t, "", {0, 0}, {108, 284}, {260, 60}, 42, ui::HAlign::Left);
  dialog->KyokaBtn = PushButton(w, "KyokaBtn", t, "強化する", {1, 0}, {-40, 276}, {260, 80}, kGoldLook,
                                On(dialog, [](KyokaInfoDialogController& d) { d.PushKyokaBtn(); }));
  ui::BindBackKeys(*PushButton(w, "CloseBtn", t, "閉じる", {0.5f, 1}, {0, -28}, {220, 72}, kGreyLook,
                               Click(hub.E_SFX, [dialog = Ref<KyokaInfoDialogController>(dialog)] {
                                 if (auto* d = dialog.get()) d->PushCloseBtn();
                               })));
  hub.KyokaInfoDialog = dialogObj;
}

void BuildHeroPanel(engine::World& w, IkuseiManager& hub) {
  GameObject* canvas = nullptr;
  GameObject* panel = PanelCanvas(w, "HeroUI", "ヒーロー", &canvas);
  auto* heroes = canvas->AddComponent<HeroUIController>();
  heroes->E_SFX = hub.E_SFX;
  // The rows are not built here: the controller gets a row template and the table to put the rows
  // in.
  heroes->HeroBtnPrefab = kHeroRowTemplate;
  Text(w, "HintLb", &panel->transform(), "エッグランクを上げると新しいヒーローが解放されます", {1, 0}, {-28, 22},
       {480, 40}, 20, ui::HAlign::Right, kSoft);
  GameObject* table =
      uicontent::UiBox(w, "HeroElementTable", &panel->transform(), {0, 0}, {20, 80}, {720, 500}, {0, 0});
  auto* grid = table->AddComponent<ui::GridLayout>();
  // Three cells of 210, two gaps of 35 and the left padding of 20 come to 720, the table's width.
  // Two rows end at 10 + 210 + 30 + 210 = 460 within the height of 500; this table does not
  // scroll, and a third row would run out of it.
  grid->SetCellSize(Vec2(210));
  grid->SetColumns(3);
  grid->SetSpacing({35, 30});
  grid->SetPaddingTopLeft({20, 10});
  grid->SetFitHeight(false);
  heroes->HeroElementTable = table;
  hub.HeroUI = canvas;

  GameObject* dialogObj = SubCanvas(w, "HeroInfoDialog", canvas->transform().Find("SafeArea"), false);
  auto* dialog = dialogObj->AddComponent<HeroIndoDialogController>();
  dialog->E_IM = &hub;
  // This dialog is handed to the panel's controller and not to the hub; the dialog itself gets the
  // hub through E_IM.
  heroes->HeroInfoDialog = dialogObj;
  GameObject* box = DialogPanel(w, &dialogObj->transform(), kPanelAnchor, kPanelCentre, {720, 540});
  Transform* t = &box->transform();
  dialog->heroIcon = BuildHeroIcon(w, t, {0, 0}, {36, 40}, 200);
  dialog->CurrentMark = &Text(w, "CurrentMark", t, "使用中", {0, 0}, {36, 250}, {200, 44}, 30, ui::HAlign::Center,
                              Vec4(0.55f, 1.0f, 0.6f, 1))
                             ->gameObject();
  Text(w, "HihoCaption", t, "初期秘宝", {0, 0}, {270, 40}, {300, 40}, 26, ui::HAlign::Left, kSoft);
  dialog->hihoIcon = BuildHihouIcon(w, t, {0, 0}, {270, 88}, 96);
  dialog->HihoName = Text(w, "HihoName", t, "", {0, 0}, {382, 112}, {330, 48}, 32, ui::HAlign::Left, kGold);
  dialog->HihoDiscript =
      Text(w, "HihoDiscript", t, "", {0, 0}, {270, 200}, {440, 150}, 26, ui::HAlign::Left, Vec4(1.0f), true);
  // The select button and the needed-rank text share the bottom left corner of the box, so only
  // one of them can be shown at a time without overlapping.
  dialog->SelectBtn = &PushButton(w, "SelectBtn", t, "このヒーローにする", {0, 1}, {36, -28}, {360, 80}, kGreenLook,
                                  Click(hub.E_SFX,
                                        [dialog = Ref<HeroIndoDialogController>(dialog)] {
                                          if (auto* d = dialog.get()) d->PushSelectBtn();
                                        }))
                           ->gameObject();
  dialog->NeedEggRankLb =
      Text(w, "NeedEggRankLb", t, "", {0, 1}, {36, -40}, {400, 60}, 32, ui::HAlign::Left, Vec4(1.0f, 0.6f, 0.5f, 1));
  ui::BindBackKeys(*PushButton(w, "CloseBtn", t, "閉じる", {1, 1}, {-36, -28}, {220, 80}, kGreyLook,
                               Click(hub.E_SFX, [dialog = Ref<HeroIndoDialogController>(dialog)] {
                                 if (auto* d = dialog.get()) d->PushCloseBtn();
                               })));
}

void BuildHihouPanel(engine::World& w, IkuseiManager& hub) {
  GameObject* canvas = nullptr;
  GameObject* panel = PanelCanvas(w, "HihouUI", "秘宝", &canvas);
  auto* hihou = canvas->AddComponent<HihouUIController>();
  hihou->E_SFX = hub.E_SFX;
  hihou->HihouBtnPrefab = kHihouRowTemplate;
  Text(w, "HintLb", &panel->transform(), "この冒険で手に入れた秘宝", {1, 0}, {-28, 22}, {420, 40}, 22,
       ui::HAlign::Right, kSoft);
  hihou->HihouBtnList = ScrollGrid(w, "HihouScroll", &panel->transform(), {20, 76}, {760, 506}, Vec2(116), 5);
  hihou->EmptyLb = &Text(w, "EmptyLb", &panel->transform(), "秘宝はまだありません", {0.5f, 0.5f}, {0, 20}, {600, 60},
                         32, ui::HAlign::Center, kSoft)
                        ->gameObject();
  hub.HihouUI = canvas;

  GameObject* dialogObj = SubCanvas(w, "DiscriptDialog", canvas->transform().Find("SafeArea"), false);
  // The dialog has no controller of its own: HihouUIController holds the object, its name and
  // description texts, and handles its close button.
  hihou->DiscriptDialog = dialogObj;
  GameObject* box = DialogPanel(w, &dialogObj->transform(), kPanelAnchor, kPanelCentre, {680, 400});
  Transform* t = &box->transform();
  hihou->HihouName = Text(w, "HihouName", t, "", {0, 0}, {40, 36}, {600, 56}, 38, ui::HAlign::Left, kGold);
  hihou->HihouDiscript =
      Text(w, "HihouDiscript", t, "", {0, 0}, {40, 110}, {600, 160}, 28, ui::HAlign::Left, Vec4(1.0f), true);
  ui::BindBackKeys(*PushButton(w, "CloseBtn", t, "閉じる", {0.5f, 1}, {0, -28}, {220, 72}, kGreyLook,
                               Click(hub.E_SFX, [hihou = Ref<HihouUIController>(hihou)] {
                                 if (auto* h = hihou.get()) h->PushCloseBtn();
                               })));
}

void BuildYugoPanel(engine::World& w, IkuseiManager& hub) {
  GameObject* canvas = nullptr;
  GameObject* listPanel = PanelCanvas(w, "YugoUI", "融合する武器", &canvas);
  auto* yugo = canvas->AddComponent<YugoUIController>();
  yugo->E_SFX = hub.E_SFX;
  Transform* safe = canvas->transform().Find("SafeArea");

  // Left: the two slots and the fusion button.
  GameObject* side = &Plate(w, "SlotPanel", safe, {0, 0}, {20, 104}, {kLeftColumnWidth, 600}, {0, 0}, 26)->gameObject();
  Transform* s = &side->transform();
  Text(w, "TitleLb", s, "融合", {0, 0}, {28, 14}, {200, 52}, 36, ui::HAlign::Left, kGold);
  Text(w, "YugomotoLb", s, "ベース", {0, 0}, {28, 80}, {150, 36}, 26, ui::HAlign::Center, kSoft);
  Text(w, "SozaiLb", s, "素材", {1, 0}, {-28, 80}, {150, 36}, 26, ui::HAlign::Center, kSoft);
  yugo->YugomotoSobiController = BuildSobiSlot(w, "YugomotoSobi", s, {0, 0}, {28, 124}, 150);
  yugo->SozaiSobiController = BuildSobiSlot(w, "SozaiSobi", s, {1, 0}, {-28, 124}, 150);
  Text(w, "PlusLb", s, "+", {0.5f, 0}, {0, 170}, {60, 60}, 56, ui::HAlign::Center, kGold);
  // One loop wires both slots, with isBase telling the handler which of the two was tapped. A slot
  // that has no button is skipped.
  for (auto [slot, isBase] :
       {std::pair{yugo->YugomotoSobiController.get(), true}, {yugo->SozaiSobiController.get(), false}})
    if (ui::Button* b = slot->ThisBtn.get())
      // An init-capture: clang does not capture a structured binding itself.
      b->onClick.AddListener(On(yugo, [base = isBase](YugoUIController& y) {
        if (base)
          y.PushYugomotoElementBtn();
        else
          y.PushSozaiElementBtn();
      }));
  Text(w, "RuleLb", s, "同じランクの武器を2つ選ぶと\n融合できます。素材は消えます。", {0, 0}, {22, 310}, {336, 90}, 21,
       ui::HAlign::Left, kSoft, true);
  yugo->YugoExecBtn = PushButton(w, "YugoExecBtn", s, "融合する", {0.5f, 1}, {0, -120}, {290, 90}, kGoldLook,
                                 On(yugo, [](YugoUIController& y) { y.PushYugoExecBtn(); }));
  PushButton(w, "HelpBtn", s, "説明", {0.5f, 1}, {0, -28}, {200, 68}, kBlueLook,
             On(yugo, [](YugoUIController& y) { y.PushHelpBtn(); }));

  // Right: the list and the info panel over it.
  auto* list = canvas->AddComponent<YugoUISobiListController>();
  list->E_SFX = hub.E_SFX;
  list->SobiElementTable =
      ScrollGrid(w, "SobiScroll", &listPanel->transform(), {20, 76}, {720, 506}, Vec2(kSobiCell), 4);
  yugo->SobiListC = list;

  GameObject* infoObj = ui::CreateUiObject(w, "YugoWeaponInfo", safe);
  infoObj->GetComponent<ui::RectTransform>()->Stretch();
  auto* info = infoObj->AddComponent<YugoWeaponinfoController>();
  info->CanvasGroupEnable(false);
  // The list reaches the info panel, the info panel reaches the fusion controller, and that
  // reaches both of them and the slots. These links have to agree: all point at the objects built
  // for this one canvas.
  info->E_YUC = yugo;
  list->YugoWeaponInfoDialog = info;
  yugo->E_YWIC = info;
  // Measured from the top right corner, the box sits 10 further in and 60 lower than the list's
  // panel, and is 20 narrower and 70 shorter. That leaves 10 free at both sides and at the bottom,
  // and a strip of 60 at the top.
  GameObject* infoBox =
      &Plate(w, "Panel", &infoObj->transform(), kPanelAnchor, kPanelPos + Vec2(-10, 60), kPanelSize - Vec2(20, 70),
             {1, 0}, 24, {0.2f, 0.24f, 0.4f, 0.98f}, {0.12f, 0.14f, 0.26f, 0.98f})
           ->gameObject();
  // The panel takes the touches over the list while it is shown.
  infoBox->GetComponent<ui::Image>()->raycastTarget = true;
  Transform* ib = &infoBox->transform();
  BuildWeaponInfo(w, ib, *info, {26, 26}, 690);
  info->YugoBtn = PushButton(w, "YugoBtn", ib, "ベースにする", {0, 1}, {26, -24}, {220, 76}, kGreenLook,
                             Click(hub.E_SFX, [info = Ref<YugoWeaponinfoController>(info)] {
                               if (auto* i = info.get()) i->PushYugomotoBtn();
                             }));
  info->SozaiBtn = PushButton(w, "SozaiBtn", ib, "素材にする", {0, 1}, {262, -24}, {220, 76}, kBlueLook,
                              Click(hub.E_SFX, [info = Ref<YugoWeaponinfoController>(info)] {
                                if (auto* i = info.get()) i->PushSozaiBtn();
                              }));
  // Closing only hides the info panel through its canvas group; the handler does not touch the
  // fusion slots.
  ui::BindBackKeys(*PushButton(w, "CloseBtn", ib, "閉じる", {1, 1}, {-26, -24}, {170, 76}, kGreyLook,
                               Click(hub.E_SFX, [info = Ref<YugoWeaponinfoController>(info)] {
                                 if (auto* i = info.get()) i->CanvasGroupEnable(false);
                               })));

  // The result of a fusion, over everything.
  GameObject* resultObj = ui::CreateUiObject(w, "YugoResult", safe);
  resultObj->GetComponent<ui::RectTransform>()->Stretch();
  auto* result = resultObj->AddComponent<YugoResultContoroller>();
  result->CanvasGroupEnable(false);
  result->E_YUC = yugo;
  yugo->E_YRC = result;
  GameObject* rbox = DialogPanel(w, &resultObj->transform(), {0.5f, 0.5f}, {0, 10}, {1160, 640});
  Transform* r = &rbox->transform();
  Text(w, "TitleLb", r, "融合結果", {0.5f, 0}, {0, 14}, {400, 56}, 40, ui::HAlign::Center, kGold);
  // Both halves get a box as large as the dialog at its corner, so their positions read as
  // positions in the dialog. The left block runs from 20 to 540, the arrow from 552 to 604 and the
  // right block from 614 to 1140, which leaves 20 at the edge.
  GameObject* preObj = uicontent::UiBox(w, "PreInfo", r, {0, 0}, {0, 0}, {1160, 640}, {0, 0});
  auto* pre = preObj->AddComponent<WeaponInfoBaseClass>();
  BuildWeaponInfo(w, &preObj->transform(), *pre, {20, 90}, 520);
  Text(w, "ArrowLb", r, "▶", {0, 0}, {552, 250}, {52, 60}, 46, ui::HAlign::Center, kGold);
  GameObject* postObj = uicontent::UiBox(w, "ResultInfo", r, {0, 0}, {0, 0}, {1160, 640}, {0, 0});
  auto* post = postObj->AddComponent<YugoResultWeaponInfoController>();
  BuildWeaponInfo(w, &postObj->transform(), *post, {614, 90}, 526);
  result->PreInfo = pre;
  result->ResultInfo = post;
  // The result's one button closes it: the back keys do the same.
  ui::BindBackKeys(*PushButton(w, "ConfirmBtn", r, "OK", {0.5f, 1}, {0, -26}, {260, 80}, kGoldLook,
                               Click(hub.E_SFX, [result = Ref<YugoResultContoroller>(result)] {
                                 if (auto* c = result.get()) c->PushConfirmBtn();
                               })));

  // The help page.
  GameObject* helpObj = ui::CreateUiObject(w, "YugoHelp", safe);
  helpObj->GetComponent<ui::RectTransform>()->Stretch();
  auto* help = helpObj->AddComponent<YugoHelpController>();
  help->CanvasGroupEnable(false);
  yugo->YugoHelp = help;
  GameObject* hbox = DialogPanel(w, &helpObj->transform(), {0.5f, 0.5f}, {0, 10}, {900, 560});
  Transform* h = &hbox->transform();
  Text(w, "TitleLb", h, "融合について", {0.5f, 0}, {0, 20}, {500, 56}, 40, ui::HAlign::Center, kGold);
  // The text is fixed and reads nothing from the fusion rules, so a change to the 10 to 50 gain,
  // the top rank of 10 or the handling of an equipped weapon has to be made here by hand as well.
  Text(w, "HelpTx", h,
       "・同じランクの武器を2つ選んで融合すると、ランクが1つ上がります。\n"
       "・ベースの武器が残り、素材の武器は消えます。\n"
       "・攻撃力と守備力は10から50上がります。素材の値が高いほど大きく上がります。\n"
       "・ベースと素材に同じ効果があると、その効果が強くなります。\n"
       "・装備中の武器はベースにはできますが、素材にはできません。\n"
       "・ランク10の武器はそれ以上融合できません。",
       {0, 0}, {44, 100}, {812, 340}, 27, ui::HAlign::Left, Vec4(1.0f), true);
  ui::BindBackKeys(*PushButton(w, "CloseBtn", h, "閉じる", {0.5f, 1}, {0, -28}, {220, 72}, kGreyLook,
                               Click(hub.E_SFX, [help = Ref<YugoHelpController>(help)] {
                                 if (auto* c = help.get()) c->PushCloseBtn();
                               })));
  hub.YugoUI = canvas;
}

}  // namespace trainingcontent
