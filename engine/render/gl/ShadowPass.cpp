// The shadow map: the casters' depth as the light sees it, over a square around what the camera
// looks at.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::render::gl {

// Light view-projection covering `radius` around the point the camera looks at, snapped to
// whole shadow texels so that shadows do not shimmer while the camera moves.
Mat4 GlRenderer::LightViewProjection(const Light& light, const Camera& camera, int resolution, float& texelWorld) {
  const Vec3 dir = light.direction();
  const Vec3 eye = camera.transform().position();
  const Vec3 fwd = camera.transform().forward();
  const float radius = std::max(light.shadowDistance, 1.0f);
  float reach = radius * 0.6f;
  if (fwd.y < -0.05f) reach = std::clamp(-eye.y / fwd.y, 0.0f, radius * 0.8f);
  const Vec3 focus = eye + fwd * reach;
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAtLH(Vec3(0.0f), dir, up);
  Vec3 f = Vec3(view * Vec4(focus, 1.0f));
  texelWorld = 2.0f * radius / static_cast<float>(std::max(resolution, 16));
  f.x = std::floor(f.x / texelWorld) * texelWorld;
  f.y = std::floor(f.y / texelWorld) * texelWorld;
  const float depth = radius * 4.0f;
  return glm::orthoLH_NO(f.x - radius, f.x + radius, f.y - radius, f.y + radius, f.z - depth, f.z + depth) * view;
}

void GlRenderer::EnsureShadowMap(int size) {
  if (shadowFbo_ && shadowSize_ == size) return;
  if (!shadowTex_) glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  shadowSize_ = size;
}

void GlRenderer::DrawShadowPass(const CameraView& v) {
  EnsureShadowMap(v.shadowSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, v.shadowSize, v.shadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth_);
  glUniformMatrix4fv(Uniform(depth_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(v.lightViewProj));
  DrawBatches(casterBatches_, true);
  // Mesa's software rasterizer, asked to sample the map while its drawing is still queued,
  // draws the rest of the frame far more slowly: a day-9 battle on two threads took 1.5 times
  // as long with shadows as without, and under 1.3 times once it waits here for the map. A
  // GPU would only stall on the wait, so only the software renderer waits.
  if (waitForShadowMap_) glFinish();
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, v.target);
  glViewport(0, 0, v.width, v.height);
}

}  // namespace engine::render::gl
