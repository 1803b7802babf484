// The GLES 3 renderer. Each enabled camera's view is drawn in passes, a file each: the shadow map
// (ShadowPass.cpp), the opaque meshes in instanced batches (OpaquePass.cpp), the sky where they
// left the background (SkyPass.cpp), the transparent meshes back to front (TransparentPass.cpp),
// then lines, trails, particles and 3D text (BillboardPass.cpp); the UI last (UiPass.cpp).
// CameraView.cpp sorts a camera's meshes into the passes' batches; Resources.cpp keeps the GPU's
// copies of meshes and pictures, UiAtlas the UI's pictures in a few texture arrays;
// FrameTarget.cpp chooses the frame to draw into for the quality level.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Billboards.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GpuTypes.h"
#include "engine/render/gl/UiAtlas.h"

namespace engine::ui {
struct DrawBatch;
struct DrawList;
}  // namespace engine::ui

namespace engine::render {
class Camera;
class Light;
class RenderRegistry;
}  // namespace engine::render

namespace engine::render::gl {

// What the passes of one camera share.
struct CameraView {
  const Camera* camera = nullptr;
  Mat4 view{1.0f}, viewProj{1.0f};
  Frustum frustum{Mat4(1.0f)};
  Vec3 eye{0.0f};
  const Light* light = nullptr;  // the first enabled light, if any
  bool shadows = false;          // the light casts shadows in this view
  int shadowSize = 0;            // the shadow map's side in texels
  Mat4 lightViewProj{1.0f};
  Frustum lightFrustum{Mat4(1.0f)};
  float texelWorld = 0.0f;  // a shadow texel's side in world units
  Vec3 lightDir{0.0f};
  GLuint target = 0;  // the framebuffer the view is drawn into
  int width = 0, height = 0;
};

class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;

  void Render(World& world, int width, int height) override;
  std::vector<uint8_t> ReadPixels(int width, int height) override;
  void Finish() override;
  RenderStats stats() const override { return stats_; }
  void SetInstancing(bool on) override { instancing_ = on; }
  void SetQuality(Quality level) override { quality_ = level; }

 private:
  // GlRenderer.cpp
  GLint Uniform(GLuint program, const char* name);
  void Count(bool shadowPass, int calls, int triangles);
  void RenderCamera(RenderRegistry& reg, Camera& camera, int width, int height, GLuint target);

  // FrameTarget.cpp
  GLuint BeginFrame(GLuint target, int width, int height);
  void EndFrame(GLuint target, GLuint frame, int width, int height);

  // Resources.cpp
  static GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool mipmaps);
  static GLuint Refresh(GpuTexture& tex, int w, int h, const std::vector<uint8_t>& rgba, uint64_t version,
                        bool mipmaps);
  GLuint AtlasTexture(int page);
  GLuint SpriteTexture(int id);
  static void FreeMesh(GpuMesh& m);
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void CollectUnusedMeshes();
  void MakeDotTexture();
  // Uploads CPU-built geometry into the sprite buffers and points the attributes at it.
  void BindSpriteGeometry(const std::vector<BillboardVertex>& vertices, const std::vector<uint32_t>& indices);

  // CameraView.cpp
  CameraView MakeView(RenderRegistry& reg, const Camera& camera, int width, int height, GLuint target) const;
  void QueueMeshes(RenderRegistry& reg, const CameraView& v);
  void FillInstanceBuffer();
  void FillBatches(std::vector<Batch>& batches, const std::vector<Queued>& queued);

  // ShadowPass.cpp
  static Mat4 LightViewProjection(const Light& light, const Camera& camera, int resolution, float& texelWorld);
  void EnsureShadowMap(int size);
  void DrawShadowPass(const CameraView& v);

  // OpaquePass.cpp
  void BindMesh(const GpuMesh& g);
  void BindInstances(size_t firstInstance);
  void DrawBatches(const std::vector<Batch>& batches, bool shadowPass, bool shadows = false);
  GLuint LitProgram(bool flat, bool shadows) const;
  void SetLitUniforms(GLuint program, const CameraView& v, Vec3 fog);
  void DrawOpaquePass(const CameraView& v, Vec3 horizon);

  // SkyPass.cpp
  static Vec3 HorizonColor(Vec3 background);
  void DrawSkyPass(Vec3 background);

  // TransparentPass.cpp
  void DrawTransparentPass(bool shadows);

  // BillboardPass.cpp
  void DrawBillboardPass(RenderRegistry& reg, const CameraView& v);
  void AppendLines(RenderRegistry& reg, Vec3 eye);
  void AppendTrails(RenderRegistry& reg, Vec3 eye);
  void AppendTexts(RenderRegistry& reg, const CameraView& v);
  void DrawSprites(const BillboardBuffer& buf, GLuint texture, const Mat4& viewProj, GLuint program);

  // UiPass.cpp
  struct UiBatchTexture {
    bool there = true;   // false: a picture that is not there, drawn not at all
    GLuint texture = 0;  // the batch's own texture; 0 when it needs none (plain, or in the arrays)
  };
  UiBatchTexture UiBatchTextureOf(const ui::DrawList& list, const ui::DrawBatch& b);
  void BindUiGeometry(const std::vector<uint32_t>& indices);
  void DrawUiPass(World& world, int width, int height);

  GLuint lit_ = 0, litShadowed_ = 0, flat_ = 0, flatShadowed_ = 0, depth_ = 0, sprite_ = 0, plain_ = 0, ui_ = 0;
  GLuint meshVao_ = 0, spriteVao_ = 0, uiVao_ = 0;
  GLuint instanceVbo_ = 0, spriteVbo_ = 0, spriteIbo_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  GLuint white_ = 0, dot_ = 0;
  GLuint shadowTex_ = 0, shadowFbo_ = 0;
  int shadowSize_ = 0;
  Quality quality_ = Quality::High;
  // At High the frame is drawn multisampled here (FrameTarget.cpp).
  GLuint msFbo_ = 0, msBuffers_[2] = {0, 0};
  int msWidth_ = 0, msHeight_ = 0;
  bool multisampleFailed_ = false;
  std::map<std::pair<GLuint, std::string_view>, GLint> uniforms_;  // names are string literals
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::map<int, GpuTexture> atlas_;
  std::map<int, GpuTexture> sprites_;
  RenderStats stats_;
  long long frame_ = 0;
  bool instancing_ = true;
  bool waitForShadowMap_ = false;  // see the shadow pass
  // Per-frame work lists, kept between frames so that drawing allocates nothing once warmed up.
  long long pass_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Batch> opaqueBatches_, casterBatches_, transparentBatches_;
  std::vector<Queued> opaqueQueue_, casterQueue_;
  std::vector<Transparent> transparent_;
  std::vector<Instance> instances_;
  BillboardBuffer sky_, dots_;
  std::vector<UiVertex> uiVertices_;
  UiAtlas uiAtlas_;
  std::vector<UiBatchTexture> uiTextures_;  // of the UI's batches, this frame
  std::map<int, BillboardBuffer> pages_;
  std::vector<float> widths_, ages_;
  std::vector<Vec4> colors_;
  std::vector<Vec3> points_;
};

}  // namespace engine::render::gl
