#include "engine/render/gl/Shaders.h"

#include <stdexcept>
#include <string>

#include "engine/render/gl/ShaderSource.h"

namespace engine::render::gl {

namespace {

// A shader's text with `#define NAME` after its `#version` line, which has to stay first.
std::string WithDefine(std::string_view file, std::string_view define) {
  std::string s(ShaderSource(file));
  if (!define.empty()) s.insert(s.find('\n') + 1, "#define " + std::string(define) + "\n");
  return s;
}

// Throws `what` with the driver's log unless `object` reached `status`; the failed object is freed.
void Check(GLuint object, GLenum status, void (*getiv)(GLuint, GLenum, GLint*),
           void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), void (*free)(GLuint), const char* what) {
  GLint ok = 0;
  getiv(object, status, &ok);
  if (ok) return;
  char log[2048];
  getLog(object, sizeof log, nullptr, log);
  free(object);
  throw std::runtime_error(what + std::string(log));
}

GLuint Compile(GLenum type, const std::string& src) {
  GLuint s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  Check(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader does not compile: ");
  return s;
}

}  // namespace

GLuint LinkProgram(std::string_view vs, std::string_view fs, std::string_view fsDefine) {
  const GLuint v = Compile(GL_VERTEX_SHADER, WithDefine(vs, {}));
  const GLuint f = Compile(GL_FRAGMENT_SHADER, WithDefine(fs, fsDefine));
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  Check(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "shader program does not link: ");
  return p;
}

}  // namespace engine::render::gl
