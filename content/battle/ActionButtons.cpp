#include "content/battle/ActionButtons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ui/SpritePainter.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"

namespace battlecontent {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
using uicontent::Inside;
using uicontent::kSpriteSize;
using uicontent::SegmentDistance;
using uicontent::SpriteCanvas;
using uicontent::WithAlpha;
namespace ui = engine::ui;

// The round face of a button: a soft dark disc with a light rim, tinted by the image colour.
void RegisterDisc() {
  SpriteCanvas c;
  const Vec2 centre(kSpriteSize / 2.0f);
  c.Paint([&](Vec2 p) {
    const float r = glm::length(p - centre);
    const float rim = Inside(std::abs(r - 58.0f) - 4.0f);
    const float face = Inside(r - 56.0f);
    // Lighter towards the top, as if lit from above.
    const float shade = 0.55f + 0.35f * (1.0f - p.y / kSpriteSize);
    Vec4 col = WithAlpha(Vec4(shade, shade, shade, 0.78f), face);
    if (rim > 0) col = glm::mix(col, Vec4(1, 1, 1, 0.95f), rim);
    return col;
  });
  c.Register("actionBtnDisc");
}

// A sword pointing up and to the right: steel blade with a ridge, golden guard, leather grip.
void RegisterSwordIcon() {
  SpriteCanvas c;
  const Vec2 tip(100, 28), base(46, 82), guardA(32, 68), guardB(60, 96), gripEnd(28, 100);
  c.Paint([&](Vec2 p) {
    Vec4 col(0.0f);
    auto over = [&](Vec4 layer, float cover) {
      if (cover > 0) col = glm::mix(col, layer, cover * layer.a);
      if (cover > 0) col.a = std::max(col.a, cover * layer.a);
    };
    const float outline = SegmentDistance(p, base, tip) - 10.0f;
    over({0.1f, 0.1f, 0.15f, 1}, Inside(outline));
    // The blade narrows towards the tip.
    const Vec2 ab = tip - base;
    const float t = std::clamp(glm::dot(p - base, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    over({0.86f, 0.9f, 0.96f, 1}, Inside(SegmentDistance(p, base, tip) - (7.5f - 4.0f * t)));
    over({1, 1, 1, 1}, Inside(SegmentDistance(p, base + Vec2(1, -1), tip) - 1.2f));
    over({0.1f, 0.1f, 0.15f, 1}, Inside(SegmentDistance(p, gripEnd, base) - 7.0f));
    over({0.1f, 0.1f, 0.15f, 1}, Inside(SegmentDistance(p, guardA, guardB) - 8.0f));
    over({0.55f, 0.32f, 0.16f, 1}, Inside(SegmentDistance(p, gripEnd, base) - 4.5f));
    over({1.0f, 0.78f, 0.25f, 1}, Inside(SegmentDistance(p, guardA, guardB) - 5.0f));
    over({1.0f, 0.78f, 0.25f, 1}, Inside(glm::length(p - gripEnd) - 6.0f));
    return col;
  });
  c.Register("actionBtnSword");
}

// An arrow pointing up over a short ground line.
void RegisterJumpIcon() {
  SpriteCanvas c;
  c.Paint([&](Vec2 p) {
    Vec4 col(0.0f);
    auto over = [&](Vec4 layer, float cover) {
      if (cover > 0) col = glm::mix(col, layer, cover);
      col.a = std::max(col.a, cover);
    };
    const Vec2 top(64, 22);
    float d = std::min(
        {SegmentDistance(p, top, {34, 52}), SegmentDistance(p, top, {94, 52}), SegmentDistance(p, top, {64, 86})});
    over({0.1f, 0.12f, 0.2f, 1}, Inside(d - 12.0f));
    over({1, 1, 1, 1}, Inside(d - 7.5f));
    const float ground = SegmentDistance(p, {36, 104}, {92, 104});
    over({0.1f, 0.12f, 0.2f, 1}, Inside(ground - 8.0f));
    over({1, 1, 1, 1}, Inside(ground - 4.0f));
    return col;
  });
  c.Register("actionBtnJump");
}

// A heater shield with a cross.
void RegisterShieldIcon() {
  SpriteCanvas c;
  // Signed distance of a shield: a box on top joined to a point at the bottom.
  auto shield = [](Vec2 p) {
    const float x = std::abs(p.x - 64.0f);
    const float top = 26.0f, mid = 62.0f, bottom = 108.0f, half = 36.0f;
    if (p.y < mid) return std::max(x - half, top - p.y);
    // The lower part narrows linearly to the point.
    const float w = half * (bottom - p.y) / (bottom - mid);
    // Distance across the slanted side (its slope is half / (bottom - mid)).
    const float slope = half / (bottom - mid);
    return std::max((x - w) / std::sqrt(1.0f + slope * slope), p.y - bottom);
  };
  c.Paint([&](Vec2 p) {
    Vec4 col(0.0f);
    auto over = [&](Vec4 layer, float cover) {
      if (cover > 0) col = glm::mix(col, layer, cover);
      col.a = std::max(col.a, cover);
    };
    const float d = shield(p);
    over({0.1f, 0.12f, 0.2f, 1}, Inside(d - 5.0f));
    over({0.85f, 0.88f, 0.95f, 1}, Inside(d));
    over({0.25f, 0.55f, 0.95f, 1}, Inside(d + 6.0f));
    const float cross = std::min(SegmentDistance(p, {64, 36}, {64, 92}), SegmentDistance(p, {42, 56}, {86, 56}));
    over({1.0f, 0.85f, 0.3f, 1}, Inside(cross - 4.5f) * Inside(d + 6.0f));
    return col;
  });
  c.Register("actionBtnShield");
}

void RegisterActionSprites() {
  if (ui::Sprites::Find("actionBtnDisc")) return;
  RegisterDisc();
  RegisterSwordIcon();
  RegisterJumpIcon();
  RegisterShieldIcon();
}

// A round button at the bottom right: its disc, an icon in its upper part and a caption under it.
ui::Button* RoundButton(engine::World& w, const char* name, Transform* parent, Vec2 fromCorner, float size, Vec4 tint,
                        const char* icon, const char* caption, const std::vector<std::string>& keys) {
  GameObject* o = ui::CreateUiObject(w, name, parent);
  o->GetComponent<ui::RectTransform>()->Place({1, 1}, fromCorner, {size, size}, {1, 1});
  auto* disc = o->AddComponent<ui::Image>();
  disc->sprite = ui::Sprites::Find("actionBtnDisc");
  disc->color = tint;
  auto* button = o->AddComponent<ui::Button>();
  o->AddComponent<ui::KeyBinding>()->keys = keys;

  GameObject* iconObj = ui::CreateUiObject(w, "Icon", &o->transform());
  iconObj->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, -size * 0.1f}, Vec2(size * 0.52f), {0.5f, 0.5f});
  auto* iconImage = iconObj->AddComponent<ui::Image>();
  iconImage->sprite = ui::Sprites::Find(icon);
  iconImage->raycastTarget = false;

  GameObject* labelObj = ui::CreateUiObject(w, "Label", &o->transform());
  labelObj->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {0, -size * 0.13f}, {size, size * 0.2f}, {0.5f, 1});
  auto* label = labelObj->AddComponent<ui::Text>();
  label->text = caption;
  label->fontSize = std::max(20.0f, size * 0.15f);
  label->hAlign = ui::HAlign::Center;
  label->vAlign = ui::VAlign::Middle;
  label->wrap = false;
  label->color = {1, 1, 1, 1};
  return button;
}

}  // namespace

