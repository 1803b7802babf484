// The music player across scene loads and videos, the scene's and the actors' sound effects, and
// the footsteps' pitch, asserted on the null backend's log of what played.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/audio/BuildObjectSoundController.h"
#include "game/audio/EnemySoundController.h"
#include "game/audio/FootstepContoller.h"
#include "game/audio/PlayerSoundController.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SoundManager.h"

namespace {

using engine::audio::AudioSource;
using engine::audio::PlayKind;

// Builds a two-track music scene on the null audio backend and drives the sound controllers by
// direct calls. The tests judge them by the log of played clips and by the playing or paused state
// of the music sources. SetUp clears the log before it loads the scene and takes one step, so a
// test body starts with a player that is set up and a log without an earlier test's sounds.
// Played() then splits the log by kind, which keeps plain plays, one-shots and sounds left at a
// point apart.
AudioSource* MusicSource(engine::World& w, engine::GameObject* parent, const char* clip) {
  engine::GameObject* o = w.CreateGameObject(clip, &parent->transform());
  auto* s = o->AddComponent<AudioSource>();
  // With play on awake left on, loading the scene would itself log two plays, and the test that
  // expects an empty log could not hold.
  s->playOnAwake = false;
  s->loop = true;
  s->clip = engine::audio::AudioClip::Load(clip);
  return s;
}

void BuildMusicScene(engine::World& w) {
  engine::GameObject* o = w.CreateGameObject("SoundManager");
  o->tag = "SoundManager";
  // The batch stays open until this function returns, so both music fields are assigned while it
  // is still in force.
  engine::World::BuildBatch batch(w);
  auto* m = o->AddComponent<SoundManager>();
  m->BGM_title = MusicSource(w, o, "BGM_title");
  m->BGM_game = MusicSource(w, o, "BGM_game");
}

class BattleSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::audio::Init(engine::audio::Backend::Null);
    // The log belongs to the audio module and not to the world, so a new fixture object alone does
    // not empty it.
    engine::audio::ClearPlayLog();
    world.RegisterScene("Music", BuildMusicScene);
    world.LoadScene("Music");
    world.Step(0.02f);
    music = SoundManager::Find(world);
    // A fatal failure here makes gtest skip the test body, so the tests use the pointer without
    // checking it.
    ASSERT_NE(music, nullptr);
  }
  // Keeps the log's order and its repeats, so comparing the result with a list checks sequence and
  // count together.
  std::vector<std::string> Played(PlayKind kind) const {
    std::vector<std::string> out;
    for (const auto& r : engine::audio::PlayLog())
      if (r.kind == kind) out.push_back(r.clip);
    return out;
  }

  engine::World world;
  SoundManager* music = nullptr;
};

TEST_F(BattleSoundTest, MusicPlayerSurvivesAReloadAndTheNewOneRemovesItself) {
  music->PlayGame();
  // The scene's builder runs again and makes a second SoundManager. Comparing pointers afterwards
  // shows that the first one stayed, not merely that one is left.
  world.LoadScene("Music");
  world.Step(0.02f);
  world.Step(0.02f);
  const auto players = world.FindObjectsOfType<SoundManager>(true);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0], music);
  EXPECT_EQ(SoundManager::Instance(), music);
  EXPECT_TRUE(music->BGM_game->isPlaying()) << "the battle music goes on through the load";
}

TEST_F(BattleSoundTest, PlayingTwiceDoesNotRestartAndStartOfRunSwapsTheMusic) {
  music->PlayTitle();
  music->PlayTitle();
  EXPECT_EQ(Played(PlayKind::Play), (std::vector<std::string>{"BGM_title"}));
  music->StopTitle();
  music->PlayGame();
  EXPECT_FALSE(music->BGM_title->isPlaying());
  EXPECT_TRUE(music->BGM_game->isPlaying());
}

TEST_F(BattleSoundTest, VideoPauseResumesTheBattleMusicNotTheTitle) {
  music->PlayGame();
  music->PauseBGM();
  // PauseBGMKbn records which track was paused, 1 for the battle music and 0 for the title, and
  // the resume has to follow it.
  EXPECT_EQ(music->PauseBGMKbn, 1);
  EXPECT_TRUE(music->BGM_game->isPaused());
  music->UnPauseBGM();
  EXPECT_TRUE(music->BGM_game->isPlaying());
  EXPECT_FALSE(music->BGM_title->isPlaying());

  // The same player is paused a second time, now with the title running, so the 1 of the first
  // pause must not decide what resumes.
  music->StopGame();
  music->PlayTitle();
  music->PauseBGM();
  EXPECT_EQ(music->PauseBGMKbn, 0);
  music->UnPauseBGM();
  EXPECT_TRUE(music->BGM_title->isPlaying());
}

