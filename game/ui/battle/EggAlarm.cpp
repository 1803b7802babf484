/*
 * Warns of damage to the egg while it is out of view. Update compares the base's life with that of
 * the update before, and a loss seen while EdgePlacement finds the egg off the screen restarts a
 * timer. While it runs and the egg stays out of view, the life bar flashes and the arrow is placed
 * near the screen's edge, then shifted by AvoidRects off the widgets in KeepOff. Both static
 * helpers work in screen pixels with y down; canvas units come in at the last step.
 */
#include "game/ui/battle/EggAlarm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameManager.h"

using engine::Vec2;
using engine::Vec3;

void EggAlarm::Start() {
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  if (auto* bar = LifeBar.get()) barColour_ = bar->color;
  if (GameManager* gm = E_GM.get()) lastLife_ = gm->baseLife;
  ShowArrow(false);
}

bool EggAlarm::EdgePlacement(Vec3 eggOnScreen, Vec2 size, float margin, Vec2& pos, float& degrees) {
  const Vec2 centre = size * 0.5f;
  Vec2 d(eggOnScreen.x - centre.x, eggOnScreen.y - centre.y);
  const bool ahead = eggOnScreen.z > 0.0f;
  if (ahead && eggOnScreen.x >= 0 && eggOnScreen.x <= size.x && eggOnScreen.y >= 0 && eggOnScreen.y <= size.y)
    return false;
  // Behind the camera the projection is mirrored: the egg lies the other way.
  if (!ahead) d = -d;
  // An egg straight behind the camera gives no direction, so the arrow goes to the bottom edge
  // pointing down.
  if (glm::length(d) < 1e-3f) d = Vec2(0.0f, 1.0f);
  const Vec2 half = glm::max(centre - Vec2(margin), Vec2(1.0f));
  // Stretches d until it meets the nearer side of the inset frame. On 1280x720 with margin 70 the
  // frame's half size is (570, 290); an egg ahead at (2000, 360) gives d = (1360, 0), s = 570 /
  // 1360, pos = (1210, 360) and 90 degrees. The 1e-6 floor keeps a zero component from dividing by
  // zero.
  const float s = std::min(half.x / std::max(std::abs(d.x), 1e-6f), half.y / std::max(std::abs(d.y), 1e-6f));
  pos = centre + d * s;
  // Screen y grows downwards: pointing up is -y, clockwise turns towards +x.
  degrees = glm::degrees(std::atan2(d.x, -d.y));
  if (degrees < 0) degrees += 360.0f;
  return true;
}

Vec2 EggAlarm::AvoidRects(Vec2 pos, float half, const std::vector<engine::ui::UiRect>& rects, Vec2 size) {
  // Each move may push the arrow onto another widget: as many rounds as there are widgets.
  for (size_t round = 0; round <= rects.size(); ++round) {
    bool moved = false;
    for (const engine::ui::UiRect& r : rects) {
      const engine::ui::UiRect arrow{pos - Vec2(half), pos + Vec2(half)};
      if (r.Empty() || arrow.Intersect(r).Empty()) continue;
      // Four ways out, each just touching the widget. An arrow at (1210, 360) with half 30 over a
      // widget from (1150, 300) to (1280, 400) on 1280x720 could go up 90, down 70 or left 90;
      // right would leave the screen, so it goes down to (1210, 430).
      const Vec2 candidates[] = {
          {pos.x, r.min.y - half}, {pos.x, r.max.y + half}, {r.min.x - half, pos.y}, {r.max.x + half, pos.y}};
      Vec2 best = pos;
      float bestMove = -1.0f;
      for (const Vec2 c : candidates) {
        if (c.x < half || c.y < half || c.x > size.x - half || c.y > size.y - half) continue;
        const float move = glm::distance(c, pos);
        if (bestMove < 0 || move < bestMove) bestMove = move, best = c;
      }
      if (bestMove < 0) continue;
      pos = best;
      moved = true;
    }
    if (!moved) break;
  }
  return pos;
}

void EggAlarm::Update() {
  GameManager* gm = E_GM.get();
  if (!gm) return;
  const float dt = world().time().deltaTime();
  const int life = gm->baseLife;
  const bool lost = lastLife_ >= 0 && life < lastLife_;
  lastLife_ = life;

  engine::render::Camera* cam = engine::render::Camera::main(world());
  engine::GameObject* egg = gm->LifeObj.get();
  const auto& screen = engine::platform::Screen::Get();
  const Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  Vec2 pos(0.0f);
  float degrees = 0.0f;
  const bool offScreen = cam && egg &&
                         EdgePlacement(cam->WorldToScreenPoint(egg->transform().position() + Vec3(0, 1.4f, 0), size),
                                       size, kEdgeMargin * std::min(size.x, size.y) / 720.0f, pos, degrees);
  // A loss with the egg in view starts nothing. A running timer goes on while the egg is in view,
  // so the arrow returns if the egg leaves the screen again before it ends.
  if (lost && offScreen) left_ = kAlarmSeconds;
  if (left_ > 0.0f) left_ = std::max(0.0f, left_ - dt);
  const bool on = left_ > 0.0f && offScreen;

  // Restarting the clock makes each warning begin with the bright half of a flash.
  clock_ = on ? clock_ + dt : 0.0f;
  if (auto* bar = LifeBar.get()) {
    const bool bright = on && std::fmod(clock_ * kFlashRate, 1.0f) < 0.5f;
    bar->color = bright ? engine::Vec4(1.0f, 0.95f, 0.6f, 1.0f) : barColour_;
  }
  ShowArrow(on);
  if (!on) return;
  engine::GameObject* arrow = Arrow.get();
  if (!arrow) return;
  if (!ArrowSprites.empty()) {
    const int n = static_cast<int>(ArrowSprites.size());
    // With 8 pictures a step is 45 degrees: 90 gives picture 2, while 350 rounds to 8 and the
    // modulo brings it back to 0.
    const int step = static_cast<int>(std::lround(degrees / (360.0f / static_cast<float>(n)))) % n;
    if (auto* img = arrow->GetComponent<engine::ui::Image>()) img->sprite = ArrowSprites[static_cast<size_t>(step)];
  }
  // The arrow is a child of this canvas, which fills the screen: its place is in canvas units
  // from the top left.
  if (auto* rt = arrow->GetComponent<engine::ui::RectTransform>()) {
    const auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
    std::vector<engine::ui::UiRect> keepOff;
    for (const auto& widget : KeepOff)
      if (const engine::ui::RectTransform* w = widget.get(); w && w->gameObject().activeInHierarchy())
        keepOff.push_back(w->screenRect());
    pos = AvoidRects(pos, 0.5f * rt->sizeDelta().x * scale, keepOff, size);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(pos / scale);
  }
}

void EggAlarm::ShowArrow(bool show) {
  if (engine::GameObject* a = Arrow.get(); a && a->activeSelf() != show) a->SetActive(show);
}

void EggAlarm::DumpFields(nlohmann::ordered_json& out) const {
  out["alarming"] = alarming();
  out["arrowShown"] = Arrow && Arrow->activeSelf();
}
