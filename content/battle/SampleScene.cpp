// The battle scene "SampleScene": the field, the egg at its centre, the gates around it, the camera
// rig, the hero's place, the root of placed build objects, the music and sound players, the run
// controller and the battle screen.
#include <string>

#include "content/battle/BattleHud.h"
#include "content/battle/BattleSprites.h"
#include "content/battle/FieldModels.h"
#include "content/battle/RunEndScreens.h"
#include "content/frontend/FrontDoor.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SoundManager.h"
#include "game/battle/GameManager.h"
#include "game/defences/EggColorController.h"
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

// The jewel colours of the six difficulty levels.
std::vector<engine::render::Material> JewelColours() {
  std::vector<engine::render::Material> out;
  for (int i = 0; i < 6; ++i) out.push_back({battlecontent::LevelColour(i), engine::render::Shading::Lit});
  return out;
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
  sun->AddComponent<engine::render::Light>();

  // Placed build objects go under "BuildNavimesh"; the ground is there too, so that the navigation
  // mesh is built from both.
  GameObject* navRoot = Make(w, "BuildNavimesh", "BuildNavimesh");
  navRoot->AddComponent<engine::NavMeshSurface>();
  battlecontent::BuildField(w)->transform().SetParent(&navRoot->transform());
  battlecontent::BuildScenery(w);

  // The egg at the centre.
  GameObject* life = Make(w, "Life", "Life");
  const auto jewels = battlecontent::BuildEggModel(w, life);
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
    battlecontent::BuildGateModel(w, gate);
    gate->AddComponent<EnemyGateController>();
    gates.push_back(gate);
  }

  GameObject* rig = Make(w, "MultipurposeCameraRig", "MainCameraRig");
  rig->transform().SetPosition({0, 0, -6});
  GameObject* cam = Make(w, "MainCamera", "MainCamera", &rig->transform());
  // Behind and above the hero's head, where the rig follows it.
  cam->transform().SetLocalPosition({0, 2.6f, -6.0f});
  cam->transform().SetLocalEulerAngles({14, 0, 0});
  cam->AddComponent<engine::render::Camera>();
  rig->AddComponent<ThirdPersonCamera2>()->Life = life;

  // The hero's place: the run controller puts the chosen hero here.
  GameObject* hero = Make(w, "Player", "Player");
  hero->transform().SetPosition({0, 0, -6});
  battlecontent::Part(w, "Body", &hero->transform(), engine::render::PrimitiveShape::Capsule, {0, 1, 0},
                      {0.8f, 1, 0.8f}, {0.3f, 0.45f, 0.85f, 1});

  GameObject* gmObj = Make(w, "GameManager", "GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();
  gm->LifeObj = life;
  gm->mainCamera = cam;
  gm->E_SFXManager = sfx;
  for (GameObject* g : gates) gm->enemyGate.emplace_back(g);
  gm->M_BuildNavimesh = navRoot;
  battlecontent::BuildBattleHud(w, *gm);
  battlecontent::BuildRunEndScreens(w, *gm);
  frontcontent::BuildFrontDoor(w);
}

}  // namespace

ENGINE_SCENE("SampleScene", BuildSampleScene);
