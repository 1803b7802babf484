// The one-shot particle effects of the battle, one row each: hits, treasures, an enemy's arrival,
// the dust of a placed block or soldier, the egg's clear. Each is a burst that removes itself.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/defences/EffectController.h"

namespace combatcontent {
namespace {

using engine::GameObject;
using engine::Vec4;

struct BurstPreset {
  const char* name;  // of the object; its template is "Prefab/" + name
  Vec4 from, to;     // the particles' colour at their start and end
  int count;
  float speed, life, size;
  float spread = 180;    // half angle of the cone round straight up, degrees
  float emitRadius = 0;  // particles start within this distance
  float gravity = 0;     // times 9.81 downwards
  float effectLife = 0;  // seconds before the effect goes; 0: a little after its last particle
  int laterCount = 0;    // a second burst 0.2 s after the first, the cycle then lasting 0.4 s
};

const BurstPreset kBursts[] = {
    {"HitEffect", {1, 0.95f, 0.6f, 1}, {1, 0.5f, 0.1f, 0}, 14, 4.0f, 0.3f, 0.12f},
    {"Hihou0Effect", {1, 1, 0.6f, 1}, {1, 0.9f, 0.3f, 0}, 40, 2.5f, 1.0f, 0.2f},
    {"Hihou1Effect", {1, 0.45f, 0.1f, 1}, {0.4f, 0.1f, 0.05f, 0}, 60, 8.0f, 0.5f, 0.35f},
    {"Hihou2Effect", {0.9f, 0.2f, 0.9f, 1}, {0.5f, 0.1f, 0.6f, 0}, 20, 1.5f, 0.6f, 0.15f, 180, 0, 0, 3.0f},
    {"Hihou3Effect", {0.6f, 0.8f, 1, 1}, {0.4f, 0.6f, 1, 0}, 30, 2.0f, 0.8f, 0.18f},
    {"Hihou16Effect", {0.7f, 0.05f, 0.05f, 1}, {0.2f, 0, 0, 0}, 30, 1.0f, 1.2f, 0.22f},
    // Made 1.2 below a new enemy's feet: a red-orange fountain rises out of the ground at the gate,
    // in the colour the enemy itself shows up in.
    {"EnemyAppearEffect", {1, 0.6f, 0.15f, 1}, {0.69f, 0.12f, 0, 0}, 70, 8.0f, 1.2f, 0.6f, 15, 1.0f, 0.5f, 0, 50},
    // A puff of dust round the foot of what was just placed.
    {"PutDustEffect", {0.82f, 0.72f, 0.55f, 0.9f}, {0.7f, 0.62f, 0.5f, 0}, 26, 2.2f, 0.6f, 0.35f, 75, 0.9f, 0.15f},
    {"EggClearEffect", {1, 1, 0.8f, 1}, {1, 0.8f, 0.3f, 0}, 120, 5.0f, 2.0f, 0.25f},
};

GameObject* BuildBurst(engine::World& w, const BurstPreset& p) {
  GameObject* o = w.CreateGameObject(p.name);
  o->tag = "Effect";
  auto* ps = o->AddComponent<engine::render::ParticleSystem>();
  ps->looping = false;
  ps->duration = p.laterCount > 0 ? 0.4f : 0.2f;
  ps->emissionRate = 0;
  ps->bursts = {{0.0f, p.count}};
  if (p.laterCount > 0) ps->bursts.push_back({0.2f, p.laterCount});
  ps->startLifetime = p.life;
  ps->lifetimeSpread = p.life * 0.3f;
  ps->startSpeed = p.speed;
  ps->speedSpread = p.speed * 0.4f;
  ps->spreadAngle = p.spread;
  ps->emitRadius = p.emitRadius;
  ps->gravityModifier = p.gravity;
  ps->startSize = p.size;
  ps->endSize = p.size * 0.3f;
  ps->startColor = p.from;
  ps->endColor = p.to;
  o->AddComponent<EffectController>()->LifeTime = p.effectLife > 0 ? p.effectLife : p.life * 1.5f + 0.3f;
  return o;
}

bool Register() {
  for (const BurstPreset& p : kBursts)
    engine::World::RegisterDefaultTemplate(std::string("Prefab/") + p.name,
                                           [&p](engine::World& w) { return BuildBurst(w, p); });
  return true;
}

[[maybe_unused]] const bool kRegistered = Register();

}  // namespace
}  // namespace combatcontent
