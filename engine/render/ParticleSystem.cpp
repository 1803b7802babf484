/*
 * Simulates particles in fixed order: Simulate ages and moves the living ones, removes the
 * expired, then walks the emission cycle, so new particles first move on the next call. Play
 * resets that cycle, while Emit works whether or not it runs. The end of a run that does not loop
 * is announced once, when its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  notifyWhenDone_ = !looping;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  nextBurst_ = 0;
  // Simulate walks the bursts with a single index, so they must be in time order.
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& t = transform();
  // A random direction within the cone around `direction`.
  const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : kUp;
  const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
  // Equal steps in z cover equal areas of a sphere, so directions spread evenly over the cone: 25
  // degrees gives z from about 0.906 to 1, 180 degrees the whole sphere.
  const float z = Uniform(cosMax, 1.0f);
  const float phi = Uniform(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const Vec3 local(r * std::cos(phi), r * std::sin(phi), z);
  // The cone is built around z, turned onto `axis`, then turned with the object.
  const Vec3 dir = t.rotation() * (glm::rotation(kForward, axis) * local);
  Particle p;
  p.position = t.position();
  if (emitRadius > 0.0f) {
    const Vec3 offset(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
    if (glm::length(offset) > 1e-6f) p.position += glm::normalize(offset) * Uniform(0.0f, emitRadius);
  }
  p.velocity = dir * std::max(0.0f, startSpeed + Uniform(-speedSpread, speedSpread));
  p.lifetime = std::max(0.01f, startLifetime + Uniform(-lifetimeSpread, lifetimeSpread));
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const Vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_) {
    float remaining = dt;
    // A long frame can cross the cycle's end: emit what each part of it owes.
    while (remaining > 0.0f && playing_) {
      // A step ends at the cycle's end: at 4.9 of 5 s, a frame of 0.3 s runs 0.1 s here and 0.2 s
      // in the next cycle.
      const float step = std::min(remaining, std::max(duration - cycleTime_, 0.0f));
      cycleTime_ += step;
      remaining -= step;
      for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_; ++nextBurst_)
        Emit(bursts[nextBurst_].count);
      // The fraction is carried over: 10 per second at 0.016 s owes 0.16 a frame, so the first
      // particle comes on the seventh.
      emitDebt_ += emissionRate * step;
      const int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
      if (cycleTime_ >= duration) {
        if (looping) {
          cycleTime_ = 0.0f;
          nextBurst_ = 0;
          // With no duration the steps are zero and `remaining` never shrinks, so the loop must be
          // left here.
          if (duration <= 0.0f) break;
        } else {
          playing_ = false;
        }
      }
    }
  }
  if (!playing_ && notifyWhenDone_ && particles_.empty()) {
    // Cleared before the message, so that a receiver calling Play can set it again.
    notifyWhenDone_ = false;
    gameObject().SendMessage("OnParticleSystemStopped");
  }
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(world().time().deltaTime()); }

void ParticleSystem::OnEnable() { RenderRegistry::Add(world().GetOrAddSubsystem<RenderRegistry>().particles, this); }
void ParticleSystem::OnDisable() {
  RenderRegistry::Remove(world().GetOrAddSubsystem<RenderRegistry>().particles, this);
}

void ParticleSystem::DumpFields(nlohmann::ordered_json& out) const {
  out["isPlaying"] = playing_;
  out["particleCount"] = particleCount();
}

}  // namespace engine::render
