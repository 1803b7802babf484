// The drawable components of a World, in the order they were enabled. Components join in
// OnEnable and leave in OnDisable; the renderer reads these lists instead of walking every object.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class Light;
class MeshRenderer;
class TextMesh;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;

class RenderRegistry : public Subsystem {
 public:
  explicit RenderRegistry(World&) {}

  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<MeshRenderer*> meshes;
  std::vector<TextMesh*> texts;
  std::vector<LineRenderer*> lines;
  std::vector<TrailRenderer*> trails;
  std::vector<ParticleSystem*> particles;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
};

}  // namespace engine::render
