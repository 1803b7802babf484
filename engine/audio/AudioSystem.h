// Inside the audio module: the World's list of audio sources. It moves the null device's clock
// on real time at the start of each frame, lets sources drop ended sounds, and removes the
// temporary objects of sounds played at a point once they end.
#pragma once

#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {
class World;
}

namespace engine::audio {

class AudioSource;

class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  void Run(Phase phase, float dt) override;
  void OnObjectRemoved(GameObject& object) override;

  void Add(AudioSource* source);
  void Remove(AudioSource* source);

 private:
  World& world_;
  std::vector<AudioSource*> sources_;
};

}  // namespace engine::audio
