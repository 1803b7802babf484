/*
 * Builds two hidden dialogs, the ranking and the archive, and hands their canvases to the menu.
 * Both start from RecordsDialog, which creates the canvas, the screen controller, the title and
 * the close button. The builders then lay out mostly empty labels and store them in the
 * controller's lists, so the order of creation fixes which index stands for which level, run,
 * enemy, treasure or weapon. Positions are computed from fixed offsets within one panel size, so a
 * larger count needs a new layout.
 */
#include "content/frontend/RecordsScreens.h"

#include <string>

#include "content/ui/TreasurePictures.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/frontend/ArchiveUIController.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/RankingUIController.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"

namespace frontcontent {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
using uicontent::Label;
namespace ui = engine::ui;

constexpr int kSort = 38;
constexpr Vec2 kPanel{920, 680};
const Vec4 kGreyBtn{0.45f, 0.48f, 0.56f, 1};
const Vec4 kSoft{0.8f, 0.85f, 0.95f, 1};

ui::Text* Heading(engine::World& w, Transform* p, const char* name, const std::string& text, float y) {
  return Label(w, name, p, text, {0, 0}, {30, y}, {600, 34}, 26, ui::HAlign::Left, uicontent::kGold, {0, 0});
}

// Works for a Screen type that has a PushCloseBtn method.
template <class Screen>
void CloseButton(engine::World& w, Transform* p, Screen* screen, engine::Ref<SFXManager> sfx) {
  engine::Ref<Screen> ref = screen;
  ui::Button* close =
      uicontent::PushButton(w, "CloseBtn", p, "閉じる", {1, 0}, {-20, 18}, {170, 56}, kGreyBtn, nullptr, 26);
  // The listener outlives this function, so it holds Refs by value and checks both on each press;
  // with no sound manager the button still closes the screen.
  close->onClick.AddListener([ref, sfx] {
    if (SFXManager* s = sfx.get()) s->PlayButtonPush();
    if (auto* c = ref.get()) c->PushCloseBtn();
  });
}

// The screen's dialog with its title and close button; its panel in `p`.
template <class Screen>
Screen* RecordsDialog(engine::World& w, const char* name, const char* title, engine::Ref<SFXManager> sfx,
                      GameObject*& canvas, Transform*& p) {
  // The canvas and panel transform go back through the reference parameters, because the callers
  // need them as well as the controller: the panel to add rows, the canvas to hide it.
  GameObject* panel = nullptr;
  canvas = uicontent::DialogCanvas(w, name, kSort, kPanel, &panel);
  auto* screen = canvas->AddComponent<Screen>();
  p = &panel->transform();
  Label(w, "Title", p, title, {0.5f, 0}, {0, 16}, {400, 60}, 42, ui::HAlign::Center, uicontent::kGold);
  CloseButton(w, p, screen, sfx);
  return screen;
}

GameObject* BuildRanking(engine::World& w, engine::Ref<SFXManager> sfx) {
  GameObject* canvas = nullptr;
  Transform* p = nullptr;
  auto* screen = RecordsDialog<RankingUIController>(w, "RankingUI", "ランキング", sfx, canvas, p);
  Heading(w, p, "BestHeading", "レベル別の自己ベスト", 86);
  constexpr float kColumnX[RankingUIController::kLevelColumns] = {30, 130, 280, 440, 610, 760};
  const char* headers[RankingUIController::kLevelColumns] = {"レベル",       "最高ランク", "最速クリア",
                                                             "最少戦闘不能", "最高到達",   "クリア/回数"};
  for (int c = 0; c < RankingUIController::kLevelColumns; ++c)
    Label(w, "Header", p, headers[c], {0, 0}, {kColumnX[c], 124}, {150, 28}, 20, ui::HAlign::Left, kSoft, {0, 0});
  // Rows are 32 apart from y 156, so six end at 346, above the heading at 358; a seventh would run
  // into it.
  for (int i = 0; i < RunRecords::kLevels; ++i) {
    std::vector<engine::Ref<ui::Text>> row;
    for (int c = 0; c < RankingUIController::kLevelColumns; ++c)
      row.emplace_back(Label(w, "LevelCell" + std::to_string(i), p, "", {0, 0},
                             {kColumnX[c], 156 + static_cast<float>(i) * 32}, {150, 30}, 22, ui::HAlign::Left,
                             uicontent::kWhite, {0, 0}));
    // The cells of a row share one name, so they are told apart by position:
    // LevelRows[level][column], with columns in the order of the headers.
    screen->LevelRows.push_back(std::move(row));
  }
  Heading(w, p, "RunsHeading", "最近の20回", 358);
  for (int i = 0; i < RunRecords::kLastRuns; ++i) {
    // The first half of the runs goes in the left column, the rest in the right. With 20 runs,
    // index 9 sits at (30, 641) and index 10 starts again at (470, 398). The count must be even,
    // or the last row would land on the first one of the right column.
    const float x = i < RunRecords::kLastRuns / 2 ? 30.0f : 470.0f;
    const float y = 398 + static_cast<float>(i % (RunRecords::kLastRuns / 2)) * 27;
    screen->RunRows.emplace_back(Label(w, "RunRow" + std::to_string(i), p, "", {0, 0}, {x, y}, {430, 26}, 20,
                                       ui::HAlign::Left, uicontent::kWhite, {0, 0}));
  }
  screen->EmptyLb = Label(w, "EmptyLb", p, "", {0.5f, 0}, {0, 470}, {600, 40}, 26, ui::HAlign::Center, kSoft);
  // Only the Canvas component is switched off; the object and its controller stay active.
  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
  return canvas;
}

GameObject* BuildArchive(engine::World& w, const GameManager* gm, engine::Ref<SFXManager> sfx) {
  GameObject* canvas = nullptr;
  Transform* p = nullptr;
  auto* screen = RecordsDialog<ArchiveUIController>(w, "ArchiveUI", "アーカイブ", sfx, canvas, p);
  Heading(w, p, "EnemyHeading", "出会った敵", 80);
  // Six rows of 27 end at 277, just above the treasure heading at 284.
  for (int i = 0; i < RunRecords::kEnemyKinds; ++i)
    screen->EnemyRows.emplace_back(Label(w, "EnemyRow" + std::to_string(i), p, "", {0, 0},
                                         {30, 116 + static_cast<float>(i) * 27}, {870, 26}, 20, ui::HAlign::Left,
                                         uicontent::kWhite, {0, 0}));
  Heading(w, p, "TreasureHeading", "見つけた秘宝", 284);
  screen->FoundLb = Label(w, "FoundLb", p, "", {1, 0}, {-30, 284}, {300, 34}, 22, ui::HAlign::Right, kSoft, {1, 0});
  // Indexed below without a bounds check, so it must hold at least kHihouCount pictures.
  const std::vector<int> pictures = uicontent::RegisterTreasurePictures();
  engine::Ref<ArchiveUIController> ref = screen;
  constexpr int kPerRow = 11;
  for (int i = 0; i < SaveData::kHihouCount; ++i) {
    // Eleven icons to a row: index 13 is column 2 of row 1, at (194, 396). Two rows end at 464, so
    // more than 22 icons would cover the title label at 474.
    GameObject* icon = uicontent::UiBox(
        w, "Treasure" + std::to_string(i), p, {0, 0},
        {40 + static_cast<float>(i % kPerRow) * 77, 322 + static_cast<float>(i / kPerRow) * 74}, {68, 68}, {0, 0});
    auto* img = icon->AddComponent<ui::Image>();
    img->sprite = pictures[static_cast<size_t>(i)];
    auto* button = icon->AddComponent<ui::Button>();
    // Captures i by value, so each icon reports its own index, the same one it has in
    // TreasureIcons.
    button->onClick.AddListener([ref, sfx, i] {
      if (SFXManager* s = sfx.get()) s->PlayButtonPush();
      if (auto* a = ref.get()) a->PushTreasureBtn(i);
    });
    screen->TreasureIcons.emplace_back(img);
  }
  screen->TreasureTitle =
      Label(w, "TreasureTitle", p, "", {0, 0}, {30, 474}, {860, 30}, 22, ui::HAlign::Left, uicontent::kGold, {0, 0});
  screen->TreasureDesc =
      Label(w, "TreasureDesc", p, "", {0, 0}, {30, 504}, {860, 52}, 20, ui::HAlign::Left, uicontent::kWhite, {0, 0});
  screen->TreasureDesc->wrap = true;
  Heading(w, p, "WeaponHeading", "鍛えた武器 (各種の最高)", 562);
  for (int i = 0; i < RunRecords::kWeaponKinds; ++i) {
    // Three weapons to a row: index 4 goes to (320, 638). Two rows fit in the panel's height of
    // 680.
    const float x = 30 + static_cast<float>(i % 3) * 290;
    const float y = 602 + static_cast<float>(i / 3) * 36;
    // Without a game manager, or when the sprite lookup gives 0, the icon is left out; the text
    // keeps its 38 unit indent, so the columns still line up.
    if (gm)
      if (const int sprite = ui::Sprites::Find(gm->SwordSprite[static_cast<size_t>(i)]))
        uicontent::Picture(w, "WeaponIcon", p, {0, 0}, {x, y - 2}, {32, 32}, {0, 0}, sprite);
    screen->WeaponRows.emplace_back(Label(w, "WeaponRow" + std::to_string(i), p, "", {0, 0}, {x + 38, y}, {250, 30}, 20,
                                          ui::HAlign::Left, uicontent::kWhite, {0, 0}));
  }
  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
  return canvas;
}

}  // namespace

void BuildRecordsScreens(engine::World& w, MenuUIController& menu) {
  // The game manager may be null: the sound reference is then empty, the buttons are silent and
  // the archive has no weapon icons.
  const GameManager* gm = menu.E_GM.get();
  engine::Ref<SFXManager> sfx = gm ? gm->E_SFXManager : engine::Ref<SFXManager>();
  menu.RankingUI = BuildRanking(w, sfx);
  menu.ArchiveUI = BuildArchive(w, gm, sfx);
}

}  // namespace frontcontent
