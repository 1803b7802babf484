// Low-poly soldier rigs: a helmeted sword soldier with a round shield and an archer in a green hood
// with a quiver and a bow in the left hand, on the joint chain the soldier controller looks up
// ("Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_L/Shoulder_L/Elbow_L/Hand_L"), and their
// animator controllers.
#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace defencecontent {

// kind 1 sword soldier, 2 archer.
void BuildSoldierRig(engine::World& w, engine::GameObject* root, int kind);
std::shared_ptr<const engine::AnimatorController> SwordSoldierController();
std::shared_ptr<const engine::AnimatorController> ArcherController();

}  // namespace defencecontent
