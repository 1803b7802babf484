// The showcase's screen overlay: a Japanese countdown label, a button that plays a sound and a
// floating stick (also WASD) that walks the given object about the stage.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

void BuildShowcaseUi(engine::World& world, engine::GameObject* walker);
