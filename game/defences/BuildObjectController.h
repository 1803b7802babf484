// A placed block or step: its life and floating numbers, its breaking into three fragments, the
// treasure effects that act through it (9: a blast when it breaks, 10: double life, 19: a damage
// aura) and the navigation updates it causes. The same object was the placement preview before.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class GameManager;
class BuildObjectSoundController;

class BuildObjectController : public engine::Behaviour {
 public:
  static constexpr float kDef = 10.0f;
  static constexpr float kNavUpdateDelay = 0.1f;

  int BSNum = 0;
  int maxHp = 0;
  int hp = 0;
  float Def = 0;
  int objType = 1;  // 1 block, 2 step, 3 wall
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<GameManager> E_GM;
  engine::Ref<BuildObjectSoundController> E_BOS;
  std::string HahenObj = "Prefab/BuildObjHahen";
  std::string Hihou9Effect = "Prefab/Hihou9Effect";
  std::string damageTextPrefab = "DamageText";
  engine::render::Material WoodMaterial{{0.62f, 0.42f, 0.22f, 1.0f}};

  void Awake() override;

  // Turns the preview on this object into a placed build object (nothing while it is blocked).
  void putObject();
  // Changes the life; true when the object broke.
  bool UpdateHp(int zobun);
  void DestroyBuildObj();
  // Treasure 19: enemies near the object take a share of the hero's attack every second.
  void AddNearDamageComponent();
  void UpdatePlayerObj(engine::GameObject* argObj);
  // The object now tagged "Player" becomes the hero of the object and of its aura.
  void UpdatePlayerObj();

  void DumpFields(nlohmann::ordered_json& out) const override;
};
