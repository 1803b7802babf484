// The battle scene "SampleScene": the field, the egg at its centre, the gates around it, the camera
// rig, the hero's place, the root of placed build objects, the music and sound players, the run
// controller and the battle screen.
#include <string>

#include "content/battle/BattleHud.h"
#include "content/battle/BattleSprites.h"
#include "content/battle/RunEndScreens.h"
#include "content/combat/FieldModels.h"
#include "content/combat/Parts.h"
#include "content/frontend/FrontDoor.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SoundManager.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildNavmesh.h"
#include "game/defences/EggColorController.h"
#include "game/defences/EnemyPathPreview.h"
#include "game/defences/LifeCollisionManager.h"
#include "game/defences/LifeController.h"
#include "game/enemies/EnemyGateController.h"
#include "game/player/ThirdPersonCamera2.h"
#include "game/rules/ShareGameManager.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using engine::World;

GameObject* Make(World& w, const char* name, const char* tag, engine::Transform* parent = nullptr) {
  GameObject* o = w.CreateGameObject(name, parent);
  if (tag) o->tag = tag;
  return o;
}

engine::audio::AudioSource* Music(World& w, GameObject* player, const char* clip) {
  GameObject* o = w.CreateGameObject(clip, &player->transform());
  auto* s = o->AddComponent<engine::audio::AudioSource>();
  s->clip = engine::audio::AudioClip::Load(clip);
  s->loop = true;
  s->playOnAwake = false;
  s->volume = 0.6f;
  return s;
}

// The camera's place on its rig and its look down: above and behind the hero and to its right,
// so that the hero stands left of the middle and an enemy at sword reach in front of it shows past
// its shoulder, both in the middle band of the picture, clear of the buttons along the bottom,
// with the far field up to the horizon above them; the height of the point it orbits above the
// hero's feet; a field of view that keeps the hero's feet in the picture.
constexpr Vec3 kCameraOnRig{3.2f, 3.1f, -4.1f};
constexpr float kCameraLookDown = 30.0f;
constexpr float kCameraPivotHeight = 1.6f;
constexpr float kCameraFieldOfView = 70.0f;

// The jewel colours of the six difficulty levels.
std::vector<engine::render::Material> JewelColours() {
  std::vector<engine::render::Material> out;
  for (int i = 0; i < 6; ++i) out.push_back({battlecontent::LevelColour(i), engine::render::Shading::Lit});
  return out;
}

// The enemies' paths shown while placing: one thin line per gate.
void BuildPathLines(World& w, GameManager& gm, size_t gates) {
  GameObject* root = Make(w, "EnemyPathLines", nullptr);
  auto* preview = root->AddComponent<EnemyPathPreview>();
  preview->E_GM = &gm;
  for (size_t i = 0; i < gates; ++i) {
    GameObject* o = Make(w, ("PathLine" + std::to_string(i)).c_str(), "Effect", &root->transform());
    auto* line = o->AddComponent<engine::render::LineRenderer>();
    line->SetWidth(0.14f);
    line->SetEnabled(false);
    preview->lines.emplace_back(line);
  }
}

