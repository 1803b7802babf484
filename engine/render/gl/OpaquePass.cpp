// Opaque meshes in instanced batches, lit by the sun and the sky with the shadow map; the
// drawing of batches is shared with the shadow and the transparent passes.
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::render::gl {

void GlRenderer::BindMesh(const GpuMesh& g) {
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
}

// Instance attributes read from the instance buffer from `firstInstance` on.
void GlRenderer::BindInstances(size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = firstInstance * sizeof(Instance);
  for (int i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + static_cast<size_t>(i) * sizeof(Vec4)));
    glVertexAttribDivisor(3 + i, 1);
  }
}

// Lit batches (not the shadow pass) each take the program for their mesh: `shadows` says
// whether the frame has a shadow map.
void GlRenderer::DrawBatches(const std::vector<Batch>& batches, bool shadowPass, bool shadows) {
  GLuint bound = 0;
  for (const Batch& b : batches) {
    if (b.count == 0) continue;
    if (!shadowPass) {
      const GLuint program = LitProgram(b.mesh->flat, shadows);
      if (program != bound) glUseProgram(program);
      bound = program;
    }
    BindMesh(*b.mesh);
    if (instancing_) {
      BindInstances(b.first);
      glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b.count));
      Count(shadowPass, 1, b.mesh->indexCount / 3 * static_cast<int>(b.count));
      continue;
    }
    // One plain draw per object, its instance values set as constant attributes.
    for (int i = 0; i < 6; ++i) glDisableVertexAttribArray(3 + i);
    for (size_t k = 0; k < b.count; ++k) {
      const float* m = glm::value_ptr(instances_[b.first + k].model);
      for (int i = 0; i < 6; ++i) glVertexAttrib4fv(3 + i, m + 4 * i);
      glDrawElements(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      Count(shadowPass, 1, b.mesh->indexCount / 3);
    }
  }
}

GLuint GlRenderer::LitProgram(bool flat, bool shadows) const {
  if (flat) return shadows ? flatShadowed_ : flat_;
  return shadows ? litShadowed_ : lit_;
}

void GlRenderer::SetLitUniforms(GLuint program, const CameraView& v, Vec3 fog) {
  const Camera& camera = *v.camera;
  const Light* light = v.light;
  glUseProgram(program);
  auto loc = [this, program](const char* n) { return Uniform(program, n); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniformMatrix4fv(loc("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(v.lightViewProj));
  glUniform1f(loc("uNormalOffset"), v.texelWorld * 1.5f);
  const Vec3 dir = light ? light->direction() : glm::normalize(Vec3(0.3f, -1.0f, 0.4f));
  const Vec3 lc = light ? light->color * light->intensity : Vec3(0.0f);
  const Vec3 ambient = light ? light->ambientColor : Vec3(1.0f);
  const Vec3 ground = light ? light->groundAmbient() : Vec3(0.7f);
  glUniform3fv(loc("uLightDir"), 1, glm::value_ptr(dir));
  glUniform3fv(loc("uLightColor"), 1, glm::value_ptr(lc));
  glUniform3fv(loc("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform3fv(loc("uGroundAmbient"), 1, glm::value_ptr(ground));
  glUniform1f(loc("uShadowStrength"), v.shadows ? light->shadowStrength : 0.0f);
  glUniform3fv(loc("uFogColor"), 1, glm::value_ptr(fog));
  glUniform2f(loc("uFog"), camera.fogStart, camera.fogEnd);
  const bool fogged = camera.fogEnd > camera.fogStart;
  const float fogScale = fogged ? 1.0f / (camera.fogEnd - camera.fogStart) : 0.0f;
  glUniform2f(loc("uFogLine"), fogScale, -camera.fogStart * fogScale);
  glUniform3fv(loc("uEye"), 1, glm::value_ptr(v.eye));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glUniform1i(loc("uShadowMap"), 0);
}

// `horizon` is the fog's colour: distant ground fades into the bottom of the sky.
void GlRenderer::DrawOpaquePass(const CameraView& v, Vec3 horizon) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The world is left-handed, so triangles facing the camera arrive clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  for (const bool flat : {false, true}) SetLitUniforms(LitProgram(flat, v.shadows), v, horizon);
  DrawBatches(opaqueBatches_, false, v.shadows);
}

}  // namespace engine::render::gl
