// Building GL programs from the built-in shader files.
#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace engine::render::gl {

// Links the shader files `vs` and `fs`, the fragment shader built with `#define fsDefine` when one
// is given ("SHADOWS"). Throws with the driver's log when they do not compile or link.
GLuint LinkProgram(std::string_view vs, std::string_view fs, std::string_view fsDefine = {});

}  // namespace engine::render::gl
