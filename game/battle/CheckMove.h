// The stand-still rewards on the hero: every 2 s that the hero stayed within 2 units of where it
// was, treasure 20 heals 1 % of its maximum life and treasure 21 pays 5 material energy. Pressing an
// action button restarts the wait, so a hero that keeps attacking earns nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class MyCharaController;
class GameManager;

class CheckMove : public engine::Behaviour {
 public:
  static constexpr float HIHOU_20_21_INTERVAL = 2.0f;
  static constexpr float NOT_MOVE_DISTANCE = 2.0f;
  static constexpr float HIHOU_20_HEAL_PER = 0.01f;
  static constexpr int HIHOU_21_ENERGY = 5;

  engine::Vec3 BeforePos{0.0f};
  float Delta = 0;
  engine::Ref<MyCharaController> E_MC;
  engine::Ref<GameManager> E_GM;

  void Start() override;
  void Update() override;
  // Restarts the wait for the next check.
  void CheckMoveRest() { Delta = 0; }

  void DumpFields(nlohmann::ordered_json& out) const override;
};
