/*
 * Builds the battlefield from primitive parts: the ground with its paths and border, the egg on
 * its pedestal, a gate, and the rocks and trees. The field and the scenery create their own root
 * objects, while the egg and gate builders hang their parts below an object the caller passes in,
 * at positions relative to it. Parts sent through BlockView carry a query-only box for the camera;
 * the ground and the egg have ordinary solid colliders instead. No state is kept between calls, so
 * a second call builds everything again.
 */
#include "content/combat/FieldModels.h"

#include <cmath>
#include <string>

#include "content/combat/Parts.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace combatcontent {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using engine::render::PrimitiveShape;

namespace {
// Scenery stops the camera's view (it comes in before it) but not the fighters walking past:
// the box, `fill` of the part's own size, meets only the camera's casts.
GameObject* BlockView(GameObject* part, float fill = 1.0f) {
  auto* box = part->AddComponent<engine::BoxCollider>();
  box->queryOnly = true;
  // Measured in the part's own space, so the part's scale stretches it: 0.7 on leaves 2.6 wide
  // gives a box 1.82 wide.
  box->size = Vec3(fill);
  return part;
}
}  // namespace

GameObject* BuildField(engine::World& w) {
  GameObject* field = w.CreateGameObject("Field");
  field->tag = "Field";
  auto* ground = field->AddComponent<engine::render::MeshRenderer>();
  // The mesh is made at full size rather than scaled up, because a scale on the field would also
  // stretch the paths and walls hanging from it.
  ground->mesh = engine::render::Share(engine::render::MakePlane(kFieldSize, kFieldSize));
  ground->material.color = Vec4(0.42f, 0.62f, 0.32f, 1.0f);
  ground->castShadows = false;
  auto* solid = field->AddComponent<engine::BoxCollider>();
  solid->size = Vec3(kFieldSize, 1.0f, kFieldSize);
  // The box is 1 thick, so lowering it by half puts its top at y 0, level with the visible ground.
  solid->center = Vec3(0.0f, -0.5f, 0.0f);

  // A darker ring of earth around the egg and paths to the four gates. They lie on the ground, too
  // flat to cast a shadow.
  for (GameObject* earth : {Part(w, "Clearing", &field->transform(), PrimitiveShape::Cylinder, {0, 0.01f, 0},
                                 {16, 0.02f, 16}, {0.55f, 0.48f, 0.34f, 1}),
                            Part(w, "PathNS", &field->transform(), PrimitiveShape::Box, {0, 0.005f, 0}, {4, 0.01f, 90},
                                 {0.58f, 0.52f, 0.38f, 1}),
                            Part(w, "PathEW", &field->transform(), PrimitiveShape::Box, {0, 0.005f, 0}, {90, 0.01f, 4},
                                 {0.58f, 0.52f, 0.38f, 1})})
    earth->GetComponent<engine::render::MeshRenderer>()->castShadows = false;

  // Low walls along the edge: the hero stays within 48 of the centre.
  const Vec4 wall{0.5f, 0.45f, 0.42f, 1.0f};
  // The walls are centred on the field's edge, so half of their thickness of 1 stands inside it.
  const float h = kFieldSize / 2.0f;
  // The boxes of the four walls are query-only, so they stop the camera's view but do not hold a
  // fighter in.
  BlockView(Part(w, "BorderN", &field->transform(), PrimitiveShape::Box, {0, 0.5f, h}, {kFieldSize, 1, 1}, wall));
  BlockView(Part(w, "BorderS", &field->transform(), PrimitiveShape::Box, {0, 0.5f, -h}, {kFieldSize, 1, 1}, wall));
  BlockView(Part(w, "BorderE", &field->transform(), PrimitiveShape::Box, {h, 0.5f, 0}, {1, 1, kFieldSize}, wall));
  BlockView(Part(w, "BorderW", &field->transform(), PrimitiveShape::Box, {-h, 0.5f, 0}, {1, 1, kFieldSize}, wall));
  return field;
}

// Builds the egg below `life` and returns the jewels in order of their number, so a caller can
// address each one by index.
std::vector<GameObject*> BuildEggModel(engine::World& w, GameObject* life) {
  engine::Transform* root = &life->transform();
  Part(w, "Pedestal", root, PrimitiveShape::Cylinder, {0, 0.2f, 0}, {2.6f, 0.4f, 2.6f}, {0.62f, 0.6f, 0.58f, 1});
  Part(w, "PedestalTop", root, PrimitiveShape::Cylinder, {0, 0.45f, 0}, {2.0f, 0.1f, 2.0f}, {0.75f, 0.72f, 0.66f, 1});
  // A joint of its own for shell, jewels and crown, so the egg can be moved without its pedestal.
  GameObject* egg = w.CreateGameObject("Egg", root);
  Part(w, "Shell", &egg->transform(), PrimitiveShape::Sphere, {0, 1.45f, 0}, {1.5f, 1.95f, 1.5f},
       {0.97f, 0.93f, 0.82f, 1});
  std::vector<GameObject*> jewels;
  for (int i = 0; i < 6; ++i) {
    // Six jewels 60 degrees apart, the odd ones 0.25 higher. Jewel 1 sits at x 0.64, y 1.6, z
    // 0.37; the distance of 0.74 is just under the shell's half width of 0.75, so about half of
    // each jewel stands out.
    const float a = static_cast<float>(i) * 60.0f;
    const float rad = glm::radians(a);
    GameObject* j = Part(w, ("Jewel" + std::to_string(i)).c_str(), &egg->transform(), PrimitiveShape::Sphere,
                         {0.74f * std::sin(rad), 1.35f + 0.25f * static_cast<float>(i % 2), 0.74f * std::cos(rad)},
                         {0.24f, 0.3f, 0.24f}, {0.9f, 0.2f, 0.25f, 1});
    j->transform().SetLocalEulerAngles({0, a, 0});
    jewels.push_back(j);
  }
  Part(w, "Crown", &egg->transform(), PrimitiveShape::Cone, {0, 2.55f, 0}, {0.3f, 0.35f, 0.3f},
       {0.95f, 0.8f, 0.25f, 1});
  // The solid part goes on `life` itself, not on the egg joint. It reaches from the ground to 2.8,
  // just over the crown's top.
  auto* solid = life->AddComponent<engine::CapsuleCollider>();
  solid->radius = 0.9f;
  solid->height = 2.8f;
  solid->center = {0, 1.4f, 0};
  return jewels;
}