TEST_F(BattleSoundTest, NoMusicWhileSwitchedOff) {
  music->BGMFlg = false;
  music->PlayTitle();
  music->PlayGame();
  EXPECT_FALSE(music->BGM_title->isPlaying());
  EXPECT_FALSE(music->BGM_game->isPlaying());
  EXPECT_TRUE(engine::audio::PlayLog().empty());
}

TEST_F(BattleSoundTest, SceneEffectsAreOneShotsOfTheirClips) {
  auto* sfx = world.CreateGameObject("SFXManager")->AddComponent<SFXManager>();
  sfx->PlayEggDeath();
  sfx->PlayButtonPush();
  sfx->PlayButtonPush();
  sfx->PlayOpenEquipBox();
  EXPECT_EQ(Played(PlayKind::OneShot),
            (std::vector<std::string>{"EggDeath", "SeButtonPush", "SeButtonPush", "OpenEquip"}));
}

TEST_F(BattleSoundTest, DeathAndBreakSoundsOutliveTheirActor) {
  engine::GameObject* enemy = world.CreateGameObject("Enemy");
  enemy->transform().SetPosition({3, 0, 4});
  auto* esc = enemy->AddComponent<EnemySoundController>();
  esc->PlayDamageSound();
  esc->PlayDeathSound();
  engine::GameObject* block = world.CreateGameObject("Block");
  block->AddComponent<BuildObjectSoundController>()->PlayBreakSound();
  world.Destroy(enemy);
  world.Destroy(block);
  world.Step(0.02f);
  EXPECT_EQ(Played(PlayKind::OneShot), (std::vector<std::string>{"DamageSound"}));
  EXPECT_EQ(Played(PlayKind::AtPoint), (std::vector<std::string>{"DeathSound", "BreakSound"}));
  // Entry 1 of the unfiltered log is the death sound, because the damage one-shot is entry 0. Its
  // position must be where the enemy stood.
  EXPECT_EQ(engine::audio::PlayLog()[1].position, engine::Vec3(3, 0, 4));
  EXPECT_NE(world.Find("One shot audio"), nullptr) << "the sound's own object is still there";
}

TEST_F(BattleSoundTest, FootstepPitchStaysWithinItsRange) {
  engine::GameObject* hero = world.CreateGameObject("Hero");
  auto* steps = hero->AddComponent<FootstepContoller>();
  ASSERT_EQ(steps->clips.size(), 4u);
  // If pitches are drawn evenly from 0.9 to 1.1, the chance that 300 draws all miss the lowest
  // quarter is 0.75 to the power 300, so the spread checks below do not fail by bad luck.
  for (int i = 0; i < 300; ++i) steps->PlayFootstepSE();
  // Both start outside the range on the far side, so the first entry replaces them. With an empty
  // log lo would stay 10 and fail the spread check.
  float lo = 10, hi = 0;
  std::set<std::string> clips;
  for (const auto& r : engine::audio::PlayLog()) {
    lo = std::min(lo, r.pitch);
    hi = std::max(hi, r.pitch);
    clips.insert(r.clip);
  }
  EXPECT_GE(lo, 0.9f);
  EXPECT_LE(hi, 1.1f);
  EXPECT_LT(lo, 0.95f) << "pitches spread over the range";
  EXPECT_GT(hi, 1.05f);
  EXPECT_EQ(clips.size(), 4u) << "every footstep clip is used";
}

TEST_F(BattleSoundTest, FootstepPitchLeavesTheHerosOtherSoundsAlone) {
  engine::GameObject* hero = world.Instantiate("Prefab/Hero0");
  world.Step(0.02f);
  auto* steps = hero->GetComponent<FootstepContoller>();
  auto* voice = hero->GetComponent<PlayerSoundController>();
  ASSERT_TRUE(steps && voice);
  // The calls are interleaved so that a pitch set for a footstep would show up on the very next
  // sound if the two shared a source.
  for (int i = 0; i < 5; ++i) {
    steps->PlayFootstepSE();
    voice->PlaySwordSwap();
    voice->PlayLevelUp();
  }
  int footsteps = 0;
  for (const auto& r : engine::audio::PlayLog()) {
    // A search from the end limited to position 0 can match only there, which makes this a prefix
    // test.
    if (r.clip.rfind("Footstep", 0) == 0) {
      ++footsteps;
      continue;
    }
    EXPECT_FLOAT_EQ(r.pitch, 1.0f) << r.clip << " after a footstep";
  }
  EXPECT_EQ(footsteps, 5);
}

}  // namespace
