// A camera's meshes sorted into the passes' batches: opaque renderers in one batch per mesh,
// casters likewise for the shadow map, transparent ones back to front; then all of their
// instances in one buffer for the frame.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::render::gl {

namespace {

bool Visible(const Behaviour* b) { return b->IsAlive() && b->isActiveAndEnabled(); }

// The light's own size at High, half its side at Standard.
int ShadowMapSize(const Light& light, Quality quality) {
  const int size = std::clamp(light.shadowResolution, 256, 4096);
  return quality == Quality::High ? size : std::max(256, size / 2);
}

int BatchOf(std::vector<Batch>& batches, int& slot, const GpuMesh* mesh, const Bounds& b) {
  if (slot < 0) {
    slot = static_cast<int>(batches.size());
    batches.push_back({mesh, 0, 0, 0.0f});
  }
  Batch& batch = batches[static_cast<size_t>(slot)];
  ++batch.count;
  batch.size = std::max(batch.size, std::max({b.extents.x, b.extents.y, b.extents.z}));
  return slot;
}

}  // namespace

CameraView GlRenderer::MakeView(RenderRegistry& reg, const Camera& camera, int width, int height, GLuint target) const {
  CameraView v;
  v.camera = &camera;
  v.target = target;
  v.width = width;
  v.height = height;
  v.view = camera.viewMatrix();
  v.viewProj = camera.projectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * v.view;
  v.frustum = Frustum(v.viewProj);
  v.eye = camera.transform().position();
  for (const Light* l : reg.lights)
    if (Visible(l)) {
      v.light = l;
      break;
    }
  v.shadows = v.light && v.light->shadows && v.light->shadowStrength > 0.0f && quality_ != Quality::Low;
  v.shadowSize = v.shadows ? ShadowMapSize(*v.light, quality_) : 0;
  if (v.shadows) v.lightViewProj = LightViewProjection(*v.light, camera, v.shadowSize, v.texelWorld);
  v.lightFrustum = Frustum(v.lightViewProj);
  v.lightDir = v.light ? v.light->direction() : Vec3(0.0f);
  return v;
}

// In the order the meshes first appear, so that every run draws alike.
void GlRenderer::QueueMeshes(RenderRegistry& reg, const CameraView& v) {
  ++pass_;
  opaqueBatches_.clear();
  casterBatches_.clear();
  transparentBatches_.clear();
  opaqueQueue_.clear();
  casterQueue_.clear();
  transparent_.clear();
  for (MeshRenderer* r : reg.meshes) {
    if (!Visible(r) || !r->mesh || r->mesh->indices.empty()) continue;
    GpuMesh& g = Upload(r->mesh);
    if (g.pass != pass_) {
      g.pass = pass_;
      g.opaqueBatch = g.casterBatch = -1;
    }
    const Bounds b = r->worldBounds();
    const Vec4 color = r->color();
    const bool seen = v.frustum.Sees(b);
    const bool opaque = color.a >= 0.999f;
    // A caster matters where the shadow map reaches and its shadow can fall into the view.
    const bool casts =
        v.shadows && opaque && r->castShadows && v.lightFrustum.Sees(b) && (seen || v.frustum.SeesSwept(b, v.lightDir));
    if (!seen && !casts) continue;
    const Instance inst{
        r->transform().localToWorldMatrix(), color,
        Vec4(r->material.shading == Shading::Unlit ? 1.0f : 0.0f, r->receiveShadows ? 1.0f : 0.0f, 0, 0)};
    if (casts) {
      casterQueue_.push_back({BatchOf(casterBatches_, g.casterBatch, &g, b), inst});
      ++stats_.shadowCasters;
    }
    if (!seen) continue;
    ++stats_.meshesDrawn;
    if (opaque)
      opaqueQueue_.push_back({BatchOf(opaqueBatches_, g.opaqueBatch, &g, b), inst,
                              (v.view * Vec4(b.center, 1.0f)).z - glm::length(b.extents), opaqueQueue_.size()});
    else if (color.a > 0.0f)
      transparent_.push_back({(v.view * Vec4(b.center, 1.0f)).z, transparent_.size(), &g, inst});
  }
  std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
}

// One instance buffer for the frame: opaque batches, then casters, then transparent.
void GlRenderer::FillInstanceBuffer() {
  instances_.clear();
  // Each batch near to far, so that the depth test turns away what is hidden before it is shaded.
  std::sort(opaqueQueue_.begin(), opaqueQueue_.end(),
            [](const Queued& a, const Queued& b) { return a.near != b.near ? a.near < b.near : a.order < b.order; });
  FillBatches(opaqueBatches_, opaqueQueue_);
  FillBatches(casterBatches_, casterQueue_);
  // The largest last (ground, clearings, paths): what stands on them hides their pixels from
  // the depth test before they are shaded, and the ground's pixels are the most costly.
  for (size_t i = 1; i < opaqueBatches_.size(); ++i)
    for (size_t j = i; j > 0 && opaqueBatches_[j].size < opaqueBatches_[j - 1].size; --j)
      std::swap(opaqueBatches_[j], opaqueBatches_[j - 1]);
  for (const Transparent& t : transparent_) {
    // Neighbours in depth order that share a mesh still go in one draw.
    if (transparentBatches_.empty() || transparentBatches_.back().mesh != t.mesh)
      transparentBatches_.push_back({t.mesh, instances_.size(), 0, 0.0f});
    ++transparentBatches_.back().count;
    instances_.push_back(t.instance);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
}

// Appends the queued instances to the instance buffer batch after batch (the batches hold their
// counts so far): a counting sort that keeps the order in which renderers came within a batch
// and allocates nothing once warmed up.
void GlRenderer::FillBatches(std::vector<Batch>& batches, const std::vector<Queued>& queued) {
  size_t next = instances_.size();
  for (Batch& b : batches) {
    b.first = next;
    next += b.count;
    b.count = 0;
  }
  instances_.resize(next);
  for (const Queued& q : queued) {
    Batch& b = batches[static_cast<size_t>(q.batch)];
    instances_[b.first + b.count++] = q.instance;
  }
}

}  // namespace engine::render::gl