void BuildGateModel(engine::World& w, GameObject* gate) {
  engine::Transform* root = &gate->transform();
  const Vec4 stone{0.45f, 0.4f, 0.45f, 1};
  const Vec4 dark{0.2f, 0.12f, 0.2f, 1};
  // The pillars' inner faces are at 1.75 either side, leaving an opening of 3.5 for the portal,
  // which is 3.4 wide.
  BlockView(Part(w, "PillarL", root, PrimitiveShape::Box, {-2.2f, 2.0f, 0}, {0.9f, 4.0f, 0.9f}, stone));
  BlockView(Part(w, "PillarR", root, PrimitiveShape::Box, {2.2f, 2.0f, 0}, {0.9f, 4.0f, 0.9f}, stone));
  BlockView(Part(w, "Lintel", root, PrimitiveShape::Box, {0, 4.3f, 0}, {5.4f, 0.7f, 1.0f}, stone));
  // Gets no view box, so the camera's casts pass through the opening.
  Part(w, "Portal", root, PrimitiveShape::Box, {0, 1.9f, 0.05f}, {3.4f, 3.8f, 0.1f}, dark);
  GameObject* tower = w.CreateGameObject("GateTower", root);
  // Slightly below the lintel's top at 4.65, so no gap shows under the spire.
  tower->transform().SetLocalPosition({0, 4.6f, 0});
  BlockView(Part(w, "Spire", &tower->transform(), PrimitiveShape::Cylinder, {0, 1.0f, 0}, {0.6f, 2.0f, 0.6f}, stone));
  Part(w, "Roof", &tower->transform(), PrimitiveShape::Cone, {0, 2.5f, 0}, {1.1f, 1.0f, 1.1f}, {0.7f, 0.15f, 0.15f, 1});
  Part(w, "Flame", &tower->transform(), PrimitiveShape::Sphere, {0, 3.2f, 0}, {0.45f, 0.45f, 0.45f},
       {1.0f, 0.55f, 0.1f, 1});
}

void BuildScenery(engine::World& w) {
  GameObject* root = w.CreateGameObject("Scenery");
  // Fixed places, so that every run looks the same; clear of the gates and the paths.
  const Vec3 rocks[] = {{18, 0, 22}, {-24, 0, 15}, {30, 0, -26}, {-16, 0, -30}, {38, 0, 12}, {-38, 0, -10}};
  int n = 0;
  for (Vec3 p : rocks) {
    // Raised 0.5 at a height of 1.3, so the lowest 0.15 is sunk in the ground.
    GameObject* r = Part(w, ("Rock" + std::to_string(n++)).c_str(), &root->transform(), PrimitiveShape::Sphere,
                         p + Vec3(0, 0.5f, 0), {2.2f, 1.3f, 1.8f}, {0.55f, 0.55f, 0.58f, 1});
    // The name above has already raised n, so Rock0 is turned by 37 degrees and Rock5 by 222.
    r->transform().SetLocalEulerAngles({0, 37.0f * static_cast<float>(n), 0});
    // Smaller than the part because a round rock does not fill the corners of its box.
    BlockView(r, 0.8f);
  }
  const Vec3 trees[] = {{12, 0, 34},   {-12, 0, 36}, {34, 0, 34}, {-34, 0, 34}, {34, 0, -34},
                        {-34, 0, -34}, {40, 0, -4},  {-42, 0, 6}, {8, 0, -40},  {-8, 0, -38}};
  // Starts the count afresh, so the trees are numbered from 0 as well.
  n = 0;
  for (Vec3 p : trees) {
    GameObject* t = w.CreateGameObject("Tree" + std::to_string(n++), &root->transform());
    t->transform().SetLocalPosition(p);
    BlockView(Part(w, "Trunk", &t->transform(), PrimitiveShape::Cylinder, {0, 1.0f, 0}, {0.5f, 2.0f, 0.5f},
                   {0.45f, 0.3f, 0.18f, 1}));
    // The cone starts at 1.6, below the trunk's top at 2, which hides the joint. Its box is cut to
    // 0.7 since a cone leaves much of the space near its tip empty.
    BlockView(Part(w, "Leaves", &t->transform(), PrimitiveShape::Cone, {0, 3.2f, 0}, {2.6f, 3.2f, 2.6f},
                   {0.2f, 0.45f, 0.22f, 1}),
              0.7f);
  }
}

}  // namespace combatcontent
