// Whether a body that entered a pickup's trigger volume belongs to the hero (tag "Player" on the
// body's object or one of its parents), and the run controller of the scene.
#pragma once

namespace engine {
class Collider;
class World;
}  // namespace engine
class GameManager;

namespace pickups {

bool IsHero(engine::Collider& other);
GameManager* RunController(engine::World& world);

}  // namespace pickups
