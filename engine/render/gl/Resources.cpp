// The GPU's copies of what the World draws: meshes (uploaded on first sight, freed once their
// mesh is gone), the glyph atlas pages and UI pictures (uploaded again when their version moves),
// the particles' dot, and the stream buffers of geometry built on the CPU.
#include <algorithm>

#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace engine::render::gl {

// Keeps GL objects in step with data held on the CPU, in two ways. Textures go by version:
// AtlasTexture and SpriteTexture look up the source picture and hand it, with its cache entry, to
// Refresh, which calls MakeTexture only when the entry is empty or its version differs. Meshes go
// by address: Upload finds or builds the buffers in meshes_ beside a weak reference, which
// CollectUnusedMeshes later tests to free them. A texture id of 0 means there is nothing to draw
// with. The code needs a current GL context and leaves its bindings changed.
GLuint GlRenderer::MakeTexture(int w, int h, const uint8_t* rgba, bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// A soft round dot, the particles' picture.
void GlRenderer::MakeDotTexture() {
  std::vector<uint8_t> dot(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The pixel centre's distance from the middle, 1 at the rim. Alpha is full up to d = 2/3,
      // then falls to 0: d = 0.75 gives 0.25 * 3 = 0.75, stored as 191.
      const float d = glm::length(Vec2(x + 0.5f - 16.0f, y + 0.5f - 16.0f)) / 16.0f;
      const float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
      uint8_t* p = &dot[(y * 32 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255.0f);
    }
  dot_ = MakeTexture(32, 32, dot.data(), true);
}

// Re-uploads a picture whose version changed since the last upload.
GLuint GlRenderer::Refresh(GpuTexture& tex, int w, int h, const std::vector<uint8_t>& rgba, uint64_t version,
                           bool mipmaps) {
  // Refuses a picture with too few bytes before GL reads past its end: 256 by 128 needs 131072.
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return 0;
  // The separate flag makes the first call upload whatever version the picture starts with.
  if (!tex.uploaded || tex.version != version) {
    if (tex.id) glDeleteTextures(1, &tex.id);
    tex.id = MakeTexture(w, h, rgba.data(), mipmaps);
    tex.version = version;
    tex.uploaded = true;
  }
  return tex.id;
}

GLuint GlRenderer::AtlasTexture(int page) {
  auto& fonts = ui::Fonts::Instance();
  if (page < 0 || page >= fonts.pageCount()) return 0;
  const ui::AtlasPage& p = fonts.page(page);
  // No mipmaps: glyphs are drawn near their raster size, and the smaller levels wash thin
  // strokes out.
  return Refresh(atlas_[page], p.width, p.height, p.rgba, p.version, false);
}

// The UI pass falls back to this for a picture its arrays cannot place.
GLuint GlRenderer::SpriteTexture(int id) {
  const ui::SpriteImage* s = ui::FindSprite(id);
  if (!s) return 0;
  return Refresh(sprites_[id], s->width, s->height, s->rgba, s->version, false);
}

// Leaves the entry in meshes_ with dead buffer names, so the callers here erase it next.
void GlRenderer::FreeMesh(GpuMesh& m) {
  GLuint b[] = {m.vbo, m.ibo};
  glDeleteBuffers(2, b);
}

namespace {

// True when the three corners of each triangle carry exactly the same normal. An index beyond the
// vertices gives false; a list without a full triangle gives true.
bool IsFlat(const std::vector<MeshVertex>& verts, const std::vector<uint32_t>& indices) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= verts.size() || indices[i + 1] >= verts.size() || indices[i + 2] >= verts.size()) return false;
    const Vec3 n = verts[indices[i]].normal;
    if (verts[indices[i + 1]].normal != n || verts[indices[i + 2]].normal != n) return false;
  }
  return true;
}

}  // namespace

GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    // A dead source locks to null, which differs from the mesh asked for. A hit returns the
    // buffers as first uploaded, so later changes inside the same Mesh do not reach the GPU.
    if (it->second.source.lock() == mesh) return it->second;
    FreeMesh(it->second);  // the address was reused by a new mesh
    meshes_.erase(it);
  }
  GpuMesh g;
  g.source = mesh;
  std::vector<MeshVertex> verts(mesh->positions.size());
  // Positions set the vertex count. With 10 positions and 4 normals, vertices 4 to 9 get kUp;
  // missing colours become white.
  for (size_t i = 0; i < verts.size(); ++i)
    verts[i] = {mesh->positions[i], i < mesh->normals.size() ? mesh->normals[i] : kUp,
                i < mesh->colors.size() ? mesh->colors[i] : Vec4(1.0f)};
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  // The index buffer binding belongs to the bound vertex array, so unbinding it first keeps the
  // upload below from replacing another geometry's indices.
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

void GlRenderer::CollectUnusedMeshes() {
  // Between scans a dead mesh's buffers linger, but Upload still recognises them as stale.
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

void GlRenderer::BindSpriteGeometry(const std::vector<BillboardVertex>& vertices,
                                    const std::vector<uint32_t>& indices) {
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER, so spriteVbo_ must be bound by
  // now; the last argument is a byte offset into it.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                        reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                        reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                        reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
}

}  // namespace engine::render::gl
