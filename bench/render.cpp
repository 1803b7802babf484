// Frame cost of a battle-sized scene drawn offscreen: 300 build objects, 15 characters of several
// parts, 30 floating labels, ground, light and shadows. Each frame ends with glFinish so the time
// is the GPU's too. Compare the variants as ratios: shared meshes (instanced) against one mesh per
// object, and with against without shadows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace {

using namespace engine;
using namespace engine::render;

// Every variant renders at this one size, so fill cost stays equal and the ratios show only the
// difference in meshes or shadows.
constexpr int kW = 1280, kH = 720;

// Picks the variant under test. With `shared` true the mesh from Primitive is handed out as it is;
// with false it is dereferenced and copied into a new Mesh, so each call yields a separate object
// with equal geometry.
std::shared_ptr<const Mesh> MeshFor(PrimitiveShape shape, bool shared) {
  if (shared) return Primitive(shape);
  // A private copy of the same shape: the renderer cannot batch it with the others.
  return Share(Mesh(*Primitive(shape)));
}

// Position and scale are local: with a null parent they are world values, while under a
// character's root they are offsets from it, so moving the root moves the whole figure.
void Part(World& w, Transform* parent, PrimitiveShape shape, bool shared, Vec4 color, Vec3 pos, Vec3 scale) {
  GameObject* o = w.CreateGameObject("Part", parent);
  o->AddComponent<MeshRenderer>(MeshFor(shape, shared), color);
  o->transform().SetLocalPosition(pos);
  o->transform().SetLocalScale(scale);
}

// Fills the world with 1 ground plane, 300 build objects and 15 * 7 = 105 body parts, which makes
// 406 mesh renderers, plus the 30 labels. Both flags leave these counts and positions unchanged;
// keep it so, or the variants can no longer be compared.
void BuildBattle(World& w, bool sharedMeshes, bool shadows) {
  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition(Vec3(0, 14, -22));
  cam->transform().LookAt(Vec3(0, 0, 4));
  GameObject* sun = w.CreateGameObject("Sun");
  sun->AddComponent<Light>()->shadows = shadows;
  sun->transform().SetRotation(LookRotation(glm::normalize(Vec3(0.5f, -1.0f, 0.4f))));
  // The ground takes the shared mesh in every variant, since there is only one of it.
  Part(w, nullptr, PrimitiveShape::Plane, true, Vec4(0.55f, 0.72f, 0.42f, 1), Vec3(0), Vec3(10, 1, 10));

  // 300 build objects: blocks, steps and posts spread over the field.
  const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere};
  for (int i = 0; i < 300; ++i) {
    // Twenty columns by fifteen rows, 2.2 apart; `i / 20` is an integer division that gives the
    // row. Object 0 lies at (-21, -8) and object 299, in column 19 of row 14, at (20.8, 22.8).
    const float x = static_cast<float>(i % 20) * 2.2f - 21.0f, z = static_cast<float>(i / 20) * 2.2f - 8.0f;
    // The shapes take turns, which gives 100 of each, and red grows by 0.002 per object, so
    // objects that share a mesh still differ in colour.
    Part(w, nullptr, shapes[i % 3], sharedMeshes, Vec4(0.6f + 0.002f * i, 0.5f, 0.4f, 1), Vec3(x, 0.5f, z), Vec3(1.0f));
  }
  // 15 characters of seven parts each.
  for (int c = 0; c < 15; ++c) {
    GameObject* root = w.CreateGameObject("Character");
    root->transform().SetPosition(Vec3(static_cast<float>(c) * 2.5f - 17.5f, 0, -3.0f));
    Transform* t = &root->transform();
    const Vec4 skin(0.95f, 0.8f, 0.65f, 1), cloth(0.3f, 0.4f, 0.8f, 1);
    Part(w, t, PrimitiveShape::Capsule, sharedMeshes, cloth, Vec3(0, 1.1f, 0), Vec3(0.6f, 0.45f, 0.4f));
    Part(w, t, PrimitiveShape::Sphere, sharedMeshes, skin, Vec3(0, 1.85f, 0), Vec3(0.5f));
    Part(w, t, PrimitiveShape::Box, sharedMeshes, cloth, Vec3(-0.4f, 1.2f, 0), Vec3(0.15f, 0.6f, 0.15f));
    Part(w, t, PrimitiveShape::Box, sharedMeshes, cloth, Vec3(0.4f, 1.2f, 0), Vec3(0.15f, 0.6f, 0.15f));
    Part(w, t, PrimitiveShape::Cylinder, sharedMeshes, skin, Vec3(-0.15f, 0.35f, 0), Vec3(0.2f, 0.35f, 0.2f));
    Part(w, t, PrimitiveShape::Cylinder, sharedMeshes, skin, Vec3(0.15f, 0.35f, 0), Vec3(0.2f, 0.35f, 0.2f));
    Part(w, t, PrimitiveShape::Box, sharedMeshes, Vec4(0.8f, 0.8f, 0.9f, 1), Vec3(0.55f, 1.2f, 0.4f),
         Vec3(0.08f, 0.08f, 1.0f));
  }
  // 30 floating labels.
  for (int i = 0; i < 30; ++i) {
    GameObject* o = w.CreateGameObject("DamageText");
    auto* text = o->AddComponent<TextMesh>();
    // The numbers run from 100 to 1173, so the labels mix three and four digits.
    text->text = std::to_string(100 + i * 37);
    text->billboard = true;
    text->color = Vec4(1, 0.2f, 0.1f, 1);
    // Two rows of 15 over the characters' own x positions: label 16 is in column 1 of row 1, at x
    // = -15 and y = 3.1.
    o->transform().SetPosition(Vec3(static_cast<float>(i % 15) * 2.5f - 17.5f, 2.6f + 0.5f * (i / 15), -3.0f));
  }
}

void RenderBattle(benchmark::State& state, bool sharedMeshes, bool shadows) {
  std::string why;
  // Declared before the renderer and the world, so it is destroyed after them and is still there
  // while they are torn down.
  auto context = OffscreenContext::Create(kW, kH, &why);
  if (!context) {
    state.SkipWithError(("no OpenGL ES 3 context: " + why).c_str());
    return;
  }
  auto renderer = Renderer::Create();
  World world;
  BuildBattle(world, sharedMeshes, shadows);
  world.Step(1.0f / 60.0f);
  renderer->Render(world, kW, kH);  // uploads meshes and glyphs outside the timing
  renderer->Finish();
  // The timed part is a world step plus the render and the wait for the GPU, so the step's cost is
  // in each figure and pulls the ratios slightly towards 1.
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    renderer->Render(world, kW, kH);
    renderer->Finish();
  }
  // Read once after the loop and stored as plain counters, so the values are not divided by the
  // iterations or the time.
  const RenderStats s = renderer->stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["meshesDrawn"] = s.meshesDrawn;
}

void BM_RenderBattle(benchmark::State& state) { RenderBattle(state, true, true); }
void BM_RenderBattleOneMeshPerObject(benchmark::State& state) { RenderBattle(state, false, true); }
void BM_RenderBattleNoShadows(benchmark::State& state) { RenderBattle(state, true, false); }

// Real time is measured because a thread waiting for the GPU may use little CPU time.
BENCHMARK(BM_RenderBattle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderBattleOneMeshPerObject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderBattleNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
