// "CombatGallery": every hero, enemy type and sword of the fight side by side, each hero in one of
// its animations (idle, run, strike, shield, jump, revive), for looking at the models and poses.
#include <string>

#include "content/combat/Parts.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EnemyController.h"
#include "game/player/MLScript.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/player/PlayerMoveController.h"

namespace combatcontent {
namespace {

// Switches off a character's game behaviours so that only its model and animator run.
void Still(engine::GameObject* o) {
  for (const auto& c : o->components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()))
      if (!dynamic_cast<engine::Animator*>(b)) b->SetEnabled(false);
}

void BuildGallery(engine::World& w) {
  engine::GameObject* ground = combatcontent::Part(w, "Field", nullptr, engine::render::PrimitiveShape::Plane,
                                                   {0, 0, 0}, {4, 1, 4}, {0.45f, 0.62f, 0.35f, 1});
  ground->tag = "Field";
  engine::GameObject* sun = w.CreateGameObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::render::Light>();
  engine::GameObject* cam = w.CreateGameObject("MainCamera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 3.2f, -8.5f});
  cam->transform().LookAt({0, 1.0f, 0.5f});
  cam->AddComponent<engine::render::Camera>()->fieldOfView = 55;

  const char* states[6] = {"2Hand-Sword-Idle", "Run", "Attack1", "Block", "Jump", "Revive"};
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* hero = w.Instantiate("Prefab/Hero" + std::to_string(i));
    hero->tag = "Untagged";
    hero->transform().SetPosition({-5.0f + 2.0f * i, 0, -1.5f});
    hero->transform().SetEulerAngles({0, 180, 0});
    // The hand shows the sword of the same number.
    auto* equipment = hero->GetComponent<PlayerEquipmentController>();
    if (engine::GameObject* hand = equipment->WeaponHaveHand.get())
      if (engine::Transform* placeholder = hand->transform().Find("Weapon")) {
        engine::GameObject* sword = w.Instantiate("Prefab/Sword" + std::to_string(i), &hand->transform());
        sword->transform().SetLocalRotation(placeholder->localRotation());
        w.Destroy(&placeholder->gameObject());
      }
    Still(hero);
    auto* anim = hero->GetComponent<engine::Animator>();
    anim->Play(states[i]);
    anim->speed = 0.5f;
  }
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* enemy = w.Instantiate("Prefab/Enemy" + std::to_string(i));
    enemy->tag = "Untagged";
    enemy->transform().SetPosition({-5.5f + 2.2f * i, 0, 2.5f});
    enemy->transform().SetEulerAngles({0, 180, 0});
    Still(enemy);
    enemy->GetComponent<engine::Animator>()->Play(i % 2 == 0 ? "Walk" : "Attack1");
  }
}

}  // namespace
}  // namespace combatcontent

ENGINE_SCENE("CombatGallery", combatcontent::BuildGallery);
