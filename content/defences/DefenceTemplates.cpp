// Templates of the defences: the block and the step (each its own placement preview), the
// fragments of a broken one, the treasure-9 blast, the sword soldier, the archer with its arrow,
// and the two soldier previews with the ring of their reach.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/defences/SoldierRigs.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/BuildObjectSoundController.h"
#include "game/audio/SoldierSoundController.h"
#include "game/defences/BowStringAction.h"
#include "game/defences/BuildObjHahenController.h"
#include "game/defences/BuildObjectController.h"
#include "game/defences/EffectController.h"
#include "game/defences/PutAjaster.h"
#include "game/defences/SoldierCollisionManager.h"
#include "game/defences/SoldierController.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EdThirdPersonCharacter.h"
#include "game/player/ArrowMove.h"
#include "game/player/OnStairsControl.h"

namespace defencecontent {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using engine::render::Mesh;

// Build objects fill a 2 x 2 x 2 cell less a gap, so that neighbours do not touch (the physics
// counts shapes within a few centimetres as touching, which would block the next preview).
constexpr float kCell = 1.9f;
// Serves twice, as the shade of the crate's planks and as the renderer colour of both build
// objects, so a change here reaches the step as well.
const Vec4 kLightWood{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kDarkWood{0.68f, 0.62f, 0.58f, 1.0f};

// Appends one triangle wound so that its normal points away from `inside`. The normal from the
// cross product is compared with the direction from `inside` to the triangle's centre; a negative
// dot product means it faces inwards, and swapping two corners flips it. This holds for a convex
// solid with `inside` strictly within it. A triangle without area gives zero and is added as it
// came.
void AddOutward(std::vector<Vec3>& tris, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  tris.insert(tris.end(), {a, b, c});
}

// A crate: light planks in a dark frame with a cross brace on each side; shades of white so that
// the object's material gives the colour.
std::shared_ptr<const Mesh> CrateMesh() {
  // Built on the first call and kept in the static, so all blocks share one mesh.
  static const auto mesh = [] {
    Mesh m;
    const float h = kCell * 0.5f;
    // The core is 1.82 wide against the frame's 1.9, which sets the planks 0.04 behind the frame's
    // outer faces.
    m.Append(engine::render::MakeBox(Vec3(kCell - 0.08f)), glm::translate(engine::Mat4(1.0f), {0, h, 0}), kLightWood);
    const float bar = 0.16f;
    // Twelve bars, one for each edge of the cube: three directions with four parallel edges each.
    // The two low bits of `i` choose the sides on the other two axes. For axis 1 and i = 3 the bar
    // stands upright at x = z = 0.95 - 0.08 = 0.87, so its outer faces end at 0.95, flush with the
    // cell.
    for (int axis = 0; axis < 3; ++axis)
      for (int i = 0; i < 4; ++i) {
        Vec3 size(bar), pos(0.0f);
        size[axis] = kCell;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        pos[u] = (i & 1 ? 1.0f : -1.0f) * (h - bar * 0.5f);
        pos[v] = (i & 2 ? 1.0f : -1.0f) * (h - bar * 0.5f);
        // The bars are laid out around the cube's centre; this lifts them so that the mesh stands
        // on y = 0, as the core does.
        pos.y += h;
        m.Append(engine::render::MakeBox(size), glm::translate(engine::Mat4(1.0f), pos), kDarkWood);
      }
    // The matrices apply to the box from last to first: roll by 45 degrees, move out to the side's
    // face, then turn to that side. The brace fills depths 0.86 to 0.94, so it stands out from the
    // planks at 0.91 but stays behind the frame at 0.95 and does not flicker against either.
    for (int side = 0; side < 4; ++side) {
      const float yaw = 90.0f * static_cast<float>(side);
      engine::Mat4 t = glm::rotate(engine::Mat4(1.0f), glm::radians(yaw), Vec3(0, 1, 0));
      t = glm::translate(t, {0, h, h - 0.05f});
      t = glm::rotate(t, glm::radians(45.0f), Vec3(0, 0, 1));
      m.Append(engine::render::MakeBox({kCell * 1.25f, bar * 0.8f, 0.08f}), t, kDarkWood);
    }
    // Comes after the last append so that the bounds take in every piece.
    m.RecalculateBounds();
    return engine::render::Share(std::move(m));
  }();
  return mesh;
}

// The step: a 45-degree ramp rising along +z from the ground to the top of the cell.
std::vector<Vec3> WedgeTriangles() {
  // The slope climbs 1.9 over a depth of 1.9, which makes the 45 degrees that the treads in
  // StepMesh rely on.
  const float h = kCell * 0.5f;
  // A point within the wedge for AddOutward: at z = 0.38 the slope is 1.33 high, well above this
  // point's 0.57. It has to stay inside if the shape changes, or faces turn inwards.
  const Vec3 inside(0, kCell * 0.3f, h * 0.4f);
  const Vec3 b0(-h, 0, -h), b1(h, 0, -h), b2(h, 0, h), b3(-h, 0, h), t2(h, kCell, h), t3(-h, kCell, h);
  std::vector<Vec3> tris;
  // Splits a four-cornered face along a-c. The corners must follow the face's outline, but either
  // direction will do because AddOutward settles the winding.
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    AddOutward(tris, a, b, c, inside);
    AddOutward(tris, a, c, d, inside);
  };
  quad(b0, b1, t2, t3);  // the slope
  quad(b3, b2, t2, t3);  // the back
  quad(b0, b1, b2, b3);  // the bottom
  AddOutward(tris, b0, b3, t3, inside);
  AddOutward(tris, b1, b2, t2, inside);
  return tris;
}

// Starts from the same triangles that BuildBuildObject gives the ramp's collider, so what is seen
// and what is walked on agree. The treads are in the drawn mesh only.
std::shared_ptr<const Mesh> StepMesh() {
  static const auto mesh = [] {
    const auto tris = WedgeTriangles();
    Mesh m = Mesh::FromTriangles(tris);
    // Treads across the slope: darker strips every half metre.
    const float h = kCell * 0.5f;
    // The strips lie at z = -0.7, -0.2, 0.3 and 0.8. The slope's height at z is z + h, so the
    // first sits at 0.25 plus the 0.02 that lifts it clear of the surface.
    for (int i = 0; i < 4; ++i) {
      const float z = -h + 0.25f + 0.5f * static_cast<float>(i);
      engine::Mat4 t = glm::translate(engine::Mat4(1.0f), {0, z + h + 0.02f, z});
      // Tips the strip's z axis up along the slope; the angle must follow the wedge's.
      t = glm::rotate(t, glm::radians(-45.0f), Vec3(1, 0, 0));
      m.Append(engine::render::MakeBox({kCell, 0.06f, 0.14f}), t, kDarkWood);
    }
    m.RecalculateBounds();
    return engine::render::Share(std::move(m));
  }();
  return mesh;
}

// Makes the block for objType 1 and the step for 2. The model is a child, while colliders, body
// and scripts sit on the root, where the tag is.
GameObject* BuildBuildObject(engine::World& w, int objType) {
  GameObject* o = w.CreateGameObject(objType == 1 ? "BuildBlock" : "BuildStep");
  o->tag = "PreBuildObj";
  GameObject* model = w.CreateGameObject("Model", &o->transform());
  model->AddComponent<engine::render::MeshRenderer>(objType == 1 ? CrateMesh() : StepMesh(), kLightWood);
  // Both kinds get this box as a trigger: it reports overlaps without pushing anything. It spans
  // heights 0.05 to 1.95, so it begins slightly above the ground the object stands on.
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = Vec3(kCell);
  box->center = {0, 1.0f, 0};
  if (objType == 2) {
    auto* ramp = o->AddComponent<engine::MeshCollider>();
    const auto tris = WedgeTriangles();
    ramp->vertices = tris;
    // The wedge's corners are not shared between triangles, so the index list simply counts up: 8
    // triangles, 24 vertices, indices 0 to 23.
    for (int i = 0; i < static_cast<int>(tris.size()); ++i) ramp->triangles.push_back(i);
    ramp->SetEnabled(false);  // the ramp is switched on when the step is placed
  }
  // Kinematic and without gravity, the object stays where it is put, both as a preview and once
  // placed.
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  o->AddComponent<engine::audio::AudioSource>()->playOnAwake = false;
  o->AddComponent<BuildObjectSoundController>();
  auto* put = o->AddComponent<PutAjaster>();
  // 0 marks a build object; the soldier previews use 1. The same objType goes to PutAjaster and
  // BuildObjectController, and the two must agree.
  put->putKbn = 0;
  put->objType = objType;
  o->AddComponent<BuildObjectController>()->objType = objType;
  return o;
}

// Two boxes side by side under an unscaled root, so the chunk's uneven scale does not distort the
// splinter. The root is given no collider or body here.
GameObject* BuildFragment(engine::World& w) {
  GameObject* o = w.CreateGameObject("BuildObjHahen");
  o->tag = "Effect";
  GameObject* chunk = w.CreateGameObject("Chunk", &o->transform());
  auto* r = chunk->AddComponent<engine::render::MeshRenderer>(
      engine::render::Primitive(engine::render::PrimitiveShape::Box), Vec4(0.55f, 0.36f, 0.18f, 1));
  chunk->transform().SetLocalScale({0.9f, 0.45f, 0.6f});
  r->castShadows = false;
  GameObject* splinter = w.CreateGameObject("Splinter", &o->transform());
  splinter->AddComponent<engine::render::MeshRenderer>(engine::render::Primitive(engine::render::PrimitiveShape::Box),
                                                       Vec4(0.4f, 0.26f, 0.12f, 1));
  splinter->transform().SetLocalPosition({0.3f, 0.25f, 0});
  splinter->transform().SetLocalScale({0.15f, 0.5f, 0.15f});
  o->AddComponent<BuildObjHahenController>();
  return o;
}

// A ring of embers that bursts outwards over the blast's 5-unit reach.
GameObject* BuildHihou9Effect(engine::World& w) {
  GameObject* o = w.CreateGameObject("Hihou9Effect");
  o->tag = "Effect";
  auto* ps = o->AddComponent<engine::render::ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.3f;
  // With no steady emission the whole effect is the single burst of 90 at time 0. At speed 8 for
  // 0.6 seconds an ember travels about 4.8 units, which is what ties these values to the blast's
  // reach; change them together.
  ps->emissionRate = 0;
  ps->bursts = {{0.0f, 90}};
  ps->startLifetime = 0.6f;
  ps->lifetimeSpread = 0.15f;
  ps->startSpeed = 8.0f;
  ps->speedSpread = 1.0f;
  ps->spreadAngle = 90;
  ps->startSize = 0.4f;
  ps->endSize = 0.1f;
  ps->startColor = {1.0f, 0.8f, 0.25f, 1};
  ps->endColor = {0.8f, 0.2f, 0.05f, 0};
  // Must outlast the embers' lifetime, or the ring would vanish before it has faded.
  o->AddComponent<EffectController>()->LifeTime = 1.2f;
  return o;
}

// The capsule shared by soldiers and their previews, so a preview tests the same space the soldier
// will fill. Its centre is half its height, which puts the lower end at the object's origin on the
// ground.
engine::CapsuleCollider* SoldierBody(GameObject* o, bool trigger) {
  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.35f;
  capsule->height = 1.75f;
  capsule->center = {0, 0.875f, 0};
  capsule->isTrigger = trigger;
  return capsule;
}

// Kind 1 is the sword soldier and any other value the archer, the same split as in
// BuildSoldierRig. Only the sword soldier gets an agent and the walking components; the archer
// stays at its post.
GameObject* BuildSoldier(engine::World& w, int kind) {
  GameObject* o = w.CreateGameObject(kind == 1 ? "SwordSoldier" : "ArcherSoldier");
  o->tag = "Soldier";
  // The rig comes first because the search for the bow further down needs its joints.
  BuildSoldierRig(w, o, kind);
  SoldierBody(o, false);
  auto* body = o->AddComponent<engine::Rigidbody>();
  // Keeps collisions from tipping the upright capsule over.
  body->freezeRotation = true;
  if (kind == 1) {
    body->useGravity = false;  // the agent keeps it on the ground
    auto* agent = o->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.4f;
    agent->height = 1.75f;
    agent->speed = 3.5f;
    agent->acceleration = 12.0f;
    agent->stoppingDistance = 0.5f;
  } else {
    body->mass = 40.0f;  // stands its ground when enemies push
  }
  o->AddComponent<engine::Animator>(kind == 1 ? SwordSoldierController() : ArcherController());
  o->AddComponent<engine::audio::AudioSource>()->playOnAwake = false;
  o->AddComponent<SoldierSoundController>();
  o->AddComponent<OnStairsControl>()->onStairsDrug = 10.0f;
  if (kind == 1) {
    o->AddComponent<EdThirdPersonCharacter>();
    o->AddComponent<EdAICharacterControl>();
  } else if (engine::Transform* bow = o->transform().Find(
                 "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_L/Shoulder_L/Elbow_L/Hand_L/GameScene_Bow")) {
    bow->gameObject().AddComponent<BowStringAction>();
  }
  o->AddComponent<SoldierController>()->soldierType = kind;
  o->AddComponent<SoldierCollisionManager>();
  return o;
}

// Has the soldier's rig and capsule, but as a kinematic trigger without Animator or
// SoldierController, so it stands in the rig's rest pose and pushes nothing.
GameObject* BuildSoldierPreview(engine::World& w, int kind) {
  GameObject* o = w.CreateGameObject(kind == 1 ? "PreSwordSoldier" : "PreArcherSoldier");
  o->tag = "PreBuildObj";
  BuildSoldierRig(w, o, kind);
  SoldierBody(o, true);
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  o->AddComponent<PutAjaster>()->putKbn = 1;
  // The ring on the ground of how far the soldier will strike from where it stands.
  GameObject* ring = w.CreateGameObject("ReachRing", &o->transform());
  ring->tag = "Effect";
  auto* line = ring->AddComponent<engine::render::LineRenderer>();
  // Points are relative to the ring object, so the circle moves along with the preview.
  line->useWorldSpace = false;
  line->loop = true;
  line->SetWidth(0.12f);
  line->SetColor(kind == 1 ? Vec4(1.0f, 0.55f, 0.35f, 0.85f) : Vec4(0.5f, 1.0f, 0.5f, 0.85f));
  // Asked of SoldierController itself, so that the ring cannot drift from the range stored there.
  const float radius = SoldierController::AtkRangeOf(kind);
  constexpr int kSegments = 48;
  // Points go round at steps of 7.5 degrees; i = 12 gives a quarter turn, straight ahead on +z.
  // The first point is not repeated at the end because `loop` closes the line. The height of 0.08
  // keeps it off the ground's surface.
  for (int i = 0; i < kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    line->positions.push_back({radius * std::cos(a), 0.08f, radius * std::sin(a)});
  }
  return o;
}

// The arrow is modelled along +z, tip in front and feathers behind, so whatever launches it has to
// turn its z axis to the target. The sphere is a trigger, so hits are reported without a bounce,
// and without gravity its path does not sag.
GameObject* BuildArrow(engine::World& w) {
  GameObject* o = w.CreateGameObject("Arrow");
  o->tag = "Missile";
  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 0.2f;
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->mass = 1.0f;
  body->useGravity = false;
  using engine::render::PrimitiveShape;
  GameObject* shaft = w.CreateGameObject("Shaft", &o->transform());
  shaft->AddComponent<engine::render::MeshRenderer>(engine::render::Primitive(PrimitiveShape::Box),
                                                    Vec4(0.55f, 0.38f, 0.2f, 1));
  shaft->transform().SetLocalScale({0.04f, 0.04f, 0.8f});
  GameObject* tip = w.CreateGameObject("Tip", &o->transform());
  tip->AddComponent<engine::render::MeshRenderer>(engine::render::Primitive(PrimitiveShape::Cone),
                                                  Vec4(0.75f, 0.75f, 0.8f, 1));
  tip->transform().SetLocalPosition({0, 0, 0.45f});
  // Turns the cone's upright axis onto +z. Scale applies before rotation, so the 0.14 is measured
  // along the arrow.
  tip->transform().SetLocalEulerAngles({90, 0, 0});
  tip->transform().SetLocalScale({0.1f, 0.14f, 0.1f});
  GameObject* feathers = w.CreateGameObject("Feathers", &o->transform());
  feathers->AddComponent<engine::render::MeshRenderer>(engine::render::Primitive(PrimitiveShape::Box),
                                                       Vec4(0.95f, 0.95f, 0.9f, 1));
  feathers->transform().SetLocalPosition({0, 0, -0.38f});
  feathers->transform().SetLocalScale({0.14f, 0.02f, 0.16f});
  o->AddComponent<ArrowMove>();
  return o;
}

// Ties each prefab name to the function that builds it; the lambdas fix the kind for builders that
// serve two prefabs. The names are plain strings, so a changed one has to change wherever the
// prefab is requested.
bool Register() {
  engine::World::RegisterDefaultTemplate("Prefab/BuildBlock", [](engine::World& w) { return BuildBuildObject(w, 1); });
  engine::World::RegisterDefaultTemplate("Prefab/BuildStep", [](engine::World& w) { return BuildBuildObject(w, 2); });
  engine::World::RegisterDefaultTemplate("Prefab/BuildObjHahen", BuildFragment);
  engine::World::RegisterDefaultTemplate("Prefab/Hihou9Effect", BuildHihou9Effect);
  engine::World::RegisterDefaultTemplate("Prefab/SwordSoldier", [](engine::World& w) { return BuildSoldier(w, 1); });
  engine::World::RegisterDefaultTemplate("Prefab/ArcherSoldier", [](engine::World& w) { return BuildSoldier(w, 2); });
  engine::World::RegisterDefaultTemplate("Prefab/PreSwordSoldier",
                                         [](engine::World& w) { return BuildSoldierPreview(w, 1); });
  engine::World::RegisterDefaultTemplate("Prefab/PreArcherSoldier",
                                         [](engine::World& w) { return BuildSoldierPreview(w, 2); });
  engine::World::RegisterDefaultTemplate("Prefab/Arrow", BuildArrow);
  return true;
}

// Its initialiser runs Register during static initialisation, with no call from elsewhere.
// Everything here has internal linkage, so if this is put into a static library the linker may
// leave the object file out, and the templates with it.
[[maybe_unused]] const bool kRegistered = Register();

}  // namespace
}  // namespace defencecontent