void BuildActionButtons(engine::World& w, Transform* parent, GameManager& gm) {
  RegisterActionSprites();
  const engine::Ref<GameManager> run = &gm;
  // The big attack button in the corner; jump to its left and the shield above it, so that the
  // thumb rolls from one to the other and the rest of the right half still turns the camera.
  ui::Button* attack = RoundButton(w, "AtkBtn", parent, {-36, -30}, 200, {1.0f, 0.45f, 0.3f, 1}, "actionBtnSword",
                                   "攻撃", ui::keys::kAttack);
  attack->onPointerDown.AddListener([run] {
    if (GameManager* g = run.get()) g->PushAtkBtn();
  });
  ui::Button* jump = RoundButton(w, "JumpBtn", parent, {-256, -30}, 130, {0.35f, 0.65f, 1.0f, 1}, "actionBtnJump",
                                 "ジャンプ", ui::keys::kJump);
  jump->onPointerDown.AddListener([run] {
    if (GameManager* g = run.get()) g->PushJumpBtn();
  });
  ui::Button* shield = RoundButton(w, "ShieldBtn", parent, {-66, -250}, 130, {0.4f, 0.85f, 0.5f, 1}, "actionBtnShield",
                                   "ガード", ui::keys::kShield);
  shield->onPointerDown.AddListener([run] {
    if (GameManager* g = run.get()) g->PushShieldBtnPointerDown();
  });
  shield->onPointerUp.AddListener([run] {
    if (GameManager* g = run.get()) g->PushShieldBtnPointerUp();
  });
}

}  // namespace battlecontent