void BuildSampleScene(World& w) {
  World::BuildBatch batch(w);

  // Services that outlive the scene: the first of each stays, later copies remove themselves.
  Make(w, "ShareGameManager", nullptr)->AddComponent<ShareGameManager>();
  GameObject* soundManager = Make(w, "SoundManager", "SoundManager");
  auto* music = soundManager->AddComponent<SoundManager>();
  music->BGM_title = Music(w, soundManager, "BGM_title");
  music->BGM_game = Music(w, soundManager, "BGM_game");
  GameObject* sfxObj = Make(w, "SFXManager", nullptr);
  sfxObj->AddComponent<engine::audio::AudioSource>()->playOnAwake = false;
  auto* sfx = sfxObj->AddComponent<SFXManager>();

  GameObject* sun = Make(w, "Directional Light", nullptr);
  sun->transform().SetEulerAngles({50, 30, 0});
  // Sky and ground light fill the sides the sun misses, so that the egg and the heroes keep their
  // own colours from every side.
  auto* sunLight = sun->AddComponent<engine::render::Light>();
  sunLight->intensity = 0.42f;
  sunLight->ambientColor = Vec3(0.86f, 0.86f, 0.9f);
  sunLight->groundColor = Vec3(0.7f, 0.66f, 0.6f);

  // Placed build objects go under "BuildNavimesh"; the ground is there too, so that the navigation
  // mesh is built from both.
  GameObject* navRoot = Make(w, "BuildNavimesh", "BuildNavimesh");
  navRoot->AddComponent<engine::NavMeshSurface>();
  navRoot->AddComponent<BuildNavmesh>();
  combatcontent::BuildField(w)->transform().SetParent(&navRoot->transform());
  combatcontent::BuildScenery(w);

  // The egg at the centre.
  GameObject* life = Make(w, "Life", "Life");
  const auto jewels = combatcontent::BuildEggModel(w, life);
  GameObject* egg = life->transform().Find("Egg") ? &life->transform().Find("Egg")->gameObject() : nullptr;
  auto* colours = egg->AddComponent<EggColorController>();
  for (GameObject* j : jewels) colours->EggJewels.emplace_back(j);
  colours->JewelColor = JewelColours();
  auto* lifeController = life->AddComponent<LifeController>();
  lifeController->EggObj = egg;
  lifeController->E_EFX = sfx;
  // The trigger counts as the egg: a missile that reaches it ends there.
  GameObject* lifeTrigger = Make(w, "LifeTrigger", "Life", &life->transform());
  auto* trigger = lifeTrigger->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 1.6f;
  trigger->center = {0, 1.4f, 0};
  lifeTrigger->AddComponent<LifeCollisionManager>();

  // Four gates at the middle of each side, facing the egg.
  const Vec3 gatePositions[] = {{0, 0, 44}, {44, 0, 0}, {0, 0, -44}, {-44, 0, 0}};
  std::vector<GameObject*> gates;
  for (int i = 0; i < 4; ++i) {
    GameObject* gate = Make(w, ("EnemyGate" + std::to_string(i)).c_str(), nullptr);
    gate->transform().SetPosition(gatePositions[i]);
    gate->transform().LookAt({0, 0, 0});
    combatcontent::BuildGateModel(w, gate);
    gate->AddComponent<EnemyGateController>();
    gates.push_back(gate);
  }

  GameObject* rig = Make(w, "MultipurposeCameraRig", "MainCameraRig");
  rig->transform().SetPosition({0, 0, -6});
  GameObject* cam = Make(w, "MainCamera", "MainCamera", &rig->transform());
  // High behind the hero, so that it looks over the hero's head at the enemy in front of it and
  // the hero itself covers little of the view.
  cam->transform().SetLocalPosition(kCameraOnRig);
  cam->transform().SetLocalEulerAngles({kCameraLookDown, 0, 0});
  cam->AddComponent<engine::render::Camera>()->fieldOfView = kCameraFieldOfView;
  auto* follow = rig->AddComponent<ThirdPersonCamera2>();
  follow->Life = life;
  follow->HeightM = kCameraPivotHeight;
  follow->ViewCamera = cam;
  follow->ViewOffset = kCameraOnRig;
  follow->ViewLookDown = kCameraLookDown;

  // The hero's place: the run controller puts the chosen hero here.
  GameObject* hero = Make(w, "Player", "Player");
  hero->transform().SetPosition({0, 0, -6});
  combatcontent::Part(w, "Body", &hero->transform(), engine::render::PrimitiveShape::Capsule, {0, 1, 0},
                      {0.8f, 1, 0.8f}, {0.3f, 0.45f, 0.85f, 1});

  GameObject* gmObj = Make(w, "GameManager", "GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();
  gm->LifeObj = life;
  gm->mainCamera = cam;
  gm->E_SFXManager = sfx;
  for (GameObject* g : gates) gm->enemyGate.emplace_back(g);
  gm->M_BuildNavimesh = navRoot;
  BuildPathLines(w, *gm, gates.size());
  battlecontent::BuildBattleHud(w, *gm);
  battlecontent::BuildRunEndScreens(w, *gm);
  frontcontent::BuildFrontDoor(w);
}

}  // namespace

ENGINE_SCENE("SampleScene", BuildSampleScene);
