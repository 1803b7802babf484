// Low-poly character rigs of the combat templates: jointed parts ("Hips", "Body", "Head", "ArmL",
// "ArmR", "HandR", "LegL", "LegR") whose pivots sit at the joints, so that the animator's poses
// swing limbs from shoulders and hips.
#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

namespace combatcontent {

struct HeroLook {
  engine::Vec4 tunic, skin, hair, legs, shield;
  int hat;  // 0 none, 1 pointed hat, 2 helmet with crest, 3 hood, 4 horns, 5 crown
};
struct EnemyLook {
  engine::Vec4 body, belly, eyes, limbs;
  float bodyWidth, bodyHeight, legLength, armLength;
  int feature;  // 0 none, 1 wide mouth, 2 spikes, 3 long ears, 4 orb and robe, 5 stone plates
};

// An empty joint with a coloured box or shape hanging from it.
engine::GameObject* Joint(engine::World& w, const char* name, engine::Transform* parent, engine::Vec3 pos);

// The hero's rig under `root`; returns the hand holding the "Weapon" placeholder.
engine::GameObject* BuildHeroRig(engine::World& w, engine::GameObject* root, const HeroLook& look);
void BuildEnemyRig(engine::World& w, engine::GameObject* root, const EnemyLook& look);

// Shared controllers: the hero's (idle, run, strike, shield, jump, fall, land, death, revive)
// and the enemies' (idle, walk, strike, death).
std::shared_ptr<const engine::AnimatorController> HeroController();
std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController();

}  // namespace combatcontent
