// Draws a Mesh with a Material at its object's transform. Renderers sharing one mesh are drawn
// together in one instanced batch. A tint (see Tint.h) replaces the material colour for a while.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshRenderer : public Behaviour, public BoundsSource {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> m, Material mat) : mesh(std::move(m)), material(mat) {}
  MeshRenderer(std::shared_ptr<const Mesh> m, Vec4 color) : mesh(std::move(m)), material{color} {}

  std::shared_ptr<const Mesh> mesh;
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;

  void SetTint(Vec4 color) { tint_ = color; }
  void ClearTint() { tint_.reset(); }
  bool tinted() const { return tint_.has_value(); }
  // The colour drawn: the tint if one is set, else the material colour.
  Vec4 color() const { return tint_ ? *tint_ : material.color; }

  BoundsKind boundsKind() const override { return BoundsKind::Renderer; }
  // The world box around the mesh's local bounds; an empty box at the object without a mesh.
  Bounds worldBounds() const override;

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  std::optional<Vec4> tint_;
};

}  // namespace engine::render
