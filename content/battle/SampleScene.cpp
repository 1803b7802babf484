// The battle scene "SampleScene": the field, the egg at its centre, the gates around it, the camera
// rig, the hero's place and the root of placed build objects.
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;

GameObject* Make(World& w, const char* name, const char* tag, engine::Transform* parent = nullptr) {
  GameObject* o = w.CreateGameObject(name, parent);
  if (tag) o->tag = tag;
  return o;
}

void BuildSampleScene(World& w) {
  Make(w, "Field", "Field");
  GameObject* life = Make(w, "Life", "Life");
  Make(w, "Egg", nullptr, &life->transform());

  // Four gates at the middle of each side, facing the egg.
  const Vec3 gatePositions[] = {{0, 0, 44}, {44, 0, 0}, {0, 0, -44}, {-44, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    GameObject* gate = Make(w, ("EnemyGate" + std::to_string(i)).c_str(), nullptr);
    gate->transform().SetPosition(gatePositions[i]);
    gate->transform().LookAt({0, 0, 0});
    Make(w, "GateTower", nullptr, &gate->transform());
  }

  GameObject* rig = Make(w, "MultipurposeCameraRig", "MainCameraRig");
  GameObject* cam = Make(w, "MainCamera", "MainCamera", &rig->transform());
  cam->transform().SetLocalPosition({0, 6, -10});
  cam->transform().SetLocalEulerAngles({25, 0, 0});

  Make(w, "Player", "Player")->transform().SetPosition({0, 0, -6});
  Make(w, "BuildNavimesh", "BuildNavimesh");
}

}  // namespace

ENGINE_SCENE("SampleScene", BuildSampleScene);
