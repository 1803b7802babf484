/*
 * ExplodeMesh cuts the meshes under a model into small ones, each on its own object below a new
 * root, and hides the model. The root carries a MeshExplosion, whose Update moves, spins and fades
 * the pieces each frame and finally destroys the root.
 */
#include "engine/render/MeshExplosion.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

GameObject* ExplodeMesh(GameObject& model, const ExplosionSettings& settings) {
  World& world = model.world();
  std::vector<MeshRenderer*> renderers = model.GetComponentsInChildren<MeshRenderer>();
  // The centre the pieces fly away from.
  Bounds all;
  bool any = false;
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const Bounds b = r->worldBounds();
    if (!any) {
      // The first box is taken as it is; encapsulating it into a default box could pull in a place
      // the model does not touch.
      all = b;
      any = true;
    } else {
      all.Encapsulate(b);
    }
  }
  if (!any) return nullptr;
  const Vec3 centre = all.center;

  GameObject* root = world.CreateGameObject(model.name + " Pieces");
  auto* explosion = root->AddComponent<MeshExplosion>();
  explosion->settings = settings;
  Random& rng = world.random();
  const int perPiece = std::max(1, settings.trianglesPerPiece);
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const Mesh& mesh = *r->mesh;
    const Mat4 toWorld = r->transform().localToWorldMatrix();
    const Vec4 color = r->color();
    for (int t = 0; t < mesh.triangleCount(); t += perPiece) {
      // This leaves only the inner loop, but the count covers the whole explosion, so later
      // renderers stop at their first piece too.
      if (static_cast<int>(explosion->pieces.size()) >= settings.maxPieces) break;
      std::vector<Vec3> corners;
      std::vector<Vec4> colors;
      Vec3 sum(0.0f);
      for (int k = t; k < std::min(t + perPiece, mesh.triangleCount()); ++k)
        for (int c = 0; c < 3; ++c) {
          const uint32_t i = mesh.indices[3 * k + c];
          const Vec3 p = Vec3(toWorld * Vec4(mesh.positions[i], 1.0f));
          corners.push_back(p);
          colors.push_back(mesh.colors.empty() ? Vec4(1.0f) : mesh.colors[i]);
          sum += p;
        }
      const Vec3 pieceCentre = sum / static_cast<float>(corners.size());
      // Corners become relative to the piece's centre, where its object is placed, so that it
      // tumbles about its own middle.
      for (Vec3& p : corners) p -= pieceCentre;
      GameObject* piece = world.CreateGameObject("Piece", &root->transform());
      piece->transform().SetPosition(pieceCentre);
      Material material = r->material;
      material.color = color;
      piece->AddComponent<MeshRenderer>(Share(Mesh::FromTriangles(corners, colors)), material);
      Vec3 out = pieceCentre - centre;
      // A piece at the very centre has no outward direction and normalizing it would give NaN, so
      // it gets a random upward one.
      if (glm::length(out) < 1e-4f) out = Vec3(rng.Range(-1.0f, 1.0f), 1.0f, rng.Range(-1.0f, 1.0f));
      MeshExplosion::Piece p;
      p.object = piece;
      // With the default speed of 6, pieces leave at 3.6 to 7.2 outwards, plus 3 upwards.
      p.velocity = glm::normalize(out) * settings.speed * rng.Range(0.6f, 1.2f) + Vec3(0, settings.upward, 0);
      // The small y keeps the axis usable when the three rolls are all zero.
      p.spinAxis = glm::normalize(Vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)) +
                                  Vec3(0.0f, 0.01f, 0.0f));
      p.spin = rng.Range(-settings.spinDegrees, settings.spinDegrees);
      explosion->pieces.push_back(p);
    }
  }
  model.SetActive(false);
  return root;
}

void MeshExplosion::Update() {
  const float dt = world().time().deltaTime();
  age += dt;
  if (age > settings.lifetime) {
    world().Destroy(&gameObject());
    return;
  }
  // Pieces stay opaque for the first 60% of the lifetime and fade over the rest: with 2.5 s, the
  // alpha is 1 until 1.5 s, 0.5 at 2 s and 0 at 2.5 s.
  const float fade = std::clamp(1.0f - (age - 0.6f * settings.lifetime) / (0.4f * settings.lifetime), 0.0f, 1.0f);
  for (Piece& p : pieces) {
    GameObject* o = p.object.get();
    if (!o) continue;
    p.velocity.y -= settings.gravity * dt;
    Transform& t = o->transform();
    t.SetPosition(t.position() + p.velocity * dt);
    t.SetRotation(glm::angleAxis(glm::radians(p.spin * dt), p.spinAxis) * t.rotation());
    if (auto* r = o->GetComponent<MeshRenderer>()) r->material.color.a = fade;
  }
}

}  // namespace engine::render
