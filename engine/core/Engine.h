// Free functions over the current World, for game code that reads like the design:
// engine::FindWithTag("Player"), engine::Instantiate("DamageText"), engine::Destroy(obj).
#pragma once

#include "engine/core/World.h"

namespace engine {

// The current World is looked up anew on each call, so these wrappers follow a switch to another
// World, while a reference kept by the caller does not.
inline World& CurrentWorld() { return World::Current(); }
inline GameObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return World::Current().FindGameObjectsWithTag(tag);
}
inline GameObject* Find(std::string_view nameOrPath) { return World::Current().Find(nameOrPath); }
inline GameObject* Instantiate(std::string_view name, Transform* parent = nullptr) {
  return World::Current().Instantiate(name, parent);
}
inline GameObject* Instantiate(std::string_view name, Vec3 pos, Quat rot, Transform* parent = nullptr) {
  return World::Current().Instantiate(name, pos, rot, parent);
}
// The static type of the pointer picks the overload: Destroy(this) inside a component goes to the
// component one, and a bare nullptr is ambiguous.
inline void Destroy(GameObject* o) { World::Current().Destroy(o); }
inline void Destroy(GameObject* o, float delay) { World::Current().Destroy(o, delay); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }
inline void DontDestroyOnLoad(GameObject* o) { World::Current().DontDestroyOnLoad(o); }
// Returned by reference: a change made through it acts on the World's own clock.
inline Time& GameTime() { return World::Current().time(); }
// One generator is shared by its callers, so a draw or InitState here shifts what the others get
// next.
inline Random& GameRandom() { return World::Current().random(); }
inline void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
  World::Current().LoadScene(name, mode);
}

}  // namespace engine
