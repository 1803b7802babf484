// The SDL_mixer backend on SDL's disk driver, which writes what the device plays to a file:
// a played clip must reach it as sound, and the source must notice the clip's end. Real time
// passes here (the device plays at its own pace), about under a second.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::audio;

namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Root mean square of a raw signed 16-bit file, full scale = 1.
double RmsOf(const std::filesystem::path& path, size_t& samples) {
  std::ifstream in(path, std::ios::binary);
  double sum = 0;
  samples = 0;
  int16_t s = 0;
  while (in.read(reinterpret_cast<char*>(&s), 2)) {
    sum += (s / 32768.0) * (s / 32768.0);
    ++samples;
  }
  return samples ? std::sqrt(sum / static_cast<double>(samples)) : 0.0;
}

TEST(MixerDiskTest, PlayedClipReachesTheDeviceAndEnds) {
  testsupport::TempDir dir;
  // TOVRIK_DISK_AUDIO_FILE keeps the recording for a listen or `sox ... -n stat`.
  const char* keep = std::getenv("TOVRIK_DISK_AUDIO_FILE");
  const std::filesystem::path file = keep ? std::filesystem::path(keep) : dir.path() / "out.raw";
  std::filesystem::remove(file);
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    if (Init(Backend::Mixer) != Backend::Mixer) GTEST_SKIP() << "SDL's disk audio driver cannot open here";

    World world;
    auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("AttackSound");
    ASSERT_NE(source->clip, nullptr);
    source->pitch = 1.5f;  // a resampled copy plays
    source->Play();
    source->pitch = 1.0f;
    source->PlayOneShot(AudioClip::Load("DamageSound"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->activeOneShots(), 1);

    // Paused for longer than the clip lasts, the sound must still be there to resume.
    source->Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    world.Step(0.4f);
    EXPECT_TRUE(source->isPaused());
    EXPECT_EQ(source->activeOneShots(), 1);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    // Wait for the device, not a fixed time: the clip lasts 0.27 s at this pitch.
    const auto start = std::chrono::steady_clock::now();
    while ((source->isPlaying() || source->activeOneShots() > 0) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      world.Step(0.01f);
    }
    EXPECT_FALSE(source->isPlaying()) << "the device never finished the clip";
    EXPECT_EQ(source->activeOneShots(), 0);
    Shutdown();
  }
  EXPECT_EQ(CurrentBackend(), Backend::Null);

  size_t samples = 0;
  const double rms = RmsOf(file, samples);
  RecordProperty("rms", std::to_string(rms));
  std::printf("disk audio: %zu samples, RMS %.4f\n", samples, rms);
  EXPECT_GT(samples, 44100u * 2 / 10);  // at least a tenth of a second of stereo
  EXPECT_GT(rms, 0.02);
}

}  // namespace
