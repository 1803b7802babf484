// Holds the equipped weapon in the hero's hand: replaces the "Weapon" child of the hand bone by
// the model of the weapon kind, with its trail, and hands both to the swing and the trail switch.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"

class PlayerEquipmentController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> WeaponHaveHand;
  std::array<std::string, 6> SwordPrefab;
  SobiData CrSobiData;
  std::string SwordTrailObjPrefab = "Prefab/SwordTrail";

  void Awake() override;
  void UpdateEquipment(int newSobiSNum) { UpdateEquipment(newSobiSNum, true); }
  void UpdateEquipment(int newSobiSNum, bool dispFlg);
  void DestroyWeapon();
  void UpdateWeaponImage();
};
