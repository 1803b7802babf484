// Lines, trails, particles and 3D text, built facing the camera on the CPU and blended over the
// meshes: plain ribbons and particle dots share one draw, text takes one draw per atlas page.
#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::render::gl {

namespace {
bool Visible(const Behaviour* b) { return b->IsAlive() && b->isActiveAndEnabled(); }
}  // namespace

// Gathers the geometry first and draws it after: ribbons and particles go into dots_, glyphs into
// the buffer of their atlas page. The buffers are emptied for each view, since ribbons and
// particles are turned to that view's camera.
void GlRenderer::DrawBillboardPass(RenderRegistry& reg, const CameraView& v) {
  const Transform& ct = v.camera->transform();
  dots_.Clear();
  for (auto& [page, buf] : pages_) buf.Clear();
  AppendLines(reg, v.eye);
  AppendTrails(reg, v.eye);
  // Must run before the particles are added: so far dots_ holds only ribbons, which all take this
  // one uv, while particles keep what AppendSprite gives them.
  for (BillboardVertex& vert : dots_.vertices) vert.uv = kPlainUv;
  const Vec3 right = ct.right(), up = ct.up();
  for (ParticleSystem* ps : reg.particles) {
    if (!Visible(ps)) continue;
    for (const auto& p : ps->particles()) {
      // A lifetime of zero counts as fully aged, which also avoids dividing by zero.
      const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
      AppendSprite(dots_, p.position, ps->SizeAt(t), ps->ColorAt(t), right, up);
    }
  }
  AppendTexts(reg, v);

  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  // Depth is tested but not written, so meshes can hide these sprites while overlapping sprites
  // still blend with each other.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  if (!dots_.indices.empty()) DrawSprites(dots_, dot_, v.viewProj, sprite_);
  for (auto& [page, buf] : pages_) {
    const GLuint texture = AtlasTexture(page);
    if (texture && !buf.indices.empty()) DrawSprites(buf, texture, v.viewProj, sprite_);
  }
  // Depth writes must come back on, as glClear leaves the depth buffer alone while they are
  // masked.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::AppendLines(RenderRegistry& reg, Vec3 eye) {
  for (LineRenderer* l : reg.lines) {
    if (!Visible(l)) continue;
    l->WorldPositions(points_);
    // A single point spans no segment and would divide by zero in `t` below.
    if (points_.size() < 2) continue;
    widths_.resize(points_.size());
    colors_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
      // The blend goes by point index, not by length: with three points the middle one gets t =
      // 0.5, however near it lies to either end.
      const float t = static_cast<float>(i) / static_cast<float>(points_.size() - 1);
      widths_[i] = glm::mix(l->startWidth, l->endWidth, t);
      colors_[i] = glm::mix(l->startColor, l->endColor, t);
    }
    AppendRibbon(dots_, points_, widths_, colors_, eye);
  }
}

void GlRenderer::AppendTrails(RenderRegistry& reg, Vec3 eye) {
  const double now = reg.trails.empty() ? 0.0 : reg.trails.front()->world().time().time();
  for (TrailRenderer* tr : reg.trails) {
    if (!Visible(tr)) continue;
    points_.clear();
    ages_.clear();
    for (const auto& p : tr->points()) {
      points_.push_back(p.position);
      ages_.push_back(static_cast<float>(now - p.time));
    }
    // The ribbon reaches the object itself, not only the last recorded point.
    if (tr->emitting) {
      // Added last because the points run oldest first; at age 0 it gets the start width and
      // colour.
      points_.push_back(tr->transform().position());
      ages_.push_back(0.0f);
    }
    if (points_.size() < 2) continue;
    widths_.resize(points_.size());
    colors_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
      // Blends by age: with `time` 0.5, a point 0.25 s old gets t = 0.5 and, for widths 0.3 to 0,
      // is 0.15 wide. The clamp covers points that have expired but were not yet dropped by
      // Sample.
      const float t = tr->time > 0.0f ? std::clamp(ages_[i] / tr->time, 0.0f, 1.0f) : 1.0f;
      widths_[i] = glm::mix(tr->startWidth, tr->endWidth, t);
      colors_[i] = glm::mix(tr->startColor, tr->endColor, t);
    }
    AppendRibbon(dots_, points_, widths_, colors_, eye);
  }
}

void GlRenderer::AppendTexts(RenderRegistry& reg, const CameraView& v) {
  const Transform& ct = v.camera->transform();
  const Vec3 right = ct.right(), up = ct.up();
  for (TextMesh* tm : reg.texts) {
    if (!Visible(tm) || tm->text.empty()) continue;
    const Transform& t = tm->transform();
    if (!v.frustum.Sees(Bounds{t.position(), Vec3(std::max(tm->size().x, tm->size().y) * t.lossyScale().x)})) continue;
    Mat4 m;
    if (tm->billboard) {
      const float s = t.lossyScale().x;
      // The camera's axes replace the object's rotation, and its x scale applies to all three.
      m = Mat4(Vec4(right * s, 0.0f), Vec4(up * s, 0.0f), Vec4(ct.forward() * s, 0.0f), Vec4(t.position(), 1.0f));
    } else {
      m = t.localToWorldMatrix();
    }
    auto addGlyphs = [&](Vec2 offset, Vec4 color) {
      for (const TextMesh::Quad& q : tm->quads()) {
        // The offset is added before the matrix, so the outline scales and turns with the text.
        auto corner = [&](float x, float y) { return Vec3(m * Vec4(x + offset.x, y + offset.y, 0.0f, 1.0f)); };
        pages_[q.page].AddQuad(
            {corner(q.min.x, q.min.y), q.uvMin, color}, {corner(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, color},
            {corner(q.max.x, q.max.y), q.uvMax, color}, {corner(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, color});
      }
    };
    // The outline: copies shifted four ways, drawn first so the text lies on top.
    if (tm->outlineColor.a > 0.0f) {
      // With the defaults, 0.5 x 0.04 moves each copy 0.02 m along both x and y.
      const float d = tm->characterSize * tm->outlineWidth;
      Vec4 outline = tm->outlineColor;
      // The text's alpha scales the rim's, so fading text takes its outline along.
      outline.a *= tm->color.a;
      for (Vec2 dir : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) addGlyphs(dir * d, outline);
    }
    addGlyphs(Vec2(0.0f), tm->color);
  }
}

// Draws `buf` in one call with `program` (sprite_ or plain_) and `texture` on unit 0.
void GlRenderer::DrawSprites(const BillboardBuffer& buf, GLuint texture, const Mat4& viewProj, GLuint program) {
  glUseProgram(program);
  glUniformMatrix4fv(Uniform(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  if (program == sprite_) glUniform1i(Uniform(sprite_, "uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  BindSpriteGeometry(buf.vertices, buf.indices);
  // The null pointer means offset 0 in the bound index buffer, so BindSpriteGeometry has to come
  // first.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(buf.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(buf.indices.size() / 3);
}

}  // namespace engine::render::gl
