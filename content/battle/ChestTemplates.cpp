// The chests and pickups of the battlefield: the treasure chest (gold trim, a jewel on the lid),
// the bonus chest (blue with a play mark), the glowing energy crystal and the equipment box. Each
// has a trigger volume the hero walks into.
#include "content/combat/Parts.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/defences/BonusChestController.h"
#include "game/defences/HihouChestController.h"
#include "game/defences/MtEnergyController.h"
#include "game/ui/battle/EndlessRotate.h"

namespace battlecontent {

namespace {

using combatcontent::Part;
using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Shape = engine::render::PrimitiveShape;

void Trigger(GameObject* o, Vec3 size) {
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->center = {0, size.y * 0.5f, 0};
}

// A chest of `body` colour with trim and a lid, its front towards +z.
GameObject* Chest(engine::World& w, const char* name, Vec4 body, Vec4 trim) {
  GameObject* o = w.CreateGameObject(name);
  Part(w, "Body", &o->transform(), Shape::Box, {0, 0.3f, 0}, {1.0f, 0.6f, 0.7f}, body);
  Part(w, "Lid", &o->transform(), Shape::Box, {0, 0.7f, 0}, {1.04f, 0.22f, 0.74f}, body * 1.15f);
  Part(w, "TrimLeft", &o->transform(), Shape::Box, {-0.42f, 0.42f, 0}, {0.1f, 0.86f, 0.76f}, trim);
  Part(w, "TrimRight", &o->transform(), Shape::Box, {0.42f, 0.42f, 0}, {0.1f, 0.86f, 0.76f}, trim);
  Part(w, "Lock", &o->transform(), Shape::Box, {0, 0.55f, 0.37f}, {0.18f, 0.22f, 0.06f}, trim);
  Trigger(o, {1.4f, 1.2f, 1.2f});
  return o;
}

GameObject* BuildHihoBox(engine::World& w) {
  GameObject* o = Chest(w, "HihoBox", {0.55f, 0.3f, 0.12f, 1}, {1.0f, 0.82f, 0.25f, 1});
  Part(w, "Jewel", &o->transform(), Shape::Sphere, {0, 0.88f, 0}, {0.24f, 0.24f, 0.24f}, {0.95f, 0.2f, 0.35f, 1});
  o->AddComponent<HihouChestController>();
  return o;
}

GameObject* BuildBonusChest(engine::World& w) {
  GameObject* o = Chest(w, "BonusChest", {0.15f, 0.3f, 0.7f, 1}, {0.85f, 0.9f, 1.0f, 1});
  // A play mark on the lid: the chest opens with a video.
  GameObject* mark =
      Part(w, "PlayMark", &o->transform(), Shape::Cone, {0, 1.0f, 0}, {0.3f, 0.3f, 0.3f}, {1.0f, 0.55f, 0.15f, 1});
  mark->transform().SetLocalEulerAngles({0, 0, -90});
  o->AddComponent<BonusChestController>();
  return o;
}

GameObject* BuildMtEnergy(engine::World& w) {
  GameObject* o = w.CreateGameObject("MtEnergy");
  GameObject* gem = w.CreateGameObject("Gem", &o->transform());
  gem->transform().SetLocalPosition({0, 0.8f, 0});
  gem->AddComponent<EndlessRotate>()->rotateY = 90.0f;
  Part(w, "Core", &gem->transform(), Shape::Sphere, {0, 0, 0}, {0.45f, 0.7f, 0.45f}, {0.4f, 0.9f, 1.0f, 1});
  GameObject* glow =
      Part(w, "Glow", &gem->transform(), Shape::Sphere, {0, 0, 0}, {0.8f, 1.0f, 0.8f}, {0.55f, 0.95f, 1.0f, 0.35f});
  glow->GetComponent<engine::render::MeshRenderer>()->material.shading = engine::render::Shading::Unlit;
  Trigger(o, {1.0f, 1.6f, 1.0f});
  o->AddComponent<MtEnergyController>()->mtKbn = 1;
  return o;
}

GameObject* BuildSobiBox(engine::World& w) {
  GameObject* o = Chest(w, "SobiBox", {0.45f, 0.47f, 0.52f, 1}, {0.2f, 0.22f, 0.26f, 1});
  GameObject* sword =
      Part(w, "SwordMark", &o->transform(), Shape::Box, {0, 0.86f, 0}, {0.08f, 0.06f, 0.6f}, {0.85f, 0.9f, 1.0f, 1});
  sword->transform().SetLocalEulerAngles({0, 45, 0});
  o->AddComponent<MtEnergyController>()->mtKbn = 2;
  return o;
}

const bool kRegistered = [] {
  engine::World::RegisterDefaultTemplate("Prefab/HihoBox", BuildHihoBox);
  engine::World::RegisterDefaultTemplate("Prefab/BonusChest", BuildBonusChest);
  engine::World::RegisterDefaultTemplate("Prefab/MtEnergy", BuildMtEnergy);
  engine::World::RegisterDefaultTemplate("Prefab/SobiBox", BuildSobiBox);
  return true;
}();

}  // namespace

}  // namespace battlecontent
