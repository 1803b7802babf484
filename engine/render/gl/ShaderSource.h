// The shaders of engine/render/shaders, built into the binary with their includes expanded
// (cmake/EmbedShaders.cmake): the renderer reads no file to start, as a phone's package has none
// to read.
#pragma once

#include <string_view>

namespace engine::render::gl {

// The text of the shader file `name` ("lit.frag"); throws for a name that was not built in.
std::string_view ShaderSource(std::string_view name);

}  // namespace engine::render::gl
