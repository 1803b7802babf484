/*
 * Turns the laid-out nodes into textured triangles for a renderer. BuildDrawList lays the UI out
 * first and then draws each node in nodes_ order, so later nodes land over earlier ones. For each
 * node, DrawNode goes through the enabled components and feeds a Painter, which clips to the
 * node's visible rectangle and appends to the shared draw list. Neighbouring shapes with the same
 * texture share a batch. The only state written back outside the list is the glyph layout cached
 * in each Text, along with its counter.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GamepadInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends triangles to the draw list, clipped to a rectangle by clamping vertices and taking
// the texture coordinates from the clamped position (exact for axis-aligned quads).
class Painter {
 public:
  Painter(DrawList& list, const UiRect& clip) : list_(list), clip_(clip) {}

  // Opens a new batch only when the texture differs from the last one. Indices are appended to the
  // last batch alone, so each batch is one unbroken run from firstIndex. Call it before any shape:
  // the shapes add to batches.back(), which needs a batch to exist.
  void Begin(TextureKind kind, int id) {
    if (list_.batches.empty() || list_.batches.back().texture != kind || list_.batches.back().textureId != id) {
      DrawBatch b;
      b.texture = kind;
      b.textureId = id;
      b.firstIndex = static_cast<uint32_t>(list_.indices.size());
      list_.batches.push_back(b);
    }
  }
  // A rectangle `r` whose corners carry uv `uvMin`..`uvMax`.
  void Quad(const UiRect& r, Vec2 uvMin, Vec2 uvMax, Vec4 color) {
    const UiRect c = r.Intersect(clip_);
    // A quad wholly outside the clip adds nothing, though Begin may already have opened a batch,
    // which then keeps a count of 0.
    if (c.Empty()) return;
    // Takes the uv from where the clipped corner lies in the unclipped rectangle, so clipping cuts
    // the picture instead of squeezing it. With x from 0 to 100 and uv 0 to 1, a clip starting at
    // 25 gives the left corners u = 0.25. A zero side divides by 1 instead.
    auto uvAt = [&](Vec2 p) {
      const Vec2 s = r.size();
      const Vec2 t((p.x - r.min.x) / (s.x > 0 ? s.x : 1.0f), (p.y - r.min.y) / (s.y > 0 ? s.y : 1.0f));
      return uvMin + (uvMax - uvMin) * t;
    };
    // Indices are absolute within the whole vertex list, so the base must be read before the four
    // corners are pushed.
    const auto base = static_cast<uint32_t>(list_.vertices.size());
    const Vec2 corners[4] = {c.min, {c.max.x, c.min.y}, c.max, {c.min.x, c.max.y}};
    for (Vec2 p : corners) list_.vertices.push_back({p, uvAt(p), color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
    list_.batches.back().indexCount += 6;
  }
  // A triangle fan around `center`; uv from positions within `frame` (uv 0..1 over it).
  void Fan(Vec2 center, const std::vector<Vec2>& rim, const UiRect& frame, Vec4 color) {
    // The fan does not close itself: n rim points give n - 1 triangles. A caller wanting a full
    // turn must repeat the first point at the end.
    if (rim.size() < 2) return;
    auto vertex = [&](Vec2 p) {
      // The clip rectangle is convex, so a triangle between clamped points cannot reach outside
      // it. The uv is worked out after clamping, to match the moved point.
      p = glm::clamp(p, clip_.min, clip_.max);
      const Vec2 s = frame.size();
      const Vec2 uv((p.x - frame.min.x) / (s.x > 0 ? s.x : 1.0f), (p.y - frame.min.y) / (s.y > 0 ? s.y : 1.0f));
      list_.vertices.push_back({p, uv, color});
      return static_cast<uint32_t>(list_.vertices.size() - 1);
    };
    const uint32_t c = vertex(center);
    uint32_t prev = vertex(rim[0]);
    for (size_t i = 1; i < rim.size(); ++i) {
      const uint32_t cur = vertex(rim[i]);
      list_.indices.insert(list_.indices.end(), {c, prev, cur});
      list_.batches.back().indexCount += 3;
      prev = cur;
    }
  }
  // A ring between two radii.
  void Ring(Vec2 center, float outer, float inner, Vec4 color) {
    constexpr int kSegments = 48;
    for (int i = 0; i < kSegments; ++i) {
      const float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
      const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
      // Each segment is its own quad between the two radii, with no vertices shared. All uv are 0,
      // so this suits the white texture and not a picture.
      const Vec2 pts[4] = {center + d0 * inner, center + d0 * outer, center + d1 * outer, center + d1 * inner};
      const auto base = static_cast<uint32_t>(list_.vertices.size());
      for (Vec2 p : pts) list_.vertices.push_back({glm::clamp(p, clip_.min, clip_.max), Vec2(0.0f), color});
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + k);
      list_.batches.back().indexCount += 6;
    }
  }
  void Disc(Vec2 center, float radius, Vec4 color) {
    std::vector<Vec2> rim;
    // Runs to 40 inclusive, giving 41 points, the last back at the first, which closes the circle
    // for Fan.
    for (int i = 0; i <= 40; ++i) {
      const float a = 2 * kPi * i / 40;
      rim.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    Fan(center, rim, UiRect{center - radius, center + radius}, color);
  }

 private:
  DrawList& list_;
  UiRect clip_;
};

// Point where a ray from the rectangle's centre at `angle` (0 = up, clockwise) leaves it.
Vec2 RimPoint(const UiRect& r, float angle) {
  // Scales the direction until it meets the nearer of the vertical and horizontal sides. For a 100
  // by 50 rectangle, angle 0 gives direction (0, -1) and t = 25, the middle of the top edge; a
  // quarter turn gives t = 50, the middle of the right edge. An axis the ray hardly moves along is
  // left out, to avoid dividing by almost 0.
  const Vec2 c = r.center();
  const Vec2 half = r.size() * 0.5f;
  const Vec2 d(std::sin(angle), -std::cos(angle));
  float t = 1e9f;
  if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
  return c + d * t;
}

}  // namespace

// --- drawing -------------------------------------------------------------------------------------

void UiSystem::BuildDrawList() {
  // Must come first: the loop below draws nodes_, which the layout fills or updates.
  Layout();
  drawListCurrent_ = true;
  drawList_.Clear();
  for (const Node& n : nodes_) DrawNode(n);
}

void UiSystem::DrawNode(const Node& n) {
  if (n.alpha <= 0.0f) return;
  Painter paint(drawList_, n.clip);
  // Multiplies the component's own colour by the node's tint, then fades only the alpha. An alpha
  // of 0.8 with a tint alpha of 1 and a node alpha of 0.5 ends as 0.4.
  auto colorOf = [&](Vec4 c) {
    c *= n.tint;
    c.a *= n.alpha;
    return c;
  };
  Joystick* joy = nullptr;
  for (const auto& comp : n.object->components()) {
    auto* b = dynamic_cast<Behaviour*>(comp.get());
    if (!b || !b->enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(b)) {
      const Vec4 color = colorOf(img->color);
      if (color.a <= 0.0f || n.screen.Empty()) continue;
      // An image with no sprite, or whose sprite is not found, is drawn as a plain rectangle in
      // its colour.
      const SpriteImage* sprite = img->sprite ? Sprites::Get(img->sprite) : nullptr;
      if (sprite)
        paint.Begin(TextureKind::Sprite, sprite->id);
      else
        paint.Begin(TextureKind::White, 0);
      const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      UiRect r = n.screen;
      switch (img->fillMethod) {
        case FillMethod::None:
          paint.Quad(r, Vec2(0.0f), Vec2(1.0f), color);
          break;
        case FillMethod::Horizontal: {
          const float w = r.size().x * fill;
          UiRect part =
              img->fillFromStart ? UiRect{r.min, {r.min.x + w, r.max.y}} : UiRect{{r.max.x - w, r.min.y}, r.max};
          // The uv follow the part shown, so the picture is uncovered rather than squeezed. At a
          // width of 200 and a fill of 0.25, filling from the start shows x 0 to 50 with u 0 to
          // 0.25; otherwise 150 to 200 with u 0.75 to 1.
          const Vec2 uv0((part.min.x - r.min.x) / r.size().x, 0.0f), uv1((part.max.x - r.min.x) / r.size().x, 1.0f);
          if (w > 0.0f) paint.Quad(part, uv0, uv1, color);
          break;
        }
        case FillMethod::Vertical: {
          const float h = r.size().y * fill;
          // Screen y grows downwards, so filling from the start rises from the bottom edge and the
          // other way descends from the top.
          UiRect part =
              img->fillFromStart ? UiRect{{r.min.x, r.max.y - h}, r.max} : UiRect{r.min, {r.max.x, r.min.y + h}};
          const Vec2 uv0(0.0f, (part.min.y - r.min.y) / r.size().y), uv1(1.0f, (part.max.y - r.min.y) / r.size().y);
          if (h > 0.0f) paint.Quad(part, uv0, uv1, color);
          break;
        }
        case FillMethod::Radial360: {
          if (fill <= 0.0f) break;
          // Keeps the angular step about the same at each fill: half a turn takes 32 steps, and a
          // tiny fill still takes 2.
          const int steps = std::max(2, static_cast<int>(std::ceil(64 * fill)));
          std::vector<Vec2> rim;
          for (int i = 0; i <= steps; ++i) {
            float a = 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
            rim.push_back(RimPoint(r, img->fillFromStart ? a : -a));
          }
          // The corners swept over, so that the fill covers the rectangle and not a circle.
          const float sweep = 2 * kPi * fill;
          std::vector<std::pair<float, Vec2>> corners;
          for (Vec2 corner : {r.min, Vec2(r.max.x, r.min.y), r.max, Vec2(r.min.x, r.max.y)}) {
            const Vec2 d = corner - r.center();
            // Measures the corner's angle as RimPoint does, 0 at the top and clockwise, then
            // brings it into 0 to 2 pi. A counter-clockwise fill mirrors it. In a square filled to
            // one half clockwise, the corners at 45 and 135 degrees are inside the sweep and the
            // other two are not.
            float a = std::atan2(d.x, -d.y);
            if (a < 0) a += 2 * kPi;
            if (!img->fillFromStart) a = 2 * kPi - a;
            if (a > 0.0f && a < sweep) corners.emplace_back(a, corner);
          }
          std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
          std::vector<Vec2> full;
          size_t k = 0;
          for (int i = 0; i <= steps; ++i) {
            // Merges the sorted corners into the rim by angle. Without them, the fan would cut
            // straight across a corner lying between two steps.
            const float a = sweep * static_cast<float>(i) / static_cast<float>(steps);
            while (k < corners.size() && corners[k].first < a) full.push_back(corners[k++].second);
            full.push_back(rim[i]);
          }
          paint.Fan(r.center(), full, r, color);
          break;
        }
      }
    } else if (auto* text = dynamic_cast<Text*>(b)) {
      const Vec4 color = colorOf(text->color);
      if (color.a <= 0.0f || text->text.empty()) continue;
      // Glyphs are rasterised at the canvas's scale; a transform's scale (a popping label) only
      // stretches them, so a scale animation does not fill the atlas with a size per frame.
      const float pixels = text->fontSize * n.canvasScale;
      const float magnify = n.canvasScale > 0 ? n.pixelsPerUnit / n.canvasScale : 1.0f;
      if (magnify <= 0.0f) continue;
      // The glyph layout works in unmagnified pixels, so the box is divided here and the glyph
      // positions multiplied again when drawn. With canvasScale 1.5 and pixelsPerUnit 3, magnify
      // is 2 and a box 300 pixels wide is laid out as 150.
      const Vec2 box = n.screen.size() / magnify;
      const float width = text->wrap ? box.x : 0.0f;
      Fonts& fonts = Fonts::Instance();
      // Re-layout only when something that moves glyphs changed.
      const float alignKey = static_cast<float>(static_cast<int>(text->hAlign) * 3 + static_cast<int>(text->vAlign));
      // Any new input to the layout must be compared here and stored below, or the text would keep
      // stale glyphs. Position is not among them: glyphs are placed relative to the box's corner,
      // so moving text reuses its layout.
      if (text->layoutText_ != text->text || text->layoutPixels_ != pixels || text->layoutWidth_ != width ||
          text->layoutSpacing_ != text->lineSpacing || text->layoutBox_ != box || text->layoutAlign_ != alignKey) {
        TextLayoutOptions o;
        o.pixelSize = pixels;
        o.maxWidth = width;
        o.boxSize = box;
        o.hAlign = text->hAlign;
        o.vAlign = text->vAlign;
        o.lineSpacing = text->lineSpacing;
        text->layout_ = fonts.Layout(text->text, o);
        ++layoutCounts_.texts;
        text->layoutText_ = text->text;
        text->layoutPixels_ = pixels;
        text->layoutWidth_ = width;
        text->layoutSpacing_ = text->lineSpacing;
        text->layoutBox_ = box;
        text->layoutAlign_ = alignKey;
      }
      for (const PlacedGlyph& g : text->layout_.glyphs) {
        paint.Begin(TextureKind::FontAtlas, g.page);
        paint.Quad(UiRect{n.screen.min + g.min * magnify, n.screen.min + g.max * magnify}, g.uvMin, g.uvMax, color);
      }
    } else if (auto* j = dynamic_cast<Joystick*>(b); j && j->pointer_) {
      joy = j;
    }
  }
  // The ring and knob go over the zone's own pictures.
  if (joy) {
    paint.Begin(TextureKind::White, 0);
    const float r = joy->screenRadius_;
    const float thickness = std::max(2.0f, r * 0.08f);
    paint.Ring(joy->center_, r, r - thickness, colorOf(joy->ringColor));
    Vec2 d = joy->knob_ - joy->center_;
    // Only the drawn knob is held to the ring; knob_ keeps the finger's real position. With a
    // radius of 100 and the finger 150 to the right, the knob is drawn 100 to the right.
    if (glm::length(d) > r) d = glm::normalize(d) * r;
    paint.Disc(joy->center_ + d, joy->knobRadius * n.pixelsPerUnit, colorOf(joy->knobColor));
  }
}

}  // namespace engine::ui
