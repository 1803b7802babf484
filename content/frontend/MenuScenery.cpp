#include "content/frontend/MenuScenery.h"

#include <cmath>

#include "content/combat/CharacterRigs.h"
#include "content/combat/Parts.h"
#include "content/frontend/FrontSprites.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameManager.h"
#include "game/frontend/MenuLife.h"
#include "game/frontend/MenuUIController.h"

namespace frontcontent {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// Seen from the menu camera: the hero stands to the egg's left, a little towards the camera; the
// clouds drift across the sky behind the egg.
constexpr Vec3 kHeroPlace{-2.4f, 0.0f, -1.6f};
constexpr float kHeroYaw = 80.0f;
constexpr Vec3 kSkyCentre{-34.0f, 17.0f, 22.0f};

}  // namespace

void BuildMenuScenery(engine::World& w, MenuUIController& menu) {
  GameObject* root = w.CreateGameObject("MenuScenery");
  GameObject* hero = w.CreateGameObject("MenuHero", &root->transform());
  hero->transform().SetPosition(kHeroPlace);
  hero->transform().SetEulerAngles({0, kHeroYaw, 0});
  const combatcontent::HeroLook look{HeroColour(0),           {0.96f, 0.8f, 0.66f, 1}, {0.45f, 0.28f, 0.12f, 1},
                                     {0.25f, 0.25f, 0.4f, 1}, {0.8f, 0.7f, 0.2f, 1},   0};
  combatcontent::BuildHeroRig(w, hero, look);
  // The battle hero's own controller: with no parameters set it stays in its idle loop.
  hero->AddComponent<engine::Animator>(combatcontent::HeroController());

  auto* life = root->AddComponent<MenuLife>();
  const Vec3 across = glm::normalize(Vec3(0.515f, 0.0f, 0.857f));
  life->CloudDirection = across;
  life->CloudCentre = kSkyCentre;
  const float offsets[] = {-26.0f, -9.0f, 6.0f, 22.0f};
  const float heights[] = {1.5f, -2.0f, 3.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    GameObject* cloud = combatcontent::Part(w, "Cloud", &root->transform(), engine::render::PrimitiveShape::Sphere,
                                            kSkyCentre + across * offsets[i] + Vec3(0, heights[i], 0),
                                            {7.0f + static_cast<float>(i), 1.6f, 3.2f}, Vec4(1.0f, 1.0f, 1.0f, 0.92f));
    // Lit from the sun they would look like stones: clouds glow evenly.
    if (auto* r = cloud->GetComponent<engine::render::MeshRenderer>())
      r->material = engine::render::Material{{1.0f, 1.0f, 1.0f, 0.9f}, engine::render::Shading::Unlit};
    life->Clouds.emplace_back(cloud);
  }
  life->MenuUI = w.FindIncludingInactive("MenuUI");
  life->E_GM = menu.E_GM;
  life->Scenery = hero;
  if (GameObject* egg = w.FindWithTag("Life"))
    if (engine::Transform* model = egg->transform().Find("Egg")) life->Egg = &model->gameObject();
}

}  // namespace frontcontent
