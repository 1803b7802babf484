// The egg (tag "Life"): floating numbers for its life changes, its shattering at game over, its
// clear sequence and showing or hiding the model with its jewels.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SFXManager;

class LifeController : public engine::Behaviour {
 public:
  std::string ClearEffect = "Prefab/EggClearEffect";
  engine::Ref<engine::GameObject> EggObj;
  std::string damageTextPrefab = "DamageText";
  engine::Ref<SFXManager> E_EFX;
  // Set once the model has been shattered (tests and the dump read it).
  bool exploded = false;

  void Awake() override;

  // The run controller's egg life change, reachable on the egg by name.
  void updateBaseLife(int zobun, bool dispFlg);
  void DispZobunHp(int zobunHp);
  void EggExposion(float delay);
  void EggExprosionProc();
  void ClearProck();
  void EggActive(bool activeFlg);
  void EggDelete();
  void DumpFields(nlohmann::ordered_json& out) const override;
};
