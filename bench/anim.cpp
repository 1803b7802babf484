// Cost of a battle's animators and tweens per frame: 100 fighters with a ten-part rig posed every
// frame against the same fighters without poses, and 100 floating numbers (a jump and a scale in a
// sequence) against 100 single moves. Compare the pairs as ratios.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// The order matters: each part is created as a child of the one before it, so the ten names form a
// single chain ten levels deep.
const char* const kParts[] = {"Hips", "Spine", "Head", "ArmL", "ArmR", "HandR", "LegL", "LegR", "FootL", "FootR"};

// States, parameters and transitions are the same with and without poses, so the difference
// between the two runs is the cost of posing. The clips are built either way, before timing
// starts.
std::shared_ptr<AnimatorController> Controller(bool poses) {
  auto c = std::make_shared<AnimatorController>("Fighter");
  c->Trigger("AtkTrg").Trigger("DeathTrg").Bool("Moving").Float("Input Z").Float("Input X").Float("AtkSpeed", 1.0f);
  PoseClip run, strike;
  for (const char* p : kParts) {
    // The first and last keys are equal, so the looping states that use this clip repeat without a
    // jump.
    run.Rotate(p, {{0.0f, {-20, 0, 0}}, {0.5f, {20, 0, 0}}, {1.0f, {-20, 0, 0}}});
    strike.Rotate(p, {{0.0f, {0, 0, 0}}, {0.3f, {-60, 10, 0}}, {1.0f, {0, 0, 0}}});
  }
  auto& idle = c->AddState("Idle", 1.0f, true);
  auto& walk = c->AddState("Run", 0.6f, true);
  auto& attack = c->AddState("Attack1", 0.8f).Speed(1.0f, "AtkSpeed");
  c->AddState("Death", 2.0f);
  if (poses) {
    idle.Pose(run);
    walk.Pose(run);
    attack.Pose(strike);
  }
  c->AddTransition("Idle", "Run").When("Moving");
  c->AddTransition("Run", "Idle").When("Moving", ConditionMode::IfNot);
  c->AddTransition("Idle", "Attack1").When("AtkTrg");
  c->AddTransition("Run", "Attack1").When("AtkTrg");
  c->AddTransition("Attack1", "Idle").ExitTime(1.0f);
  // The benchmark does not set this trigger, so the fighters keep switching among the other three
  // states.
  c->AddAnyStateTransition("Death").When("DeathTrg");
  return c;
}

void Animators(benchmark::State& state, bool poses) {
  World world;
  auto controller = Controller(poses);
  std::vector<Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    GameObject* o = world.CreateGameObject("Enemy" + std::to_string(i));
    Transform* parent = &o->transform();
    for (const char* p : kParts) parent = &world.CreateGameObject(p, parent)->transform();
    animators.push_back(o->AddComponent<Animator>(controller));
  }
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < animators.size(); ++i) {
      // Neighbours are in opposite states and all swap every 50 frames, one second at this step.
      // Fighter 0 moves in frames 0 to 49 and stands in 50 to 99.
      animators[i]->SetBool("Moving", (frame / 50 + i) % 2 == 0);
      animators[i]->SetFloat("Input Z", 3.0f, 0.1f, 0.02f);
      // Attacks are spread out so that no frame bears them all: one or two of the 100 fighters are
      // triggered per frame. In frame 0 these are numbers 0 and 90.
      if ((frame + i) % 90 == 0) animators[i]->SetTrigger("AtkTrg");
    }
    world.Step(0.02f);
    ++frame;
  }
}

void BM_AnimatorsWithPoses(benchmark::State& state) { Animators(state, true); }
void BM_AnimatorsWithoutPoses(benchmark::State& state) { Animators(state, false); }

void Tweens(benchmark::State& state, bool sequences) {
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 100; ++i) objects.push_back(world.CreateGameObject("DamageText"));
  int frame = 0;
  for (auto _ : state) {
    // Every 30 frames (0.6 s) the previous tweens end and new ones start.
    if (frame % 30 == 0) {
      for (GameObject* o : objects) {
        Transform& t = o->transform();
        // Join runs the scale alongside the jump, so a sequence holds two tweens for each object
        // against the single move. Targets are relative to the current position, so each round
        // starts where the last one ended.
        if (sequences)
          DOSequence(world)
              .Append(DOJump(t, t.position() + Vec3(0, 0.1f, 1), 0.5f, 1, 0.6f))
              .Join(DOScale(t, Vec3(-0.9f, 0.9f, 1.0f), 0.6f));
        else
          DOMove(t, t.position() + Vec3(0, 0.1f, 1), 0.6f);
      }
    }
    world.Step(0.02f);
    ++frame;
  }
}

void BM_TweenSequences(benchmark::State& state) { Tweens(state, true); }
void BM_TweenMoves(benchmark::State& state) { Tweens(state, false); }

}  // namespace

BENCHMARK(BM_AnimatorsWithPoses);
BENCHMARK(BM_AnimatorsWithoutPoses);
BENCHMARK(BM_TweenSequences);
BENCHMARK(BM_TweenMoves);
BENCHMARK_MAIN();
