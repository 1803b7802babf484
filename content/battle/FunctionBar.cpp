/*
 * Builds a row of five buttons, each described by one entry of a constant table, and hands them to
 * a FunctionBtnManager on the bar. A click passes the entry's number to the manager, and the same
 * number selects the button's key and its slot in the manager's list. The attack button's placing
 * picture is painted pixel by pixel and registered first. The run controller receives the bar and,
 * where they are found, the attack button's icon and caption.
 */
#include "content/battle/FunctionBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/defences/FunctionBtnManager.h"

namespace battlecontent {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;

// The placing picture of the attack button: a crate with a downward arrow over it.
void RegisterPutIcon() {
  if (ui::Sprites::Find("actionBtnPut")) return;
  constexpr int n = 128;
  // Starts all zero, so a pixel that no shape below covers stays fully transparent.
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n * 4), 0);
  auto put = [&](int x, int y, Vec4 c) {
    // Rows lie one after another with four bytes a pixel: x = 2, y = 1 starts at byte (1 * 128 +
    // 2) * 4 = 520.
    const size_t i = (static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4;
    for (int k = 0; k < 4; ++k)
      rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255);
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const bool crate = fx > 30 && fx < 98 && fy > 58 && fy < 118;
      // A rim 8 wide plus a diagonal brace from the crate's top left corner. It lies within the
      // crate, so it must be tested before the plain crate colour.
      const bool frame = crate && (fx < 38 || fx > 90 || fy < 66 || fy > 110 || std::abs((fx - 30) - (fy - 58)) < 5);
      const bool shaft = fx > 56 && fx < 72 && fy > 6 && fy < 34;
      // The arrow head narrows downwards: its half width is about 23.7 at fy = 30.5 and 0.55 at fy
      // = 51.5.
      const bool head = fy >= 30 && fy < 52 && std::abs(fx - 64) < (52 - fy) * 1.1f;
      if (frame)
        put(x, y, {0.45f, 0.28f, 0.12f, 1});
      else if (crate)
        put(x, y, {0.85f, 0.62f, 0.32f, 1});
      else if (shaft || head)
        put(x, y, {1, 1, 1, 1});
    }
  ui::Sprites::Register("actionBtnPut", n, n, std::move(rgba));
}

struct Choice {
  int no;
  const char* name;
  const char* caption;
  Vec4 colour;
};
// The numbers skip 3, so they are not the array index: the archer is entry 4 but number 5. Use
// `no`, not the loop index, for keys, clicks and slots.
constexpr Choice kChoices[] = {
    {0, "AttackModeBtn", "攻撃", {0.85f, 0.4f, 0.3f, 1}}, {1, "BlockBtn", "ブロック", {0.7f, 0.5f, 0.25f, 1}},
    {2, "StepBtn", "階段", {0.6f, 0.45f, 0.3f, 1}},       {4, "SwordSoldierBtn", "剣兵", {0.7f, 0.25f, 0.2f, 1}},
    {5, "ArcherBtn", "弓兵", {0.25f, 0.55f, 0.25f, 1}},
};

}  // namespace

void BuildFunctionBar(engine::World& w, engine::Transform* parent, GameManager& gm) {
  RegisterPutIcon();
  // Compact, so that the bar keeps below the middle band where the hero and his enemy stand.
  constexpr float kSize = 84, kGap = 8;
  constexpr int kCount = static_cast<int>(std::size(kChoices));
  // Gaps lie only between buttons: 5 * 84 + 4 * 8 = 452.
  const float width = kCount * kSize + (kCount - 1) * kGap;
  // Along the bottom, just left of the jump button, so that it moves with the action buttons.
  GameObject* bar = uicontent::UiBox(w, "FunctionBtnList", parent, {1, 1}, {-402, -24}, {width, kSize}, {1, 1});
  auto* manager = bar->AddComponent<FunctionBtnManager>();
  manager->E_GM = &gm;
  const engine::Ref<FunctionBtnManager> ref = manager;
  for (int i = 0; i < kCount; ++i) {
    const Choice& c = kChoices[i];
    GameObject* b =
        uicontent::UiBox(w, c.name, &bar->transform(), {0, 0}, {i * (kSize + kGap), 0}, {kSize, kSize}, {0, 0});
    b->AddComponent<ui::Image>()->sprite = uicontent::ButtonPlate({kSize, kSize}, c.colour);
    auto* button = b->AddComponent<ui::Button>();
    b->AddComponent<ui::KeyBinding>()->keys = ui::keys::Function(c.no);
    const int no = c.no;
    // The number is captured by value, as the loop's variables are gone by the time of a click.
    // Without a manager the click does nothing.
    button->onClick.AddListener([ref, no] {
      if (FunctionBtnManager* m = ref.get()) m->PushFunctionBtn(no);
    });
    uicontent::Label(w, "Caption", &b->transform(), c.caption, {0.5f, 0}, {0, 10}, {kSize, 36}, 20, ui::HAlign::Center);
    // A bright bar along the top of the chosen button.
    GameObject* mark = uicontent::UiBox(w, "Selected", &b->transform(), {0.5f, 0}, {0, -8}, {kSize, 6}, {0.5f, 0});
    auto* markImage = mark->AddComponent<ui::Image>();
    markImage->color = {1.0f, 0.95f, 0.5f, 1};
    // Keeps the mark from taking touches meant for the button.
    markImage->raycastTarget = false;
    // Attack mode, number 0, starts as the chosen one; it also gets no price label.
    mark->SetActive(c.no == 0);
    if (c.no != 0)
      uicontent::Label(w, "NeedMoney", &b->transform(), "0", {0.5f, 1}, {6, -6}, {kSize - 20, 32}, 24,
                       ui::HAlign::Center, {1.0f, 0.9f, 0.55f, 1});
    // The desktop key in the bottom left corner: beside the price, below the caption.
    uicontent::Label(w, "Key", &b->transform(), std::to_string(c.no + 1), {0, 1}, {5, -4}, {18, 24}, 20,
                     ui::HAlign::Left, {0.85f, 0.85f, 0.9f, 1});
    manager->FunctionBtnList[c.no] = b;
  }
  gm.FunctionBtnList = bar;
  if (engine::Transform* icon = parent->Find("AtkBtn/Icon"))
    gm.ActionBtnImage = icon->gameObject().GetComponent<ui::Image>();
  if (engine::Transform* label = parent->Find("AtkBtn/Label"))
    gm.ActionBtnCaption = label->gameObject().GetComponent<ui::Text>();
}

}  // namespace battlecontent
