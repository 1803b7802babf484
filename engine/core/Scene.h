// A loaded scene: a name and the objects that belong to it.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // Root objects of this scene, in creation order, destroyed ones left out.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  std::string name_;
  int handle_;
  bool loaded_ = true;
  class World* world_ = nullptr;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
