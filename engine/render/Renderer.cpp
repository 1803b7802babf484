/*
 * Draws a World with OpenGL ES 3. Render takes the visible cameras in depth order, and for each
 * RenderCamera sorts the listed mesh renderers into batches, fills one instance buffer, draws the
 * shadow map, then opaque meshes, sky, transparent meshes and billboards; the UI comes last, once
 * per frame. The passes depend on this order and on the GL state the earlier ones leave. Meshes
 * and textures are uploaded on first use and cached, and work lists are members reused from frame
 * to frame. The GL context must be current for construction, drawing and destruction.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace engine::render {

namespace {

// ---- Shaders -------------------------------------------------------------------------------

// The instanced meshes' inputs, shared by the vertex shaders of both lit programs.
constexpr const char* kMeshInputs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
// The cofactor matrix is the inverse transpose up to the determinant: the same directions for
// a fraction of the cost; the determinant's sign keeps mirrored parts facing out.
vec3 WorldNormal(mat4 m) {
  mat3 a = mat3(m);
  mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
  return cof * aNormal * sign(dot(a[0], cof[0]));
}
)";

// Appended to kMeshInputs, which brings the version line and the attributes. The point looked up
// in the shadow map is moved out along the normal by uNormalOffset, so that a surface does not
// fall into its own shadow.
constexpr const char* kLitVs = R"(
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec3 vWorld;
flat out vec2 vParams;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vNormal = WorldNormal(m);
  vColor = aColor * iColor;
  vParams = iParams.xy;
  vWorld = w.xyz;
  vShadow = uLightViewProj * vec4(w.xyz + normalize(vNormal) * uNormalOffset, 1.0);
  gl_Position = uViewProj * w;
}
)";

// Lights each pixel, for meshes whose normals vary over a triangle. The version must stay on the
// first line, because WithShadows inserts its define right after it. Fog grows in a straight line
// with the distance to the eye: from 20 to 60, a pixel at 30 is 25% fog.
constexpr const char* kLitFs = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
in vec3 vWorld;
flat in vec2 vParams;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowStrength;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
out vec4 outColor;
#ifdef SHADOWS
float Shadow() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  // One filtered comparison (the four nearest texels): on software GL the shadow's cost is the
  // number of shadow-sampler reads per pixel, and one keeps a soft edge at the map's resolution.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
}
#endif
void main() {
  vec3 c = vColor.rgb;
  if (vParams.x < 0.5) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
#ifdef SHADOWS
    // Software GL runs both sides of a branch, so a frame without shadows uses the program
    // built without them.
    if (ndl > 0.0 && vParams.y > 0.5) lit = mix(1.0 - uShadowStrength, 1.0, Shadow());
#endif
    // Hemisphere light: faces turned up catch the sky, faces turned down the ground.
    vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    c *= ambient + uLightColor * (ndl * lit);
  }
  if (uFog.y > uFog.x) {
    float f = clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  outColor = vec4(c, vColor.a);
}
)";

// The same light for meshes whose triangles are flat (the three corners of every triangle share
// a normal, as in every mesh the engine builds): the light is then constant over a triangle, so
// the vertices work it out and the pixels only add the shadow and the fog.
constexpr const char* kFlatVs = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowStrength;
uniform vec3 uEye;
out vec4 vBase;    // rgb: the colour in shade (all of it when unlit), a: alpha
out vec4 vSun;     // rgb: what the sun adds, w: how much of it a shadow takes away
out vec3 vShadow;  // the shadow map's texture coordinates and depth
out vec3 vView;    // from the eye
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vec3 n = normalize(WorldNormal(m));
  vec4 color = aColor * iColor;
  if (iParams.x < 0.5) {
    float ndl = max(dot(n, -uLightDir), 0.0);
    vBase = vec4(color.rgb * mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y), color.a);
    vSun = vec4(color.rgb * uLightColor * ndl, iParams.y > 0.5 ? uShadowStrength : 0.0);
  } else {
    vBase = color;
    vSun = vec4(0.0);
  }
  vShadow = (uLightViewProj * vec4(w.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
  vView = w.xyz - uEye;
  gl_Position = uViewProj * w;
}
)";

// Gives the same sums as kLitFs with most of the work done per vertex. With a strength of 0.6 in
// full shadow (s = 0) the sun's part is multiplied by 1 - 0.6 * 1 = 0.4, just as mix(1 - strength,
// 1, s) does there.
constexpr const char* kFlatFs = R"(#version 300 es
precision highp float;
in vec4 vBase;
in vec4 vSun;
in vec3 vShadow;
in vec3 vView;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
uniform vec2 uFogLine;  // fog = clamp(distance * x + y, 0, 1); (0, 0) without fog
out vec4 outColor;
void main() {
#ifdef SHADOWS
  vec3 p = vShadow;
  float s = 1.0;
  if (!(p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0))
    s = texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
  vec3 c = vBase.rgb + vSun.rgb * (1.0 - vSun.w * (1.0 - s));
#else
  vec3 c = vBase.rgb + vSun.rgb;
#endif
  c = mix(c, uFogColor, clamp(length(vView) * uFogLine.x + uFogLine.y, 0.0, 1.0));
  outColor = vec4(c, vBase.a);
}
)";

// Uses the same attribute locations as the lit shaders, so BindMesh and BindInstances serve the
// shadow pass unchanged.
constexpr const char* kDepthVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

// Nothing to write: the shadow map's framebuffer holds depth alone, which is stored without the
// shader's help.
constexpr const char* kDepthFs = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Serves three uses that differ in the matrix: billboards in world space, the UI in pixels and the
// sky, whose corners are already in clip space.
constexpr const char* kSpriteVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The texture is read before the test on the uv, because the choice of mipmap level is undefined
// for reads inside a branch that differs between neighbouring pixels. Alpha below 0.004, about one
// step of 255, is dropped.
constexpr const char* kSpriteFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
  // uv below -1 marks a plain quad: it shares a draw with the textured ones around it.
  vec4 t = texture(uTex, vUv);
  if (vUv.x < -1.0) t = vec4(1.0);
  vec4 c = t * vColor;
  if (c.a < 0.004) discard;
  outColor = c;
}
)";

// The sky: its vertices' colours, nothing else.
constexpr const char* kPlainFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Throws with the driver's message when the source does not compile, so a handle that is returned
// is always usable.
GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}

GLuint Link(const char* vs, const char* fs) {
  GLuint p = glCreateProgram();
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  return p;
}

// ---- Data layouts --------------------------------------------------------------------------

struct MeshVertex {
  // The vertex as it lies in the buffer: BindMesh feeds these three to attribute locations 0, 1
  // and 2 by their offsets.
  Vec3 position;
  Vec3 normal;
  Vec4 color;
};

// Read as six Vec4 in a row: the four matrix columns, the colour and the parameters, for attribute
// locations 3 to 8. BindInstances and the plain path of DrawBatches both step through it this way,
// so a change of order or size must be made there and in the shaders too.
struct Instance {
  Mat4 model;
  Vec4 color;
  Vec4 params;  // x: unlit, y: receives shadows
};

struct GpuMesh {
  // Weak, so that the cache does not keep a mesh alive; it also tells whether an address still
  // belongs to the mesh that was uploaded.
  std::weak_ptr<const Mesh> source;
  GLuint vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool flat = false;  // every triangle's corners share a normal: lit by the flat shaders
  // The batches this mesh is in for the camera being drawn (valid while `pass` is current).
  long long pass = -1;
  // Positions in opaqueBatches_ and casterBatches_, or -1 while the mesh has no batch there in
  // this pass.
  int opaqueBatch = -1, casterBatch = -1;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  bool uploaded = false;
};

// One draw of a run of instances sharing a mesh.
struct Batch {
  // Points into meshes_, an unordered_map, whose elements stay in place when others are added.
  // Unused meshes are collected only after the last camera is drawn.
  const GpuMesh* mesh = nullptr;
  // The run's place in instances_, counted in instances.
  size_t first = 0;
  size_t count = 0;
  float size = 0.0f;  // the largest extent of its renderers' world bounds
};

// A renderer's instance on its way into a batch.
struct Queued {
  int batch;
  Instance instance;
  float near = 0.0f;  // view depth of its bounds' nearest reach (opaque ones)
  size_t order = 0;   // keeps equal depths in the order the renderers came
};

struct Transparent {
  float depth;
  size_t order;  // keeps equal depths in the order the renderers came
  const GpuMesh* mesh;
  Instance instance;
};

constexpr Vec2 kPlainUv(-2.0f, -2.0f);  // see the sprite shader

// Frustum planes (inward normals) from a view-projection matrix.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& vp) {
    // glm stores columns, so after the transpose m[i] is row i of the matrix. A point is in view
    // when -w <= x <= w, and likewise for y and z, so each plane is the last row plus or minus one
    // of the others.
    const Mat4 m = glm::transpose(vp);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // With normals of length 1, the plane equation gives distances in world units, which Outside
    // compares with a box's size.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  // Errs on the side of drawing: a box outside near a corner of the frustum may cross no single
  // plane and still pass, but a box that touches the view is not refused.
  bool Sees(const Bounds& b) const {
    for (const Vec4& p : planes)
      if (Outside(p, b)) return false;
    return true;
  }
  // Whether a box moved any distance along `dir` could enter the frustum: the shadow of a caster
  // travels along the light, so only the planes the light points away from rule it out.
  bool SeesSwept(const Bounds& b, Vec3 dir) const {
    // A plane rules the box out only if moving along `dir` brings it no nearer to the inner side.
    // The planes are judged one by one, so this too may accept a box whose shadow misses the view.
    for (const Vec4& p : planes)
      if (Outside(p, b) && glm::dot(Vec3(p), dir) <= 0.0f) return false;
    return true;
  }

 private:
  static bool Outside(const Vec4& p, const Bounds& b) {
    // How far the box reaches along the plane's normal. With extents (1, 2, 1) and the normal (0,
    // 1, 0) it is 2, so a centre 3 behind the plane is outside and one 1.5 behind is not.
    const float r = glm::dot(b.extents, glm::abs(Vec3(p)));
    return glm::dot(Vec3(p), b.center) + p.w < -r;
  }
};

// A fragment shader built with its shadow lookup.
std::string WithShadows(const char* fs) {
  std::string s = fs;
  // GLSL wants the version directive before anything else, so the define goes in after the first
  // line.
  s.insert(s.find('\n') + 1, "#define SHADOWS\n");
  return s;
}

bool Visible(const Behaviour* b) { return b->IsAlive() && b->isActiveAndEnabled(); }

class GlRenderer : public Renderer {
 public:
  GlRenderer() {
    // Both vertex shaders start with the same inputs, so instances are bound alike whichever lit
    // program draws them.
    const std::string litVs = std::string(kMeshInputs) + kLitVs, flatVs = std::string(kMeshInputs) + kFlatVs;
    lit_ = Link(litVs.c_str(), kLitFs);
    litShadowed_ = Link(litVs.c_str(), WithShadows(kLitFs).c_str());
    flat_ = Link(flatVs.c_str(), kFlatFs);
    flatShadowed_ = Link(flatVs.c_str(), WithShadows(kFlatFs).c_str());
    depth_ = Link(kDepthVs, kDepthFs);
    sprite_ = Link(kSpriteVs, kSpriteFs);
    plain_ = Link(kSpriteVs, kPlainFs);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Recognizes Mesa's llvmpipe by name; glGetString may return null, which counts as not being
    // it.
    waitForShadowMap_ = name && std::string_view(name).find("llvmpipe") != std::string_view::npos;
    glGenVertexArrays(1, &meshVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteIbo_);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
    std::vector<uint8_t> dot(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Distance from the middle of the picture in radii, measured at pixel centres. The alpha
        // stays 1 up to two thirds of the radius and then falls to 0 at the rim: at 0.9 it is 0.3.
        const float d = glm::length(Vec2(x + 0.5f - 16.0f, y + 0.5f - 16.0f)) / 16.0f;
        const float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
        uint8_t* p = &dot[(y * 32 + x) * 4];
        // The colour is white even where the alpha is 0, so that filtering does not draw a dark
        // rim around the dot.
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255.0f);
      }
    dot_ = MakeTexture(32, 32, dot.data(), true);
  }

  ~GlRenderer() override {
    glDeleteProgram(lit_);
    glDeleteProgram(litShadowed_);
    glDeleteProgram(flat_);
    glDeleteProgram(flatShadowed_);
    glDeleteProgram(depth_);
    glDeleteProgram(sprite_);
    glDeleteProgram(plain_);
    glDeleteVertexArrays(1, &meshVao_);
    glDeleteVertexArrays(1, &spriteVao_);
    GLuint buffers[] = {instanceVbo_, spriteVbo_, spriteIbo_};
    glDeleteBuffers(3, buffers);
    for (auto& [k, m] : meshes_) FreeMesh(m);
    // GL ignores the name 0, so this also holds when no shadow map was ever made.
    GLuint tex[] = {white_, dot_, shadowTex_};
    glDeleteTextures(3, tex);
    for (auto& [k, t] : atlas_) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : sprites_) glDeleteTextures(1, &t.id);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  }

  void Render(World& world, int width, int height) override {
    stats_ = {};
    if (width <= 0 || height <= 0) return;
    // The caller's framebuffer is remembered, because the shadow pass binds its own and must
    // return to this one.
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

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Without a camera nothing else would clear the target, and the UI drawn below would pile up
    // on the last frame.
    if (cameras.empty()) {
      glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // `reg` is not null here: cameras were only gathered if it existed, and without one the loop
    // has nothing to do. Cameras with a higher depth draw over the earlier ones.
    for (Camera* camera : cameras) RenderCamera(*reg, *camera, width, height, static_cast<GLuint>(target));
    RenderUi(world, width, height);
    CollectUnusedMeshes();
  }

  std::vector<uint8_t> ReadPixels(int width, int height) override {
    // Reads from the framebuffer bound at the time of the call and waits until its drawing is
    // done.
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

  void Finish() override { glFinish(); }
  RenderStats stats() const override { return stats_; }
  void SetInstancing(bool on) override { instancing_ = on; }

 private:
  // ---- Resources ---------------------------------------------------------------------------

  // Uniform locations, looked up once per program and name.
  GLint Uniform(GLuint program, const char* name) {
    // The key keeps a view of the name, not a copy, so the name must outlive the map. A uniform
    // the program does not have is cached as -1, which GL's uniform calls ignore; this lets
    // SetLitUniforms send one set of values to programs with different uniforms.
    auto key = std::make_pair(program, std::string_view(name));
    auto it = uniforms_.find(key);
    if (it == uniforms_.end()) it = uniforms_.emplace(key, glGetUniformLocation(program, name)).first;
    return it->second;
  }

  static GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The row length is global GL state, so it goes back to 0 after the upload; otherwise later
    // uploads of another width would be read askew.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter on a texture without mipmaps would leave it incomplete and sampling it would
    // give black, so the filter follows the flag.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
  }

  // Re-uploads a picture whose version changed since the last upload.
  static GLuint Refresh(GpuTexture& tex, int w, int h, const std::vector<uint8_t>& rgba, uint64_t version,
                        bool mipmaps) {
    // Returns 0 for a picture without size or with too few bytes, which would make the upload read
    // past its end. Callers take 0 as nothing to draw.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return 0;
    if (!tex.uploaded || tex.version != version) {
      // The texture is made anew and not updated in place, so the picture may change size between
      // versions.
      if (tex.id) glDeleteTextures(1, &tex.id);
      tex.id = MakeTexture(w, h, rgba.data(), mipmaps);
      tex.version = version;
      tex.uploaded = true;
    }
    return tex.id;
  }

  GLuint AtlasTexture(int page) {
    auto& fonts = ui::Fonts::Instance();
    if (page < 0 || page >= fonts.pageCount()) return 0;
    const ui::AtlasPage& p = fonts.page(page);
    // No mipmaps: glyphs are drawn near their raster size, and the smaller levels wash thin
    // strokes out.
    return Refresh(atlas_[page], p.width, p.height, p.rgba, p.version, false);
  }

  GLuint SpriteTexture(int id) {
    const ui::SpriteImage* s = ui::FindSprite(id);
    if (!s) return 0;
    return Refresh(sprites_[id], s->width, s->height, s->rgba, s->version, false);
  }

  static void FreeMesh(GpuMesh& m) {
    GLuint b[] = {m.vbo, m.ibo};
    glDeleteBuffers(2, b);
  }

  // Finds or makes the GPU copy of a mesh. Entries are keyed by address, and their contents are
  // never compared with the mesh again, so a shared mesh must not change after it was first drawn.
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
      if (it->second.source.lock() == mesh) return it->second;
      FreeMesh(it->second);  // the address was reused by a new mesh
      meshes_.erase(it);
    }
    GpuMesh g;
    g.source = mesh;
    std::vector<MeshVertex> verts(mesh->positions.size());
    // Missing normals become kUp and missing colours white, so the vertex layout is the same for
    // every mesh.
    for (size_t i = 0; i < verts.size(); ++i)
      verts[i] = {mesh->positions[i], i < mesh->normals.size() ? mesh->normals[i] : kUp,
                  i < mesh->colors.size() ? mesh->colors[i] : Vec4(1.0f)};
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // The index buffer binding belongs to the bound vertex array, so it is unbound first;
    // otherwise this upload would replace the index buffer of whichever array was in use.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.flat = IsFlat(verts, mesh->indices);
    return meshes_.emplace(mesh.get(), g).first->second;
  }

  // Chooses the cheaper flat program only if the three corners of each triangle have exactly equal
  // normals. A shared, smoothed normal or an index out of range gives false, and the per-pixel
  // program then lights the mesh.
  static bool IsFlat(const std::vector<MeshVertex>& verts, const std::vector<uint32_t>& indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      if (indices[i] >= verts.size() || indices[i + 1] >= verts.size() || indices[i + 2] >= verts.size()) return false;
      const Vec3 n = verts[indices[i]].normal;
      if (verts[indices[i + 1]].normal != n || verts[indices[i + 2]].normal != n) return false;
    }
    return true;
  }

  void CollectUnusedMeshes() {
    // Runs on every 120th frame, about every two seconds at 60 frames per second, so the buffers
    // of a dropped mesh live on for a short while.
    if (++frame_ % 120 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (it->second.source.expired()) {
        FreeMesh(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  }

  static int ShadowMapSize(const Light& light) { return std::clamp(light.shadowResolution, 256, 4096); }

  void EnsureShadowMap(int size) {
    // The map is kept between frames and cameras and rebuilt only when the size changes. It may
    // return without binding anything, so the caller binds the framebuffer itself.
    if (shadowFbo_ && shadowSize_ == size) return;
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes texture reads return the result of a depth comparison, as sampler2DShadow needs.
    // Together with linear filtering, a read between four texels of which three are lit gives
    // values between 0 and 1 and so a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so drawing to and reading from colour are switched off for
    // this framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
  }

  // ---- Drawing meshes ----------------------------------------------------------------------

  void BindMesh(const GpuMesh& g) {
    // One vertex array serves all meshes, so the pointers are set again for each batch. It must be
    // bound first, since the pointers and the index buffer binding are stored in it.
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
  void BindInstances(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // OpenGL ES 3.0 has no draw call with a first instance, so the start goes into the pointers
    // instead: an Instance is 96 bytes, and instance 10 begins at byte 960.
    const size_t base = firstInstance * sizeof(Instance);
    for (int i = 0; i < 6; ++i) {
      glEnableVertexAttribArray(3 + i);
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + static_cast<size_t>(i) * sizeof(Vec4)));
      // A divisor of 1 advances the attribute once per instance and not once per vertex.
      glVertexAttribDivisor(3 + i, 1);
    }
  }

  // Lit batches (not the shadow pass) each take the program for their mesh: `shadows` says
  // whether the frame has a shadow map.
  void DrawBatches(const std::vector<Batch>& batches, bool shadowPass, bool shadows = false) {
    // The program changes only when flat and other meshes alternate. In the shadow pass none is
    // chosen here: the caller has already bound the depth program.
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
        // The pointer starts at the matrix and runs on into the colour and parameters, 24 floats
        // in all, so steps 4 and 5 depend on the field order of Instance.
        const float* v = glm::value_ptr(instances_[b.first + k].model);
        for (int i = 0; i < 6; ++i) glVertexAttrib4fv(3 + i, v + 4 * i);
        glDrawElements(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        Count(shadowPass, 1, b.mesh->indexCount / 3);
      }
    }
  }

  GLuint LitProgram(bool flat, bool shadows) const {
    if (flat) return shadows ? flatShadowed_ : flat_;
    return shadows ? litShadowed_ : lit_;
  }

  // Shadow draws count in the totals as well as in their own number.
  void Count(bool shadowPass, int calls, int triangles) {
    stats_.drawCalls += calls;
    stats_.triangles += triangles;
    if (shadowPass) stats_.shadowDrawCalls += calls;
  }

  // Light view-projection covering `radius` around the point the camera looks at, snapped to
  // whole shadow texels so that shadows do not shimmer while the camera moves.
  static Mat4 LightViewProjection(const Light& light, const Camera& camera, int resolution, float& texelWorld) {
    const Vec3 dir = light.direction();
    const Vec3 eye = camera.transform().position();
    const Vec3 fwd = camera.transform().forward();
    const float radius = std::max(light.shadowDistance, 1.0f);
    // The map is centred ahead of the camera, as what lies behind it is not seen. If the camera
    // looks down, the centre is where its line of sight meets y = 0: from a height of 10 with a
    // forward y of -0.5 that is 20 away. The limit of 0.8 of the radius keeps the camera's own
    // surroundings on the map.
    float reach = radius * 0.6f;
    if (fwd.y < -0.05f) reach = std::clamp(-eye.y / fwd.y, 0.0f, radius * 0.8f);
    const Vec3 focus = eye + fwd * reach;
    // Looking along the up vector would leave the view without a defined side, so a light that
    // shines nearly straight down uses another one.
    const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
    // Looks from the origin, so this matrix only rotates. The grid of texels then stays fixed in
    // the world as the camera moves, which the snapping below relies on.
    const Mat4 view = glm::lookAtLH(Vec3(0.0f), dir, up);
    Vec3 f = Vec3(view * Vec4(focus, 1.0f));
    // The world size of one texel: a radius of 40 on a map of 2048 gives 80 / 2048, about 0.039.
    texelWorld = 2.0f * radius / static_cast<float>(std::max(resolution, 16));
    // Moves the centre in whole texels only: with texels of 0.039, a focus at x = 1 becomes 25
    // texels, about 0.977, and stays there until it passes the next one.
    f.x = std::floor(f.x / texelWorld) * texelWorld;
    f.y = std::floor(f.y / texelWorld) * texelWorld;
    // The box is much deeper than it is wide, so that tall or distant casters towards the light
    // still land in the map.
    const float depth = radius * 4.0f;
    return glm::orthoLH_NO(f.x - radius, f.x + radius, f.y - radius, f.y + radius, f.z - depth, f.z + depth) * view;
  }

  // Appends the queued instances to the instance buffer batch after batch (the batches hold their
  // counts so far): a counting sort that keeps the order in which renderers came within a batch
  // and allocates nothing once warmed up.
  void FillBatches(std::vector<Batch>& batches, const std::vector<Queued>& queued) {
    // With 10 instances stored and batches of 2 and 3, the batches start at 10 and 12 and the
    // buffer grows to 15.
    size_t next = instances_.size();
    for (Batch& b : batches) {
      b.first = next;
      next += b.count;
      // The count restarts at 0 as the write position of the loop below and ends at its old value,
      // provided the queue holds just the instances that were counted.
      b.count = 0;
    }
    instances_.resize(next);
    for (const Queued& q : queued) {
      Batch& b = batches[static_cast<size_t>(q.batch)];
      instances_[b.first + b.count++] = q.instance;
    }
  }

  // Opens a batch when `slot` is still -1 and counts one instance into it. Each call must
  // therefore be matched by one entry in the queue, or FillBatches would leave gaps or overrun the
  // next batch.
  static int BatchOf(std::vector<Batch>& batches, int& slot, const GpuMesh* mesh, const Bounds& b) {
    if (slot < 0) {
      slot = static_cast<int>(batches.size());
      batches.push_back({mesh, 0, 0, 0.0f});
    }
    Batch& batch = batches[static_cast<size_t>(slot)];
    ++batch.count;
    batch.size = std::max(batch.size, std::max({b.extents.x, b.extents.y, b.extents.z}));
    return slot;
  }

  void RenderCamera(RenderRegistry& reg, Camera& camera, int width, int height, GLuint target) {
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    const Mat4 view = camera.viewMatrix();
    const Mat4 viewProj = camera.projectionMatrix(screen.x / screen.y) * view;
    const Frustum frustum(viewProj);
    const Vec3 eye = camera.transform().position();
    Light* light = nullptr;
    // One light is used: the first visible one in the order they were enabled.
    for (Light* l : reg.lights)
      if (Visible(l)) {
        light = l;
        break;
      }

    Mat4 lightViewProj(1.0f);
    float texelWorld = 0.0f;
    const bool shadows = light && light->shadows && light->shadowStrength > 0.0f;
    const int shadowSize = shadows ? ShadowMapSize(*light) : 0;
    if (shadows) lightViewProj = LightViewProjection(*light, camera, shadowSize, texelWorld);
    // Without shadows this is built from the identity matrix and has no meaning; the test below
    // asks `shadows` first.
    const Frustum lightFrustum(lightViewProj);
    const Vec3 lightDir = light ? light->direction() : Vec3(0.0f);

    // Opaque renderers go in one batch per mesh, in the order the meshes first appear so that
    // every run draws alike; casters likewise for the shadow map; transparent ones sorted.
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
      // The batch numbers belong to another pass, perhaps of another camera, so they are reset on
      // first sight. The pass number saves walking the whole cache to do this.
      if (g.pass != pass_) {
        g.pass = pass_;
        g.opaqueBatch = g.casterBatch = -1;
      }
      const Bounds b = r->worldBounds();
      const Vec4 color = r->color();
      const bool seen = frustum.Sees(b);
      // Judged by the drawn colour and not the material's, so a translucent tint moves an opaque
      // mesh to the transparent ones and ends its shadow.
      const bool opaque = color.a >= 0.999f;
      // A caster matters where the shadow map reaches and its shadow can fall into the view.
      const bool casts =
          shadows && opaque && r->castShadows && lightFrustum.Sees(b) && (seen || frustum.SeesSwept(b, lightDir));
      // A mesh out of view is still kept if its shadow may show, so that shadows do not vanish
      // when their caster leaves the screen.
      if (!seen && !casts) continue;
      const Instance inst{
          r->transform().localToWorldMatrix(), color,
          Vec4(r->material.shading == Shading::Unlit ? 1.0f : 0.0f, r->receiveShadows ? 1.0f : 0.0f, 0, 0)};
      // A mesh that is seen and casts is queued twice, as the two passes draw different sets from
      // the same buffer.
      if (casts) {
        casterQueue_.push_back({BatchOf(casterBatches_, g.casterBatch, &g, b), inst});
        ++stats_.shadowCasters;
      }
      if (!seen) continue;
      ++stats_.meshesDrawn;
      if (opaque)
        opaqueQueue_.push_back({BatchOf(opaqueBatches_, g.opaqueBatch, &g, b), inst,
                                (view * Vec4(b.center, 1.0f)).z - glm::length(b.extents), opaqueQueue_.size()});
      else if (color.a > 0.0f)
        transparent_.push_back({(view * Vec4(b.center, 1.0f)).z, transparent_.size(), &g, inst});
    }
    // Farthest first, because blending needs what lies behind to be in place already. The depth is
    // that of the box's centre.
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
      return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    // One instance buffer for the frame: opaque batches, then casters, then transparent.
    instances_.clear();
    // Each batch near to far, so that the depth test turns away what is hidden before it is shaded.
    std::sort(opaqueQueue_.begin(), opaqueQueue_.end(),
              [](const Queued& a, const Queued& b) { return a.near != b.near ? a.near < b.near : a.order < b.order; });
    // The queues refer to batches by number, so both must be filled before the batches are
    // reordered by size. After that each batch still finds its instances through `first`.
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
      // Only neighbours are joined, so the order from back to front holds: meshes A, A, B, A make
      // three draws.
      ++transparentBatches_.back().count;
      instances_.push_back(t.instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Fresh storage for each camera, so the driver need not wait for draws that still use the
    // previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);

    // Shadow pass.
    if (shadows) {
      EnsureShadowMap(shadowSize);
      glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
      glViewport(0, 0, shadowSize, shadowSize);
      // Clearing depth obeys the depth mask, so writing must be on before the clear.
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDisable(GL_BLEND);
      // Both sides are drawn, so that a flat mesh casts a shadow whichever side faces the light.
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pushes the stored depths a little away from the light. With the offset along the normal
      // and the small bias in the shaders, this keeps lit surfaces from shadowing themselves in
      // stripes.
      glPolygonOffset(1.5f, 3.0f);
      glUseProgram(depth_);
      glUniformMatrix4fv(Uniform(depth_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
      DrawBatches(casterBatches_, true);
      // Mesa's software rasterizer, asked to sample the map while its drawing is still queued,
      // draws the rest of the frame far more slowly: a day-9 battle on two threads took 1.5 times
      // as long with shadows as without, and under 1.3 times once it waits here for the map. A
      // GPU would only stall on the wait, so only the software renderer waits.
      if (waitForShadowMap_) glFinish();
      glDisable(GL_POLYGON_OFFSET_FILL);
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      glViewport(0, 0, width, height);
    }

    // Clear (the sky follows the opaque meshes).
    const Vec3 sky = Vec3(camera.backgroundColor);
    // Distant ground fades into the bottom of the sky gradient, so the horizon has no seam.
    const Vec3 horizon = HorizonColor(sky);
    // With Nothing, the colour and depth of the camera before stay, and this one draws into the
    // same scene.
    if (camera.clearFlags != ClearFlags::Nothing) {
      glDepthMask(GL_TRUE);
      glClearColor(sky.r, sky.g, sky.b, 1.0f);
      // The colour needs no clear: the sky and the opaque meshes between them cover every sample.
      glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Opaque meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed, so triangles facing the camera arrive clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Both lit programs get their values up front, since a program keeps its uniforms and
    // DrawBatches merely switches between them. The transparent meshes use the same values later.
    for (const bool flat : {false, true})
      SetLitUniforms(LitProgram(flat, shadows), camera, light, viewProj, lightViewProj, shadows, texelWorld, eye,
                     horizon);
    DrawBatches(opaqueBatches_, false, shadows);

    // The sky behind them, only where they left the cleared depth: the sky costs only the pixels
    // that show it.
    if (camera.clearFlags == ClearFlags::Color) {
      DrawSky(sky);
      // DrawSky turns culling off, and the transparent meshes still need it.
      glEnable(GL_CULL_FACE);
    }

    // Transparent meshes, back to front, without writing depth.
    glEnable(GL_BLEND);
    // The alpha is blended with its own factors, so over an opaque background it stays 1: 0.5 + 1
    // * (1 - 0.5).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(transparentBatches_, false, shadows);

    // Lines, trails, particles and text.
    glDisable(GL_CULL_FACE);
    DrawBillboards(reg, camera, viewProj, frustum);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  void SetLitUniforms(GLuint program, const Camera& camera, const Light* light, const Mat4& viewProj,
                      const Mat4& lightViewProj, bool shadows, float texelWorld, Vec3 eye, Vec3 fog) {
    glUseProgram(program);
    auto loc = [this, program](const char* n) { return Uniform(program, n); };
    glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(loc("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // One and a half texels, so the offset grows with coarser maps, where a texel covers more of a
    // sloping surface.
    glUniform1f(loc("uNormalOffset"), texelWorld * 1.5f);
    const Vec3 dir = light ? light->direction() : glm::normalize(Vec3(0.3f, -1.0f, 0.4f));
    // Without a light the sun adds nothing and the ambient does the work: faces turned up get the
    // full colour, undersides 0.7 of it and upright walls 0.85.
    const Vec3 lc = light ? light->color * light->intensity : Vec3(0.0f);
    const Vec3 ambient = light ? light->ambientColor : Vec3(1.0f);
    const Vec3 ground = light ? light->groundAmbient() : Vec3(0.7f);
    glUniform3fv(loc("uLightDir"), 1, glm::value_ptr(dir));
    glUniform3fv(loc("uLightColor"), 1, glm::value_ptr(lc));
    glUniform3fv(loc("uAmbient"), 1, glm::value_ptr(ambient));
    glUniform3fv(loc("uGroundAmbient"), 1, glm::value_ptr(ground));
    // `shadows` is only true with a light, so the pointer is valid here.
    glUniform1f(loc("uShadowStrength"), shadows ? light->shadowStrength : 0.0f);
    glUniform3fv(loc("uFogColor"), 1, glm::value_ptr(fog));
    glUniform2f(loc("uFog"), camera.fogStart, camera.fogEnd);
    const bool fogged = camera.fogEnd > camera.fogStart;
    const float fogScale = fogged ? 1.0f / (camera.fogEnd - camera.fogStart) : 0.0f;
    // The fog as a line for the flat shader: from 20 to 60 this sends 0.025 and -0.5, so a
    // distance of 30 gives 0.25. Without fog both are 0.
    glUniform2f(loc("uFogLine"), fogScale, -camera.fogStart * fogScale);
    glUniform3fv(loc("uEye"), 1, glm::value_ptr(eye));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glUniform1i(loc("uShadowMap"), 0);
  }

  // ---- Billboards and UI -------------------------------------------------------------------

  void DrawSprites(const BillboardBuffer& buf, GLuint texture, const Mat4& viewProj) {
    // An empty buffer is common here, since the page buffers are kept from frame to frame; a
    // texture of 0 means the picture does not exist.
    if (buf.indices.empty() || !texture) return;
    DrawSprites(buf, texture, viewProj, sprite_);
  }

  void DrawSprites(const BillboardBuffer& buf, GLuint texture, const Mat4& viewProj, GLuint program) {
    glUseProgram(program);
    glUniformMatrix4fv(Uniform(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    // The plain program has no texture uniform.
    if (program == sprite_) glUniform1i(Uniform(sprite_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buf.vertices.size() * sizeof(BillboardVertex)),
                 buf.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(buf.indices.size() * sizeof(uint32_t)),
                 buf.indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(buf.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(buf.indices.size() / 3);
  }

  static Vec3 HorizonColor(Vec3 background) { return glm::mix(background, Vec3(1.0f), 0.15f); }

  void DrawSky(Vec3 background) {
    // A soft vertical gradient: deeper blue overhead, a paler background colour at the bottom.
    const Vec4 top(glm::mix(background, Vec3(0.30f, 0.55f, 0.88f), 0.45f), 1.0f);
    const Vec4 bottom(HorizonColor(background), 1.0f);
    BillboardBuffer& buf = sky_;
    buf.Clear();
    // On the far plane, where the depth test lets it through only what nothing covers.
    buf.AddQuad({{-1, -1, 1}, {0, 0}, bottom}, {{1, -1, 1}, {0, 0}, bottom}, {{1, 1, 1}, {0, 0}, top},
                {{-1, 1, 1}, {0, 0}, top});
    // Passes only where the depth is still the cleared 1.0, and for that the comparison must
    // include equality, as the sky itself lies at 1.0.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The corners are already in clip space, so the matrix is the identity; the white texture is
    // bound but not read by the plain program.
    DrawSprites(buf, white_, Mat4(1.0f), plain_);
    glDepthMask(GL_TRUE);
  }

  void DrawBillboards(RenderRegistry& reg, const Camera& camera, const Mat4& viewProj, const Frustum& frustum) {
    const Transform& ct = camera.transform();
    const Vec3 eye = ct.position(), right = ct.right(), up = ct.up();
    // Plain ribbons and particle dots share one draw; text goes in one draw per atlas page.
    BillboardBuffer& dots = dots_;
    dots.Clear();
    // The buffers stay in the map with their storage; a page without text this frame is left empty
    // and skipped when drawing.
    for (auto& [page, buf] : pages_) buf.Clear();
    std::vector<float>& widths = widths_;
    std::vector<Vec4>& colors = colors_;
    std::vector<Vec3>& pts = points_;
    std::vector<float>& ages = ages_;

    for (LineRenderer* l : reg.lines) {
      if (!Visible(l)) continue;
      l->WorldPositions(pts);
      if (pts.size() < 2) continue;
      widths.resize(pts.size());
      colors.resize(pts.size());
      for (size_t i = 0; i < pts.size(); ++i) {
        // The position along the line by point number, not by length: 5 points give 0, 0.25, 0.5,
        // 0.75 and 1. At least two points are needed, or this would divide by zero.
        const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        widths[i] = glm::mix(l->startWidth, l->endWidth, t);
        colors[i] = glm::mix(l->startColor, l->endColor, t);
      }
      AppendRibbon(dots, pts, widths, colors, eye);
    }

    const double now = reg.trails.empty() ? 0.0 : reg.trails.front()->world().time().time();
    for (TrailRenderer* tr : reg.trails) {
      if (!Visible(tr)) continue;
      pts.clear();
      ages.clear();
      for (const auto& p : tr->points()) {
        pts.push_back(p.position);
        // Subtracted in double and only then narrowed, so that ages stay exact after a long
        // running time.
        ages.push_back(static_cast<float>(now - p.time));
      }
      // The ribbon reaches the object itself, not only the last recorded point.
      if (tr->emitting) {
        pts.push_back(tr->transform().position());
        ages.push_back(0.0f);
      }
      if (pts.size() < 2) continue;
      widths.resize(pts.size());
      colors.resize(pts.size());
      for (size_t i = 0; i < pts.size(); ++i) {
        // Width and colour follow the age of a point: a new one has the start values, one as old
        // as the trail's time the end values.
        const float t = tr->time > 0.0f ? std::clamp(ages[i] / tr->time, 0.0f, 1.0f) : 1.0f;
        widths[i] = glm::mix(tr->startWidth, tr->endWidth, t);
        colors[i] = glm::mix(tr->startColor, tr->endColor, t);
      }
      AppendRibbon(dots, pts, widths, colors, eye);
    }
    // Must come after the ribbons and before the particles: it marks all vertices present so far
    // as plain, while the particles added next need their coordinates in the dot texture.
    for (BillboardVertex& v : dots.vertices) v.uv = kPlainUv;

    for (ParticleSystem* ps : reg.particles) {
      if (!Visible(ps)) continue;
      for (const auto& p : ps->particles()) {
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        AppendSprite(dots, p.position, ps->SizeAt(t), ps->ColorAt(t), right, up);
      }
    }

    for (TextMesh* tm : reg.texts) {
      if (!Visible(tm) || tm->text.empty()) continue;
      const Transform& t = tm->transform();
      // Takes the longer side of the text as half the box on each axis, a generous size that holds
      // it whichever way it is turned.
      if (!frustum.Sees(Bounds{t.position(), Vec3(std::max(tm->size().x, tm->size().y) * t.lossyScale().x)})) continue;
      Mat4 m;
      if (tm->billboard) {
        const float s = t.lossyScale().x;
        // The columns are the camera's own axes, which keeps the text parallel to the screen; the
        // object gives only its position and its x scale.
        m = Mat4(Vec4(right * s, 0.0f), Vec4(up * s, 0.0f), Vec4(ct.forward() * s, 0.0f), Vec4(t.position(), 1.0f));
      } else {
        m = t.localToWorldMatrix();
      }
      auto addGlyphs = [&](Vec2 offset, Vec4 color) {
        for (const TextMesh::Quad& q : tm->quads()) {
          auto corner = [&](float x, float y) { return Vec3(m * Vec4(x + offset.x, y + offset.y, 0.0f, 1.0f)); };
          pages_[q.page].AddQuad(
              {corner(q.min.x, q.min.y), q.uvMin, color}, {corner(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, color},
              {corner(q.max.x, q.max.y), q.uvMax, color}, {corner(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, color});
        }
      };
      // The outline: copies shifted four ways, drawn first so the text lies on top.
      if (tm->outlineColor.a > 0.0f) {
        const float d = tm->characterSize * tm->outlineWidth;
        Vec4 outline = tm->outlineColor;
        // The outline fades together with the text.
        outline.a *= tm->color.a;
        for (Vec2 dir : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) addGlyphs(dir * d, outline);
      }
      addGlyphs(Vec2(0.0f), tm->color);
    }

    glEnable(GL_DEPTH_TEST);
    // Billboards are hidden by the opaque scene but not by each other, so what is drawn later lies
    // on top.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Ribbons and particles come before the text, so text covers them whatever their distance.
    DrawSprites(dots, dot_, viewProj);
    for (auto& [page, buf] : pages_) DrawSprites(buf, AtlasTexture(page), viewProj);
  }

  void RenderUi(World& world, int width, int height) {
    const ui::DrawList* list = ui::CurrentDrawList(world);
    if (!list || list->indices.empty()) return;
    BillboardBuffer& buf = ui_;
    buf.Clear();
    // The UI's vertices are put in the billboards' layout, which lets it use the sprite program.
    // Their order is kept, so the list's own indices still fit.
    for (const ui::DrawVertex& v : list->vertices) buf.vertices.push_back({Vec3(v.position, 0.0f), v.uv, v.color});
    // Plain batches take the plain mark, so that they join the textured batches next to them.
    for (const ui::DrawBatch& b : list->batches)
      if (b.texture == ui::TextureKind::White)
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount && i < list->indices.size(); ++i)
          if (list->indices[i] < buf.vertices.size()) buf.vertices[list->indices[i]].uv = kPlainUv;
    // Maps pixels to the screen with y = 0 at the top, as bottom and top are given in reverse.
    const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    // The UI has no depth: the order of the list alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(sprite_);
    glUniformMatrix4fv(Uniform(sprite_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(ortho));
    glUniform1i(Uniform(sprite_, "uTex"), 0);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buf.vertices.size() * sizeof(BillboardVertex)),
                 buf.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->indices.size() * sizeof(uint32_t)),
                 list->indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    glActiveTexture(GL_TEXTURE0);
    // Runs of batches that follow each other in the index list and agree on a texture (plain
    // ones agree with any) are drawn in one call.
    GLuint runTexture = 0;  // 0 while the run is plain so far
    uint32_t runFirst = 0, runCount = 0;
    // Draws the run gathered so far and starts an empty one. The offset is in bytes: a run from
    // index 12 begins at byte 48.
    auto flush = [&] {
      if (runCount == 0) return;
      glBindTexture(GL_TEXTURE_2D, runTexture ? runTexture : white_);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(runFirst) * sizeof(uint32_t)));
      ++stats_.drawCalls;
      ++stats_.uiDrawCalls;
      stats_.triangles += static_cast<int>(runCount / 3);
      runCount = 0;
      runTexture = 0;
    };
    for (const ui::DrawBatch& b : list->batches) {
      if (b.indexCount == 0) continue;
      GLuint tex = 0;
      if (b.texture == ui::TextureKind::FontAtlas)
        tex = AtlasTexture(b.textureId);
      else if (b.texture == ui::TextureKind::Sprite)
        tex = SpriteTexture(b.textureId);
      // Skipping it leaves a gap in the indices, so the next batch cannot join the run before it.
      if (b.texture != ui::TextureKind::White && !tex) continue;  // a picture that is not there
      // For example, a plain batch at indices 0 to 5, a font batch from 6 to 29 and a sprite from
      // 30 on make two draws: the plain one joins the font's, and the sprite starts anew.
      const bool joins =
          runCount > 0 && b.firstIndex == runFirst + runCount && (!tex || !runTexture || tex == runTexture);
      if (!joins) {
        flush();
        runFirst = b.firstIndex;
      }
      runCount += b.indexCount;
      // A run that was plain so far takes on the first texture that joins it.
      if (tex) runTexture = tex;
    }
    // The last run has no successor to flush it.
    flush();
    // Depth writing is left on, so that code after this can clear and draw with the usual state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  GLuint lit_ = 0, litShadowed_ = 0, flat_ = 0, flatShadowed_ = 0, depth_ = 0, sprite_ = 0, plain_ = 0;
  GLuint meshVao_ = 0, spriteVao_ = 0;
  GLuint instanceVbo_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
  GLuint white_ = 0, dot_ = 0;
  GLuint shadowTex_ = 0, shadowFbo_ = 0;
  int shadowSize_ = 0;
  std::map<std::pair<GLuint, std::string_view>, GLint> uniforms_;  // names are string literals
  // Keyed by address, which a new mesh can reuse after an old one is gone; Upload checks for that.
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
  BillboardBuffer sky_, dots_, ui_;
  std::map<int, BillboardBuffer> pages_;
  std::vector<float> widths_, ages_;
  std::vector<Vec4> colors_;
  std::vector<Vec3> points_;
};

}  // namespace

// The constructor compiles the shaders at once, so an OpenGL ES 3 context must be current, and a
// shader that fails throws from here.
std::unique_ptr<Renderer> Renderer::Create() { return std::make_unique<GlRenderer>(); }

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The surface borrows the pixels and does not copy them, so `rgba` must hold width * height * 4
  // bytes and outlive it; freeing the surface leaves them alone. SDL asks for a pointer that is
  // not const, although the pixels are only read here.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine::render
