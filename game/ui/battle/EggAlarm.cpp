/*
 * Compares the egg's life with the last frame's and runs a timed alarm when life drops while the
 * egg is out of view. Update projects the egg to the screen, lets EdgePlacement decide whether it
 * is visible and where the arrow goes, then drives the bar's colour and the arrow from left_ and
 * that answer. Start has to see the bar first, because the colour it stores is what Update writes
 * back.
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
  // With no usable direction, as for an egg straight behind the camera, the arrow goes to the
  // bottom edge.
  if (glm::length(d) < 1e-3f) d = Vec2(0.0f, 1.0f);
  // At least 1, so that a margin wider than half the screen cannot turn the direction round.
  const Vec2 half = glm::max(centre - Vec2(margin), Vec2(1.0f));
  // Stretches d until it meets the nearer side of the inset rectangle. On 1280x720 with margin 70,
  // half is (570, 290); an egg ahead at (1600, 360) gives d = (960, 0), s = 0.59375, pos = (1210,
  // 360) and 90 degrees.
  const float s = std::min(half.x / std::max(std::abs(d.x), 1e-6f), half.y / std::max(std::abs(d.y), 1e-6f));
  pos = centre + d * s;
  // Screen y grows downwards: pointing up is -y, clockwise turns towards +x.
  degrees = glm::degrees(std::atan2(d.x, -d.y));
  if (degrees < 0) degrees += 360.0f;
  return true;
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
  // The margin follows the shorter side: 70 pixels at 720, 105 at 1080.
  const bool offScreen = cam && egg &&
                         EdgePlacement(cam->WorldToScreenPoint(egg->transform().position() + Vec3(0, 1.4f, 0), size),
                                       size, kEdgeMargin * std::min(size.x, size.y) / 720.0f, pos, degrees);
  if (lost && offScreen) left_ = kAlarmSeconds;
  // Time runs on while the egg is in view, so looking away again before it ends brings the arrow
  // back.
  if (left_ > 0.0f) left_ = std::max(0.0f, left_ - dt);
  const bool on = left_ > 0.0f && offScreen;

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
    // Rounds to the nearest picture; the modulo wraps the last half step to the first. With 8
    // pictures, 350 degrees gives 7.78, rounds to 8 and becomes 0.
    const int step = static_cast<int>(std::lround(degrees / (360.0f / static_cast<float>(n)))) % n;
    if (auto* img = arrow->GetComponent<engine::ui::Image>()) img->sprite = ArrowSprites[static_cast<size_t>(step)];
  }
  // The arrow is a child of this canvas, which fills the screen: its place is in canvas units
  // from the top left.
  if (auto* rt = arrow->GetComponent<engine::ui::RectTransform>()) {
    const auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = pos / scale;
  }
}

void EggAlarm::ShowArrow(bool show) {
  if (engine::GameObject* a = Arrow.get(); a && a->activeSelf() != show) a->SetActive(show);
}

void EggAlarm::DumpFields(nlohmann::ordered_json& out) const {
  out["alarming"] = alarming();
  out["arrowShown"] = Arrow && Arrow->activeSelf();
}
