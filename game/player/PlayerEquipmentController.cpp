/*
 * Swaps the weapon model in the hero's hand and keeps the swing code pointed at the current one.
 * Awake finds the hand bone through the weapon placed there, and UpdateEquipment then looks up the
 * item, removes the old model, creates the new one in the same pose and passes model and trail to
 * SwordAttack and MyCharaController. The child name "Weapon" links these steps, since each later
 * swap or removal finds the model by it.
 */
#include "game/player/PlayerEquipmentController.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/GameManager.h"
#include "game/player/MyCharaController.h"
#include "game/player/SwordAttack.h"
#include "game/rules/SaveData.h"

using Equip = void (PlayerEquipmentController::*)(int);
// The cast picks the one-argument overload, as the bare name is ambiguous between the two.
ENGINE_METHODS(PlayerEquipmentController,
               engine::MakeMethod<static_cast<Equip>(&PlayerEquipmentController::UpdateEquipment)>("UpdateEquipment"),
               ENGINE_METHOD(PlayerEquipmentController, DestroyWeapon),
               ENGINE_METHOD(PlayerEquipmentController, UpdateWeaponImage));

namespace {
// The first object named `name` below `t`, breadth first.
engine::Transform* FindBelow(engine::Transform& t, std::string_view name) {
  // The search starts at the children, so the root itself never matches. A destroyed object is
  // skipped, but its children are still searched.
  std::vector<engine::Transform*> level(t.children().begin(), t.children().end());
  while (!level.empty()) {
    std::vector<engine::Transform*> next;
    for (engine::Transform* c : level) {
      if (!c->gameObject().IsDestroyed() && c->gameObject().name == name) return c;
      next.insert(next.end(), c->children().begin(), c->children().end());
    }
    level = std::move(next);
  }
  return nullptr;
}
}  // namespace

// A hand that is already set is kept. Otherwise it is the parent of the nearest "Weapon" below the
// hero, so without such a child there is no hand and UpdateEquipment changes only CrSobiData.
void PlayerEquipmentController::Awake() {
  for (int i = 0; i < 6; ++i) SwordPrefab[i] = "Prefab/Sword" + std::to_string(i);
  if (!WeaponHaveHand)
    if (engine::Transform* weapon = FindBelow(transform(), "Weapon"))
      if (engine::Transform* hand = weapon->parent()) WeaponHaveHand = &hand->gameObject();
}

// An unknown number leaves CrSobiData as it was, so the previous item's model is built again. With
// dispFlg false the old model is still removed, which leaves the hand empty.
void PlayerEquipmentController::UpdateEquipment(int newSobiSNum, bool dispFlg) {
  for (const SobiData& s : SaveData::Instance().SwordSobiList)
    if (s.SNum == newSobiSNum) {
      CrSobiData = s;
      break;
    }
  engine::GameObject* hand = WeaponHaveHand.get();
  if (!hand) return;
  engine::Vec3 pos{0.0f}, scale{1.0f};
  engine::Quat rot = engine::IdentityQuat();
  // The new model inherits the local pose of the old one; with an empty hand it gets zero offset,
  // no rotation and scale 1.
  if (engine::Transform* old = hand->transform().Find("Weapon")) {
    pos = old->localPosition();
    scale = old->localScale();
    rot = old->localRotation();
    // Renamed at once so that the new model is the one found by name from now on.
    old->gameObject().name = "Weapon(Old)";
    world().Destroy(&old->gameObject());
  }
  if (!dispFlg) return;
  // A kind outside 0 to 5 falls back to model 0, which keeps the index inside SwordPrefab.
  const int kind = CrSobiData.sobiNo >= 0 && CrSobiData.sobiNo < 6 ? CrSobiData.sobiNo : 0;
  engine::GameObject* model = world().Instantiate(SwordPrefab[kind], &hand->transform());
  model->transform().SetLocalPosition(pos);
  model->transform().SetLocalScale(scale);
  model->transform().SetLocalRotation(rot);
  model->name = "Weapon";
  model->tag = "PlayerDamageObj";
  auto* box = model->GetComponent<engine::BoxCollider>();
  engine::render::TrailRenderer* trail = nullptr;
  if (engine::GameObject* trailObj = world().InstantiateIfPresent(SwordTrailObjPrefab, &model->transform())) {
    // The trail sits one collider height along the weapon's y axis, or 1 unit up when the model
    // has no box.
    trailObj->transform().SetLocalPosition({0.0f, box ? box->size.y : 1.0f, 0.0f});
    trail = trailObj->GetComponentInChildren<engine::render::TrailRenderer>(true);
  }
  // Both receivers must get the new references here, because the old model and its trail are being
  // destroyed. A null trail is passed on as well and replaces the old one.
  if (auto* swing = gameObject().GetComponent<SwordAttack>()) {
    swing->SetWeapon(model);
    swing->SetTrail(trail);
  }
  if (auto* hero = gameObject().GetComponent<MyCharaController>()) hero->SetTrail(trail);
  // The collider stays off until Attack1Start enables it, so a weapon merely held does not touch
  // enemies.
  if (box) box->SetEnabled(false);
}

void PlayerEquipmentController::DestroyWeapon() {
  if (engine::GameObject* hand = WeaponHaveHand.get())
    if (engine::Transform* old = hand->transform().Find("Weapon")) world().Destroy(&old->gameObject());
}

void PlayerEquipmentController::UpdateWeaponImage() {
  // The battle screen's weapon picture belongs to the run controller.
  engine::GameObject* gmObj = world().FindWithTag("GameManager");
  const engine::Arg kind[] = {CrSobiData.sobiNo};
  if (gmObj && !gmObj->SendMessage("UpdateWeaponImage", kind))
    engine::LogWarning("the run controller shows no weapon picture");
}
