#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/gl/Shaders.h"

namespace engine::render {

std::unique_ptr<Renderer> Renderer::Create() { return std::make_unique<gl::GlRenderer>(); }

}  // namespace engine::render

namespace engine::render::gl {

GlRenderer::GlRenderer() {
  lit_ = LinkProgram("lit.vert", "lit.frag");
  litShadowed_ = LinkProgram("lit.vert", "lit.frag", "SHADOWS");
  flat_ = LinkProgram("flat.vert", "flat.frag");
  flatShadowed_ = LinkProgram("flat.vert", "flat.frag", "SHADOWS");
  depth_ = LinkProgram("depth.vert", "depth.frag");
  sprite_ = LinkProgram("sprite.vert", "sprite.frag");
  plain_ = LinkProgram("sprite.vert", "plain.frag");
  ui_ = LinkProgram("ui.vert", "ui.frag");
  // Each sampler type on a unit of its own: the batch's texture on 0, the arrays after it.
  glUseProgram(ui_);
  glUniform1i(Uniform(ui_, "uTex"), 0);
  constexpr const char* kLayers[UiAtlas::kClasses] = {"uLayers0", "uLayers1", "uLayers2", "uLayers3",
                                                      "uLayers4", "uLayers5", "uLayers6"};
  for (int c = 0; c < UiAtlas::kClasses; ++c) glUniform1i(Uniform(ui_, kLayers[c]), 1 + c);
  glUseProgram(0);
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  waitForShadowMap_ = name && std::string_view(name).find("llvmpipe") != std::string_view::npos;
  glGenVertexArrays(1, &meshVao_);
  glGenVertexArrays(1, &spriteVao_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &spriteVbo_);
  glGenBuffers(1, &spriteIbo_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white, false);
  MakeDotTexture();
}

GlRenderer::~GlRenderer() {
  for (GLuint p : {lit_, litShadowed_, flat_, flatShadowed_, depth_, sprite_, plain_, ui_}) glDeleteProgram(p);
  GLuint arrays[] = {meshVao_, spriteVao_, uiVao_};
  glDeleteVertexArrays(3, arrays);
  GLuint buffers[] = {instanceVbo_, spriteVbo_, spriteIbo_, uiVbo_, uiIbo_};
  glDeleteBuffers(5, buffers);
  for (auto& [k, m] : meshes_) FreeMesh(m);
  GLuint tex[] = {white_, dot_, shadowTex_};
  glDeleteTextures(3, tex);
  for (auto& [k, t] : atlas_) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : sprites_) glDeleteTextures(1, &t.id);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  glDeleteRenderbuffers(2, msBuffers_);
}

namespace {
bool Visible(const Behaviour* b) { return b->IsAlive() && b->isActiveAndEnabled(); }
}  // namespace

void GlRenderer::Render(World& world, int width, int height) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  RenderRegistry* reg = world.GetSubsystem<RenderRegistry>();
  std::vector<Camera*>& cameras = cameras_;
  cameras.clear();
  if (reg)
    for (Camera* c : reg->cameras)
      if (Visible(c)) cameras.push_back(c);
  // Insertion sort: stable, and no buffer to allocate for the few cameras there are.
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);

  const GLuint frame = BeginFrame(static_cast<GLuint>(target), width, height);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (cameras.empty()) {
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : cameras) RenderCamera(*reg, *camera, width, height, frame);
  DrawUiPass(world, width, height);
  EndFrame(static_cast<GLuint>(target), frame, width, height);
  CollectUnusedMeshes();
}

void GlRenderer::RenderCamera(RenderRegistry& reg, Camera& camera, int width, int height, GLuint target) {
  const CameraView v = MakeView(reg, camera, width, height, target);
  QueueMeshes(reg, v);
  FillInstanceBuffer();
  if (v.shadows) DrawShadowPass(v);

  // Clear (the sky follows the opaque meshes).
  const Vec3 sky = Vec3(camera.backgroundColor);
  // Distant ground fades into the bottom of the sky gradient, so the horizon has no seam.
  const Vec3 horizon = HorizonColor(sky);
  if (camera.clearFlags != ClearFlags::Nothing) {
    glDepthMask(GL_TRUE);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    // The colour needs no clear: the sky and the opaque meshes between them cover every sample.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  DrawOpaquePass(v, horizon);
  // The sky behind them, only where they left the cleared depth: the sky costs only the pixels
  // that show it.
  if (camera.clearFlags == ClearFlags::Color) {
    DrawSkyPass(sky);
    glEnable(GL_CULL_FACE);
  }
  DrawTransparentPass(v.shadows);
  DrawBillboardPass(reg, v);
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL's first row is the bottom one; a screenshot is opaque whatever the framebuffer's alpha.
  std::vector<uint8_t> flipped(px.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(px.begin() + static_cast<long>(y * row), row,
                flipped.begin() + static_cast<long>((height - 1 - y) * row));
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  return flipped;
}

void GlRenderer::Finish() { glFinish(); }

// Uniform locations, looked up once per program and name.
GLint GlRenderer::Uniform(GLuint program, const char* name) {
  auto key = std::make_pair(program, std::string_view(name));
  auto it = uniforms_.find(key);
  if (it == uniforms_.end()) it = uniforms_.emplace(key, glGetUniformLocation(program, name)).first;
  return it->second;
}

void GlRenderer::Count(bool shadowPass, int calls, int triangles) {
  stats_.drawCalls += calls;
  stats_.triangles += triangles;
  if (shadowPass) stats_.shadowDrawCalls += calls;
}

}  // namespace engine::render::gl
