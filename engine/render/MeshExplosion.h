// Shatters a model into flying pieces: the triangles of every mesh under the object become small
// fragments that burst outwards from the model's centre, tumble, fall and are gone after a while.
// The model itself is hidden. Runs on game time without physics, so it works headless too.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::render {

struct ExplosionSettings {
  int trianglesPerPiece = 2;
  float speed = 6.0f;          // outward speed of the pieces, metres per second
  float upward = 3.0f;         // extra upward speed
  float spinDegrees = 360.0f;  // most tumbling per second
  float gravity = 9.81f;
  float lifetime = 2.5f;  // seconds until the pieces are removed
  int maxPieces = 400;
};

// Drives the pieces of one explosion; made by ExplodeMesh.
class MeshExplosion : public Behaviour {
 public:
  struct Piece {
    Ref<GameObject> object;
    Vec3 velocity{0.0f};
    Vec3 spinAxis{0.0f, 1.0f, 0.0f};
    float spin = 0.0f;
  };
  ExplosionSettings settings;
  std::vector<Piece> pieces;
  float age = 0.0f;

  void Update() override;
};

// Hides `model` and creates the explosion object with its pieces; returns it (nullptr when the
// model has no mesh to break).
GameObject* ExplodeMesh(GameObject& model, const ExplosionSettings& settings = {});

}  // namespace engine::render
