// Where a frame is drawn. At High into a window's frame that is multisampled already, else into
// a 4x multisampled frame of the renderer's own, copied into the window's at the end; the lower
// levels straight into the window's frame of one sample (on a software renderer a multisampled
// frame is the largest part of a frame's cost).
#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::render::gl {

namespace {
constexpr int kSamples = 4;
}  // namespace

// The framebuffer the whole frame is drawn into, bound.
GLuint GlRenderer::BeginFrame(GLuint target, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (quality_ != Quality::High || multisampleFailed_) return target;
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  if (samples > 1) return target;  // a frame multisampled already
  if (msFbo_ && (msWidth_ != width || msHeight_ != height)) {
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteRenderbuffers(2, msBuffers_);
    msFbo_ = 0;
  }
  if (!msFbo_) {
    // The window's colour format: a multisampled copy goes only into a frame of the same one.
    GLint alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, target ? GL_COLOR_ATTACHMENT0 : GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(2, msBuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, msBuffers_[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, alpha > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msBuffers_[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msBuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msBuffers_[1]);
    msWidth_ = width;
    msHeight_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogWarning("render: no multisampled frame on this driver; edges stay hard");
      multisampleFailed_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      return target;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  return msFbo_;
}

// Copies the frame drawn into `frame` into `target`, leaving `target` bound.
void GlRenderer::EndFrame(GLuint target, GLuint frame, int width, int height) {
  if (frame == target) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine::render::gl
