#include "content/combat/EnemyPictures.h"

#include <algorithm>

#include "content/combat/EnemyLooks.h"
#include "content/ui/PictureShapes.h"
#include "content/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

namespace combatcontent {

namespace {

using engine::Vec2;
using engine::Vec4;
using namespace uicontent::shapes;

constexpr int kIcon = 96;
constexpr float kFill = 84.0f;  // pixels of the picture the enemy may take, across and down
// Eyes, limbs and the like are drawn larger than the model so that they read at icon size.
constexpr float kEyeScale = 1.7f, kLimbScale = 1.3f;

// The model's front, x to the right and y up from the feet, in the picture's pixels.
class Frame {
 public:
  explicit Frame(const EnemyLook& look) {
    const float head = look.legLength + look.bodyHeight * 0.85f;
    float top = look.legLength + look.bodyHeight;
    if (look.feature == 3) top = std::max(top, head + 0.53f);
    if (look.feature == 4) top = std::max(top, head + 0.63f);
    float half = look.bodyWidth * 0.5f + 0.18f * kLimbScale;
    if (look.feature == 5) half = std::max(half, look.bodyWidth * 0.45f + 0.2f);
    scale_ = std::min(kFill / top, kFill / (2 * half));
    top_ = top;
  }
  Vec2 operator()(float x, float y) const {
    return {kIcon * 0.5f + x * scale_, kIcon * 0.5f + (top_ * 0.5f - y) * scale_};
  }
  float operator()(float length) const { return length * scale_; }

 private:
  float scale_ = 1, top_ = 1;
};

void PaintEnemy(uicontent::SpriteCanvas& c, const EnemyLook& look) {
  const Frame f(look);
  const float bw = look.bodyWidth, bh = look.bodyHeight, leg = look.legLength, arm = look.armLength;
  const float head = leg + bh * 0.85f, shoulder = leg + bh * 0.62f;
  // Legs from the hips down, behind the body.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 top = f(side * bw * 0.25f, leg + 0.05f), bottom = f(side * bw * 0.25f, 0.03f);
    Part(c, Box((top + bottom) * 0.5f, {f(0.1f * kLimbScale), (bottom.y - top.y) * 0.5f}, 0, 2),
         Lit(look.limbs, top.y, bottom.y));
  }
  if (look.feature == 2)  // the spikes along the back stand out over the shoulders
    for (int i = 0; i < 3; ++i) {
      const float y = leg + bh * (0.55f + 0.17f * static_cast<float>(i));
      for (float side : {-1.0f, 1.0f}) {
        const float x = side * bw * (0.44f - 0.1f * static_cast<float>(i));
        const Vec2 a = f(x - 0.12f, y), b = f(x + 0.12f, y), tip = f(x + side * 0.25f, y + 0.3f);
        Part(c, Poly(side < 0 ? std::vector<Vec2>{a, tip, b} : std::vector<Vec2>{b, a, tip}), look.limbs);
      }
    }
  // Arms hang from the shoulders, a little apart from the body.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 from = f(side * (bw * 0.5f + 0.02f), shoulder), to = f(side * (bw * 0.5f + 0.14f), shoulder - arm);
    Part(c, Seg(from, to, f(0.09f * kLimbScale)), look.limbs);
  }
  const float bodyTop = f(0, leg + bh).y, bodyBottom = f(0, leg).y;
  if (look.feature == 4)  // a robe: a cone from the ground up
    Part(c, Poly({f(0, leg + bh), f(bw * 0.5f, leg), f(-bw * 0.5f, leg)}), Lit(look.body, bodyTop, bodyBottom));
  else
    Part(c, Ell(f(0, leg + bh * 0.5f), {f(bw * 0.5f), f(bh * 0.5f)}), Lit(look.body, bodyTop, bodyBottom));
  c.Fill(Ell(f(0, leg + bh * 0.42f), {f(bw * 0.3f), f(bh * 0.27f)}), look.belly);
  switch (look.feature) {
    case 3:  // long ears
      for (float side : {-1.0f, 1.0f}) {
        const float x = side * bw * 0.3f;
        const Vec2 l = f(x - 0.07f, head + 0.05f), r = f(x + 0.07f, head + 0.05f),
                   tip = f(x + side * 0.04f, head + 0.53f);
        Part(c, Poly({l, tip, r}), Lit(look.body, tip.y, l.y));
      }
      break;
    case 4:  // the pointed hat
      Part(c, Poly({f(-0.26f, head + 0.07f), f(0, head + 0.63f), f(0.26f, head + 0.07f)}), look.limbs);
      break;
    case 5:  // stone plates on the shoulders
      for (float side : {-1.0f, 1.0f})
        Part(c, Box(f(side * bw * 0.45f, leg + bh * 0.7f), {f(0.19f), f(0.16f)}, 0, 2),
             Lit(look.limbs, f(0, leg + bh * 0.86f).y, f(0, leg + bh * 0.54f).y));
      break;
    default:
      break;
  }
  // Eyes: a dark pupil in a light eye, a glint in a dark one.
  const bool lightEyes = look.eyes.r + look.eyes.g + look.eyes.b > 1.5f;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye = f(side * bw * 0.18f, head + 0.05f);
    const Vec2 r{f(0.06f * kEyeScale), f(0.07f * kEyeScale)};
    Part(c, Ell(eye, r), look.eyes);
    if (lightEyes)
      c.Fill(Ell(eye + Vec2(0, r.y * 0.2f), r * 0.5f), kOutline);
    else
      c.Fill(Circ(eye - r * 0.35f, r.x * 0.35f), Vec4(1, 1, 1, 0.9f));
  }
  if (look.feature == 1)  // the wide mouth
    Part(c, Ell(f(0, head - 0.2f), {f(0.2f), f(0.07f)}), Vec4(0.15f, 0.02f, 0.05f, 1));
  if (look.feature == 4)  // the orb in the right hand
    Part(c, Circ(f(bw * 0.5f + 0.14f, shoulder - arm), f(0.14f)), Lit({0.4f, 0.9f, 1, 1}, 0, kIcon));
}

}  // namespace

std::string EnemyPictureName(int kind) { return "enemy" + std::to_string(kind); }

std::vector<int> RegisterEnemyPictures() {
  std::vector<int> out;
  for (int kind = 0; kind < static_cast<int>(kEnemyLooks.size()); ++kind) {
    const std::string name = EnemyPictureName(kind);
    int id = engine::ui::Sprites::Find(name);
    if (!id) {
      uicontent::SpriteCanvas c(kIcon, kIcon);
      PaintEnemy(c, kEnemyLooks[static_cast<size_t>(kind)]);
      id = c.Register(name);
    }
    out.push_back(id);
  }
  return out;
}

}  // namespace combatcontent
