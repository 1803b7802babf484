// Simple CPU particles: bursts and a steady emission rate, lifetime, start speed in a cone,
// gravity, size and colour over life, looping or once. A system that plays once and has finished
// (no emission left, no particle alive) calls "OnParticleSystemStopped" on its object's behaviours
// that have that method. Simulated on game time in Update, so it runs headless too.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class ParticleSystem : public Behaviour {
 public:
  struct Burst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
  };
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  bool looping = true;
  float duration = 5.0f;  // length of one cycle
  bool playOnAwake = true;
  float emissionRate = 10.0f;  // particles per second while a cycle runs
  std::vector<Burst> bursts;
  float startLifetime = 1.0f;
  float lifetimeSpread = 0.0f;  // lifetime varies by up to this many seconds either way
  float startSpeed = 5.0f;
  float speedSpread = 0.0f;
  Vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's local space
  float spreadAngle = 25.0f;         // half angle of the emission cone, degrees (180: every direction)
  float emitRadius = 0.0f;           // particles start within this distance of the object
  float gravityModifier = 0.0f;      // times 9.81 m/s^2 downwards
  float startSize = 0.2f;
  float endSize = 0.2f;
  Vec4 startColor{1.0f};
  Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  int maxParticles = 1000;

  void Play();
  // Stops emitting; the living particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances the simulation by `dt` seconds (Update does this with the frame's game time).
  void Simulate(float dt);
  void SetSeed(uint32_t seed) { rng_.seed(seed); }

  bool isPlaying() const { return playing_; }
  // Playing or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Life fraction 0..1 to size and colour.
  float SizeAt(float lifeFraction) const { return startSize + (endSize - startSize) * lifeFraction; }
  Vec4 ColorAt(float lifeFraction) const { return glm::mix(startColor, endColor, lifeFraction); }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  void EmitOne();

  std::vector<Particle> particles_;
  std::minstd_rand rng_{12345u};
  bool playing_ = false;
  bool notifyWhenDone_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
};

}  // namespace engine::render
