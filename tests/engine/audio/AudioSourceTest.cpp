// Play state, one-shots, pausing and sounds at a point on the null backend, which follows clip
// lengths on the World's real (unscaled) clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/Commands.h"
#include "engine/core/World.h"

using namespace engine;
using namespace engine::audio;

namespace {

// A silent-but-nonzero clip of exactly `seconds` at 1000 frames a second.
AudioClipRef MakeClip(const std::string& name, float seconds) {
  // One channel at 1000 frames a second means the sample count is the length in milliseconds: 0.5
  // s gives 500 samples.
  return AudioClip::FromSamples(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100));
}

// Each test gets its own World, but the audio backend and its play log are shared by the whole
// process. SetUp therefore chooses the null backend again and empties the log, or the counts in
// one test would include sounds from another.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init(Backend::Null);
    ClearPlayLog();
  }
  // Playing on awake is switched off so that a sound starts from an explicit call, and the log
  // holds just what the test asked for.
  AudioSource* MakeSource(const std::string& name = "Speaker") {
    auto* s = world.CreateGameObject(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }
  // Frames of 0.1 s real time until `seconds` have passed.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count. Without it 0.5f - 0.4f, which is slightly
    // below 0.1, would be cut down to no frames at all.
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) world.Step(0.1f);
  }

  World world;
};

// Both times are in real seconds, not in seconds of the clip.
struct LengthCase {
  float pitch;
  float stillPlayingAfter;
  float endedAfter;
};

class PlayLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlayLengthTest, PlaysForTheClipLengthScaledByPitch) {
  const LengthCase c = GetParam();
  auto* s = MakeSource();
  s->clip = MakeClip("Tone", 1.0f);
  s->pitch = c.pitch;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Run(c.stillPlayingAfter);
  EXPECT_TRUE(s->isPlaying());
  // time() is the position in the clip, so it runs at the speed of the pitch: after 0.4 s at pitch
  // 2 it reads 0.8.
  EXPECT_NEAR(s->time(), c.stillPlayingAfter * c.pitch, 1e-3);
  Run(c.endedAfter - c.stillPlayingAfter);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

// A 1 s clip lasts 1 / pitch: 1.0, 0.5 and 2.0 s. Each case looks one 0.1 s frame before the end
// and again at the end.
INSTANTIATE_TEST_SUITE_P(Pitches, PlayLengthTest,
                         ::testing::Values(LengthCase{1.0f, 0.9f, 1.0f}, LengthCase{2.0f, 0.4f, 0.5f},
                                           LengthCase{0.5f, 1.9f, 2.0f}));

TEST_F(AudioSourceTest, SoundsRunOnRealTimeWhenTheGameIsPaused) {
  auto* s = MakeSource();
  s->clip = MakeClip("Tone", 1.0f);
  world.time().timeScale = 0.0f;
  s->Play();
  Run(0.9f);
  EXPECT_TRUE(s->isPlaying());
  Run(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndItsTimeWraps) {
  auto* s = MakeSource();
  s->clip = MakeClip("Music", 1.0f);
  s->loop = true;
  s->Play();
  // Ten full rounds of the 1 s clip and 0.3 s of the eleventh.
  Run(10.3f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 1e-3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHaltsTheClipAndUnPauseContinuesIt) {
  auto* s = MakeSource();
  s->clip = MakeClip("Tone", 1.0f);
  s->Play();
  // The one-shot starts together with the clip and has the same length, so after the pause both
  // must end on the same frame.
  s->PlayOneShot(MakeClip("Shot", 1.0f));
  Run(0.5f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Run(5.0f);  // paused time does not count
  EXPECT_TRUE(s->isPaused());
  EXPECT_EQ(s->activeOneShots(), 1);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // Played time is now 0.5 + 0.4 = 0.9 s; the 5 s spent paused are left out, and one more frame
  // ends both sounds.
  Run(0.4f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->activeOneShots(), 1);
  Run(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->activeOneShots(), 0);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  auto* s = MakeSource();
  s->clip = MakeClip("Tone", 1.0f);
  s->Play();
  s->PlayOneShot(MakeClip("Shot", 1.0f));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  EXPECT_EQ(s->activeOneShots(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipButLeavesOneShots) {
  auto* s = MakeSource();
  s->clip = MakeClip("Tone", 1.0f);
  s->Play();
  s->PlayOneShot(MakeClip("Shot", 1.0f));
  Run(0.6f);
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(s->activeOneShots(), 1);
  // The one-shot was not restarted and has now run 1.2 s, past its 1 s length.
  Run(0.6f);
  EXPECT_TRUE(s->isPlaying());  // restarted: 0.6 s into its second play
  EXPECT_EQ(s->activeOneShots(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreLoggedWithPitchAndVolume) {
  auto* s = MakeSource("Enemy");
  s->transform().SetPosition({1, 2, 3});
  s->volume = 0.5f;
  s->pitch = 1.25f;
  world.time().timeScale = 0.5f;
  // Half a second of game time passes in one second of real time, so that the two clocks in the
  // log can be told apart.
  Run(1.0f);
  // The one-shot's own volume multiplies the source's: 0.5 * 0.5 = 0.25. The second one gives no
  // volume and is logged with the source's 0.5.
  s->PlayOneShot(MakeClip("Attack", 0.5f), 0.5f);
  s->PlayOneShot(MakeClip("Damage", 1.0f));
  EXPECT_EQ(s->activeOneShots(), 2);
  EXPECT_FALSE(s->isPlaying());  // one-shots are not the source's clip

  ASSERT_EQ(PlayLog().size(), 2u);
  const PlayRecord& a = PlayLog()[0];
  EXPECT_EQ(a.clip, "Attack");
  EXPECT_EQ(a.kind, PlayKind::OneShot);
  EXPECT_FLOAT_EQ(a.pitch, 1.25f);
  EXPECT_FLOAT_EQ(a.volume, 0.25f);
  EXPECT_NEAR(a.time, 0.5, 1e-4);  // game time
  EXPECT_NEAR(a.realTime, 1.0, 1e-4);
  EXPECT_EQ(a.position, Vec3(1, 2, 3));
  EXPECT_EQ(a.source, "Enemy");
  EXPECT_EQ(PlayLog()[1].clip, "Damage");
  EXPECT_FLOAT_EQ(PlayLog()[1].volume, 0.5f);

  Run(0.4f);  // 0.4 s at pitch 1.25 = 0.5 s of "Attack"
  EXPECT_EQ(s->activeOneShots(), 1);
  // Now 0.8 s at pitch 1.25 has played 1.0 s of "Damage", its full length.
  Run(0.4f);
  EXPECT_EQ(s->activeOneShots(), 0);
}

// Two Worlds with sounds: the one device ages once a frame, on the oldest World's clock, and goes
// on with the other when either World goes first.
TEST_F(AudioSourceTest, TwoWorldsAgeTheDeviceOnceAndEitherMayGoFirst) {
  for (const bool olderGoesFirst : {false, true}) {
    SCOPED_TRACE(olderGoesFirst);
    auto older = std::make_unique<World>();
    auto newer = std::make_unique<World>();
    auto source = [](World& w, const char* name) {
      auto* s = w.CreateGameObject(name)->AddComponent<AudioSource>();
      s->playOnAwake = false;
      s->clip = MakeClip(name, 1.0f);
      s->Play();
      return s;
    };
    AudioSource* a = source(*older, "A");
    AudioSource* b = source(*newer, "B");
    // The newer World runs three times as fast a clock: it must not age the older one's sound.
    for (int i = 0; i < 5; ++i) {
      // After five rounds the shared device has aged 0.5 s. If the newer World's steps counted
      // too, it would have aged 2.0 s and the 1 s sounds would be over.
      older->Step(0.1f);
      newer->Step(0.3f);
    }
    EXPECT_TRUE(a->isPlaying()) << "half of A's second has gone by";
    (olderGoesFirst ? older : newer).reset();
    World& left = olderGoesFirst ? *newer : *older;
    // The source of the World that was reset is gone with it, so the pointer from the remaining
    // World is the one to use from here on.
    AudioSource* still = olderGoesFirst ? b : a;
    // This brings the surviving sound to 0.8 s, still short of its 1 s. The next four frames take
    // it to 1.2 s.
    for (int i = 0; i < 3; ++i) left.Step(0.1f);
    EXPECT_TRUE(still->isPlaying());
    for (int i = 0; i < 4; ++i) left.Step(0.1f);
    EXPECT_FALSE(still->isPlaying()) << "the device went on with the World that stayed";
    PlayClipAtPoint(left, MakeClip("Thud", 0.5f), Vec3(0));
    EXPECT_NE(left.Find("One shot audio"), nullptr) << "a sound at a point belongs to the World asked";
  }
}

TEST_F(AudioSourceTest, PlayAtPointOutlivesTheObjectThatAskedForIt) {
  auto* enemy = MakeSource("Enemy");
  enemy->transform().SetPosition({4, 0, -2});
  enemy->PlayOneShot(MakeClip("Damage", 1.0f));
  PlayClipAtPoint(world, MakeClip("DeathSound", 1.0f), enemy->transform().position(), 0.8f);
  // The position was read before this call. The sound at a point has an object of its own, so it
  // doesn't depend on the enemy from here on.
  world.Destroy(&enemy->gameObject());
  Run(0.5f);

  GameObject* temp = world.Find("One shot audio");
  ASSERT_NE(temp, nullptr);
  auto* s = temp->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(temp->transform().position(), Vec3(4, 0, -2));
  // The enemy's own one-shot is logged first, so the sound at a point is the second entry.
  ASSERT_EQ(PlayLog().size(), 2u);
  EXPECT_EQ(PlayLog()[1].kind, PlayKind::AtPoint);
  EXPECT_EQ(PlayLog()[1].clip, "DeathSound");
  EXPECT_FLOAT_EQ(PlayLog()[1].volume, 0.8f);
  EXPECT_EQ(PlayLog()[1].position, Vec3(4, 0, -2));

  Run(0.6f);  // the sound ended: its object removes itself
  EXPECT_EQ(world.Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, MusicOnAnObjectKeptAcrossSceneLoadsKeepsPlaying) {
  world.RegisterScene("First", [](World& w) {
    auto* s = w.CreateGameObject("Stage")->AddComponent<AudioSource>();
    s->clip = MakeClip("StageSound", 5.0f);  // plays on enable, ends with its scene
  });
  world.RegisterScene("Second", [](World&) {});
  world.LoadScene("First");
  world.Step(0.1f);
  auto* music = MakeSource("SoundManager");
  // The music object is made while "First" is loaded and would go with that scene without this
  // call.
  world.DontDestroyOnLoad(&music->gameObject());
  music->clip = MakeClip("BGM_game", 2.0f);
  music->loop = true;
  music->Play();
  // This pointer is good until the next scene load, which removes the object. After that the test
  // looks it up by name instead.
  auto* stage = world.Find("Stage")->GetComponent<AudioSource>();
  EXPECT_TRUE(stage->isPlaying());

  world.LoadScene("Second");
  // Three seconds outlast the 2 s clip, so the music must have survived the load and also looped.
  Run(3.0f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(world.Find("Stage"), nullptr);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  GameObject* o = nullptr;
  {
    // The clip is assigned after the component is added, so the source must not start until the
    // batch closes. The check after the block makes no step first: the sound has to be running by
    // then.
    World::BuildBatch batch(world);
    o = world.CreateGameObject("Jingle");
    o->AddComponent<AudioSource>()->clip = MakeClip("Jingle", 1.0f);
  }
  auto* s = o->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // a disabled source stays silent
  EXPECT_FALSE(s->isPlaying());
  // The Play call on the disabled source left no entry; the one record is from the first start.
  ASSERT_EQ(PlayLog().size(), 1u);
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipDoesNothing) {
  auto* s = MakeSource();
  s->Play();
  s->PlayOneShot(nullptr);
  // With no clip there must not even be a temporary object, since no sound would ever end and
  // remove it.
  PlayClipAtPoint(world, nullptr, {0, 0, 0});
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->activeOneShots(), 0);
  EXPECT_TRUE(PlayLog().empty());
  EXPECT_EQ(world.Find("One shot audio"), nullptr);
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, ScriptsCanDumpWhatPlayed) {
  auto* s = MakeSource("Hero");
  s->PlayOneShot(MakeClip("LevelUp", 1.0f), 0.5f);
  // The provider is looked up by name and handed the World. Its dump has to agree with the play
  // log, with backend and kind written as words.
  const auto* provider = automation::FindDumpProvider("audio");
  ASSERT_NE(provider, nullptr);
  const auto dump = (*provider)(world);
  EXPECT_EQ(dump["backend"], "null");
  ASSERT_EQ(dump["played"].size(), 1u);
  EXPECT_EQ(dump["played"][0]["clip"], "LevelUp");
  EXPECT_EQ(dump["played"][0]["kind"], "one-shot");
  EXPECT_EQ(dump["played"][0]["source"], "Hero");
  EXPECT_EQ(dump["played"][0]["volume"], 0.5);
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, ChoosingTheBackendAgainEndsEarlierSounds) {
  auto* earlier = MakeSource("Earlier");
  earlier->clip = MakeClip("Tone", 1.0f);
  earlier->Play();
  // Choosing the backend again ends the first sound although its source still exists. The old
  // source is checked after the new one has started, so it would show up here if it took the new
  // sound for its own.
  Init(Backend::Null);
  auto* later = MakeSource("Later");
  later->clip = MakeClip("Tone", 1.0f);
  later->Play();
  EXPECT_FALSE(earlier->isPlaying());
  EXPECT_TRUE(later->isPlaying());
  Run(0.5f);
  EXPECT_FALSE(earlier->isPlaying());
}

}  // namespace
