/*
 * Checks that the null renderer runs a frame without a graphics context, and that the shader texts
 * built into the program are ready to compile. The renderer test goes through the ordinary order
 * of Render, Finish and ReadPixels; the shader test works on text alone and needs no context
 * either.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/ShaderSource.h"

using namespace engine;
using namespace engine::render;

namespace {

TEST(NullRendererTest, DrawsAWorldWithoutAContextAndReadsBackOpaqueBlack) {
  World w;
  w.CreateGameObject("Camera")->AddComponent<Camera>();
  w.CreateGameObject("Box")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box), Vec4(1, 0, 0, 1));
  auto renderer = Renderer::CreateNull();
  renderer->Render(w, 8, 4);
  renderer->Finish();
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  const std::vector<uint8_t> px = renderer->ReadPixels(8, 4);
  ASSERT_EQ(px.size(), 8u * 4u * 4u);
  // Pixels are four bytes with alpha last, so bytes 3, 7, 11 and so on must be 255 and the others
  // 0.
  for (size_t i = 0; i < px.size(); ++i) EXPECT_EQ(px[i], i % 4 == 3 ? 255 : 0) << "byte " << i;
  EXPECT_TRUE(renderer->ReadPixels(0, 4).empty());
}

// Every program the GL renderer links, by its files.
TEST(ShaderSourceTest, EveryShaderIsBuiltInWithItsVersionFirstAndItsIncludesExpanded) {
  for (const char* name : {"lit.vert", "lit.frag", "flat.vert", "flat.frag", "depth.vert", "depth.frag", "sprite.vert",
                           "sprite.frag", "plain.frag"}) {
    const std::string text(gl::ShaderSource(name));
    EXPECT_EQ(text.rfind("#version 300 es\n", 0), 0u) << name;
    EXPECT_EQ(text.find("#include"), std::string::npos) << name;
    // The search starts at 1 to step over the directive that must stand at position 0.
    EXPECT_EQ(text.find("#version", 1), std::string::npos) << name << ": an include brought a second #version";
  }
  // The shared inputs arrive where they are included, once.
  const std::string flat(gl::ShaderSource("flat.vert"));
  EXPECT_NE(flat.find("vec3 WorldNormal(mat4 m)"), std::string::npos);
  // Equal first and last positions mean that the declaration is not repeated, which GLSL could
  // reject as a redefinition.
  EXPECT_EQ(flat.find("uniform vec3 uLightDir"), flat.rfind("uniform vec3 uLightDir"));
  EXPECT_NE(std::string(gl::ShaderSource("lit.frag")).find("float ShadowAt(vec3 p)"), std::string::npos);
  EXPECT_THROW(gl::ShaderSource("missing.frag"), std::runtime_error);
}

}  // namespace
