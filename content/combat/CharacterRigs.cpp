/*
 * Builds the hero and enemy figures out of primitive shapes hung on named joints, and the two
 * animator controllers that move them. The rig builders create joints such as "Hips", "Body",
 * "ArmL" and "LegR", and the pose clips turn or shift those joints by the same names, so a joint
 * renamed in one place must be renamed in the other. The controllers tie the clips to states,
 * timed events and the triggers that switch between them. Each controller is built on first use
 * and then shared by all its callers.
 */
#include "content/combat/CharacterRigs.h"

#include "content/combat/Parts.h"
#include "engine/anim/RigPose.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyStateContoroller.h"

using engine::GameObject;
using engine::PoseClip;
using engine::Vec3;
using engine::Vec4;
using engine::render::PrimitiveShape;

namespace combatcontent {

namespace {
using combatcontent::Part;
}  // namespace

// An object without a shape that serves as a pivot: parts are hung off centre beneath it, so that
// turning the joint swings them around this point.
GameObject* Joint(engine::World& w, const char* name, engine::Transform* parent, Vec3 pos) {
  GameObject* j = w.CreateGameObject(name, parent);
  j->transform().SetLocalPosition(pos);
  return j;
}

// Stands the figure on the root's origin, facing +Z, with its left side at -X. Returns the "HandR"
// joint, the parent of the "Weapon" placeholder, so the caller can reach the weapon's place
// without searching the tree.
GameObject* BuildHeroRig(engine::World& w, GameObject* root, const HeroLook& look) {
  // The same 0.9 is passed to DeathPose and RevivePose in HeroController; change all three
  // together, or the fallen hero lies at the wrong height.
  GameObject* hips = Joint(w, "Hips", &root->transform(), {0, 0.9f, 0});
  GameObject* body = Joint(w, "Body", &hips->transform(), {0, 0.05f, 0});
  Part(w, "Torso", &body->transform(), PrimitiveShape::Box, {0, 0.35f, 0}, {0.55f, 0.65f, 0.32f}, look.tunic);
  Part(w, "Belt", &body->transform(), PrimitiveShape::Box, {0, 0.06f, 0}, {0.58f, 0.1f, 0.35f},
       {0.35f, 0.22f, 0.1f, 1});
  GameObject* head = Joint(w, "Head", &body->transform(), {0, 0.72f, 0});
  Part(w, "Face", &head->transform(), PrimitiveShape::Box, {0, 0.2f, 0}, {0.38f, 0.38f, 0.36f}, look.skin);
  // The face's front is at 0.36 / 2 = 0.18, and the eye spans 0.175 to 0.195, so it stands out a
  // little instead of being buried in the face.
  Part(w, "EyeL", &head->transform(), PrimitiveShape::Box, {-0.08f, 0.24f, 0.185f}, {0.06f, 0.07f, 0.02f},
       {0.1f, 0.1f, 0.15f, 1});
  Part(w, "EyeR", &head->transform(), PrimitiveShape::Box, {0.08f, 0.24f, 0.185f}, {0.06f, 0.07f, 0.02f},
       {0.1f, 0.1f, 0.15f, 1});
  Part(w, "Hair", &head->transform(), PrimitiveShape::Box, {0, 0.4f, -0.03f}, {0.4f, 0.08f, 0.4f}, look.hair);
  // Any value outside 1 to 5 leaves just the hair.
  switch (look.hat) {
    case 1:
      Part(w, "Hat", &head->transform(), PrimitiveShape::Cone, {0, 0.62f, 0}, {0.5f, 0.45f, 0.5f}, look.hair);
      break;
    case 2:
      Part(w, "Helmet", &head->transform(), PrimitiveShape::Sphere, {0, 0.36f, 0}, {0.46f, 0.3f, 0.46f},
           {0.75f, 0.75f, 0.8f, 1});
      Part(w, "Crest", &head->transform(), PrimitiveShape::Box, {0, 0.55f, -0.05f}, {0.06f, 0.18f, 0.4f}, look.hair);
      break;
    case 3:
      Part(w, "Hood", &head->transform(), PrimitiveShape::Sphere, {0, 0.3f, -0.06f}, {0.48f, 0.48f, 0.46f}, look.hair);
      break;
    case 4:
      Part(w, "HornL", &head->transform(), PrimitiveShape::Cone, {-0.2f, 0.45f, 0}, {0.1f, 0.3f, 0.1f},
           {0.95f, 0.92f, 0.8f, 1});
      Part(w, "HornR", &head->transform(), PrimitiveShape::Cone, {0.2f, 0.45f, 0}, {0.1f, 0.3f, 0.1f},
           {0.95f, 0.92f, 0.8f, 1});
      break;
    case 5:
      Part(w, "Crown", &head->transform(), PrimitiveShape::Cylinder, {0, 0.47f, 0}, {0.36f, 0.12f, 0.36f},
           {1, 0.82f, 0.2f, 1});
      break;
    default:
      break;
  }
  GameObject* armL = Joint(w, "ArmL", &body->transform(), {-0.36f, 0.62f, 0});
  Part(w, "UpperArmL", &armL->transform(), PrimitiveShape::Box, {0, -0.3f, 0}, {0.16f, 0.6f, 0.16f}, look.tunic);
  Part(w, "Shield", &armL->transform(), PrimitiveShape::Cylinder, {-0.1f, -0.4f, 0.05f}, {0.5f, 0.05f, 0.5f},
       look.shield);
  // The cylinder is a thin disc lying flat; a quarter turn around Z stands it up with its round
  // face to the hero's side.
  armL->transform().Find("Shield")->SetLocalEulerAngles({0, 0, 90});
  GameObject* armR = Joint(w, "ArmR", &body->transform(), {0.36f, 0.62f, 0});
  Part(w, "UpperArmR", &armR->transform(), PrimitiveShape::Box, {0, -0.3f, 0}, {0.16f, 0.6f, 0.16f}, look.tunic);
  // The arm box reaches down to -0.6 from the shoulder, so the fist sits at its end and follows
  // each swing of "ArmR".
  GameObject* hand = Joint(w, "HandR", &armR->transform(), {0, -0.62f, 0.04f});
  Part(w, "Fist", &hand->transform(), PrimitiveShape::Box, {0, 0, 0}, {0.14f, 0.14f, 0.14f}, look.skin);
  // The placeholder the weapon holder swaps for the equipped weapon: the blade along the fist's
  // forward, so that the strike brings it down in front.
  GameObject* weapon = Joint(w, "Weapon", &hand->transform(), {0, 0, 0.02f});
  weapon->transform().SetLocalEulerAngles({90, 0, 0});
  // The legs pivot at hip height: the boot's sole is at -0.85 - 0.06 = -0.91, which with the hips
  // at 0.9 puts it about level with the root.
  GameObject* legL = Joint(w, "LegL", &hips->transform(), {-0.15f, 0, 0});
  Part(w, "ThighL", &legL->transform(), PrimitiveShape::Box, {0, -0.42f, 0}, {0.2f, 0.85f, 0.22f}, look.legs);
  Part(w, "BootL", &legL->transform(), PrimitiveShape::Box, {0, -0.85f, 0.06f}, {0.22f, 0.12f, 0.32f},
       {0.3f, 0.2f, 0.12f, 1});
  GameObject* legR = Joint(w, "LegR", &hips->transform(), {0.15f, 0, 0});
  Part(w, "ThighR", &legR->transform(), PrimitiveShape::Box, {0, -0.42f, 0}, {0.2f, 0.85f, 0.22f}, look.legs);
  Part(w, "BootR", &legR->transform(), PrimitiveShape::Box, {0, -0.85f, 0.06f}, {0.22f, 0.12f, 0.32f},
       {0.3f, 0.2f, 0.12f, 1});
  return hand;
}

// Scales the figure from the look's measures. The joints share the hero's names apart from the
// hand and weapon, which is why IdlePose and DeathPose can serve both rigs.
void BuildEnemyRig(engine::World& w, GameObject* root, const EnemyLook& look) {
  const float legLen = look.legLength;
  // The hips stand one leg length up, so that the leg boxes end at the root's height.
  GameObject* hips = Joint(w, "Hips", &root->transform(), {0, legLen, 0});
  GameObject* body = Joint(w, "Body", &hips->transform(), {0, 0, 0});
  const float bw = look.bodyWidth, bh = look.bodyHeight;
  // Feature 4 shows in three places: this cone torso, the hat in the switch and the orb on the
  // right arm.
  Part(w, "Torso", &body->transform(), look.feature == 4 ? PrimitiveShape::Cone : PrimitiveShape::Sphere,
       {0, bh * 0.5f, 0}, {bw, bh, bw * 0.85f}, look.body);
  // Pushed forward to show through a round torso: with a width of 1 the torso's front is at 0.425,
  // and the belly reaches 0.3 + 0.15 = 0.45.
  Part(w, "Belly", &body->transform(), PrimitiveShape::Sphere, {0, bh * 0.42f, bw * 0.3f},
       {bw * 0.6f, bh * 0.55f, bw * 0.3f}, look.belly);
  GameObject* head = Joint(w, "Head", &body->transform(), {0, bh * 0.85f, 0});
  Part(w, "EyeL", &head->transform(), PrimitiveShape::Sphere, {-bw * 0.18f, 0.05f, bw * 0.38f}, {0.12f, 0.14f, 0.06f},
       look.eyes);
  Part(w, "EyeR", &head->transform(), PrimitiveShape::Sphere, {bw * 0.18f, 0.05f, bw * 0.38f}, {0.12f, 0.14f, 0.06f},
       look.eyes);
  switch (look.feature) {
    case 1:
      Part(w, "Mouth", &head->transform(), PrimitiveShape::Cylinder, {0, -0.18f, bw * 0.4f}, {0.3f, 0.08f, 0.3f},
           {0.15f, 0.02f, 0.05f, 1});
      // Turns the disc's round face forward; the lookup by name works because the part has just
      // been added under the head.
      head->transform().Find("Mouth")->SetLocalEulerAngles({90, 0, 0});
      break;
    case 2:
      // Three spikes down the back, at 0.45, 0.65 and 0.85 of the body's height.
      for (int i = 0; i < 3; ++i)
        Part(w, "Spike", &body->transform(), PrimitiveShape::Cone, {0, bh * (0.45f + 0.2f * i), -bw * 0.42f},
             {0.16f, 0.3f, 0.16f}, look.limbs);
      break;
    case 3:
      Part(w, "EarL", &head->transform(), PrimitiveShape::Cone, {-bw * 0.3f, 0.3f, 0}, {0.1f, 0.45f, 0.06f}, look.body);
      Part(w, "EarR", &head->transform(), PrimitiveShape::Cone, {bw * 0.3f, 0.3f, 0}, {0.1f, 0.45f, 0.06f}, look.body);
      break;
    case 4:
      Part(w, "Hat", &head->transform(), PrimitiveShape::Cone, {0, 0.35f, 0}, {0.45f, 0.55f, 0.45f}, look.limbs);
      break;
    case 5:
      Part(w, "PlateL", &body->transform(), PrimitiveShape::Box, {-bw * 0.45f, bh * 0.7f, 0}, {0.35f, 0.3f, 0.5f},
           look.limbs);
      Part(w, "PlateR", &body->transform(), PrimitiveShape::Box, {bw * 0.45f, bh * 0.7f, 0}, {0.35f, 0.3f, 0.5f},
           look.limbs);
      break;
    default:
      break;
  }
  const float armLen = look.armLength;
  GameObject* armL = Joint(w, "ArmL", &body->transform(), {-bw * 0.5f, bh * 0.62f, 0});
  // Centred half a length below the shoulder so that the box's top stays at the pivot: a length of
  // 0.8 spans 0 to -0.8.
  Part(w, "LimbArmL", &armL->transform(), PrimitiveShape::Box, {0, -armLen * 0.5f, 0}, {0.18f, armLen, 0.18f},
       look.limbs);
  GameObject* armR = Joint(w, "ArmR", &body->transform(), {bw * 0.5f, bh * 0.62f, 0});
  Part(w, "LimbArmR", &armR->transform(), PrimitiveShape::Box, {0, -armLen * 0.5f, 0}, {0.18f, armLen, 0.18f},
       look.limbs);
  // Hung on the arm's joint at the far end of the limb, so that it moves with the strike.
  if (look.feature == 4)
    Part(w, "Orb", &armR->transform(), PrimitiveShape::Sphere, {0, -armLen, 0.1f}, {0.25f, 0.25f, 0.25f},
         {0.4f, 0.9f, 1, 1});
  GameObject* legL = Joint(w, "LegL", &hips->transform(), {-bw * 0.25f, 0, 0});
  Part(w, "LimbLegL", &legL->transform(), PrimitiveShape::Box, {0, -legLen * 0.5f, 0}, {0.2f, legLen, 0.22f},
       look.limbs);
  GameObject* legR = Joint(w, "LegR", &hips->transform(), {bw * 0.25f, 0, 0});
  Part(w, "LimbLegR", &legR->transform(), PrimitiveShape::Box, {0, -legLen * 0.5f, 0}, {0.2f, legLen, 0.22f},
       look.limbs);
}

namespace {

// Key times are fractions of the state's length. The first and last keys are equal so that the
// loop has no jump; a turn around X by a negative angle swings a hanging limb forward, while a
// positive one leans the body forward.
PoseClip IdlePose() {
  return PoseClip()
      .Move("Body", {{0, {0, 0, 0}}, {0.5f, {0, -0.03f, 0}}, {1, {0, 0, 0}}})
      .Rotate("ArmL", {{0, {0, 0, -6}}, {0.5f, {0, 0, -9}}, {1, {0, 0, -6}}})
      .Rotate("ArmR", {{0, {-20, 0, 6}}, {0.5f, {-24, 0, 9}}, {1, {-20, 0, 6}}});
}

// The legs swing in opposition, and the hips rise at 0.25 and 0.75, when the legs pass each other,
// and are lowest at full stride. HeroController puts its foot events at 0 and 0.5, the two full
// strides, so shifting these keys means shifting those events. The right arm swings only between
// -50 and -20, staying in front with the weapon.
PoseClip RunPose() {
  return PoseClip()
      .Rotate("Body", {{0, {12, 0, 0}}, {1, {12, 0, 0}}})
      .Move("Hips", {{0, {0, 0, 0}}, {0.25f, {0, 0.08f, 0}}, {0.5f, {0, 0, 0}}, {0.75f, {0, 0.08f, 0}}, {1, {0, 0, 0}}})
      .Rotate("LegL", {{0, {-40, 0, 0}}, {0.5f, {40, 0, 0}}, {1, {-40, 0, 0}}})
      .Rotate("LegR", {{0, {40, 0, 0}}, {0.5f, {-40, 0, 0}}, {1, {40, 0, 0}}})
      .Rotate("ArmL", {{0, {35, 0, 0}}, {0.5f, {-35, 0, 0}}, {1, {35, 0, 0}}})
      .Rotate("ArmR", {{0, {-50, 0, 0}}, {0.5f, {-20, 0, 0}}, {1, {-50, 0, 0}}});
}

// The sword is raised over the head, then brought down in front to level with the enemy's body.
PoseClip StrikePose() {
  // The arm drops 180 degrees between 0.3 and 0.55, so the "Hit" event at 0.5 comes late in the
  // downswing; retime the keys and the events together. The arm starts and ends at -20, its
  // resting angle around X in IdlePose, which keeps the way back to idle smooth.
  return PoseClip()
      .Rotate("ArmR",
              {{0, {-20, 0, 0}}, {0.3f, {-170, 0, 0}}, {0.55f, {10, 0, 0}}, {0.75f, {10, 0, 0}}, {1, {-20, 0, 0}}})
      .Rotate("Body", {{0, {0, 0, 0}}, {0.3f, {-8, 0, 0}}, {0.55f, {20, 0, 0}}, {0.75f, {20, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("LegL", {{0, {0, 0, 0}}, {0.45f, {-25, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("LegR", {{0, {0, 0, 0}}, {0.45f, {15, 0, 0}}, {1, {0, 0, 0}}});
}

// Both keys of each joint are equal, so the crouch behind the shield is held still for as long as
// the state loops.
PoseClip ShieldPose() {
  return PoseClip()
      .Rotate("ArmL", {{0, {-80, 40, 0}}, {1, {-80, 40, 0}}})
      .Rotate("ArmR", {{0, {-30, 0, 20}}, {1, {-30, 0, 20}}})
      .Move("Hips", {{0, {0, -0.12f, 0}}, {1, {0, -0.12f, 0}}})
      .Rotate("LegL", {{0, {-25, 0, 0}}, {1, {-25, 0, 0}}})
      .Rotate("LegR", {{0, {20, 0, 0}}, {1, {20, 0, 0}}})
      .Rotate("Body", {{0, {10, 0, 0}}, {1, {10, 0, 0}}});
}

// The last keys don't return to rest, because the jump runs on into the fall or the landing.
PoseClip JumpPose() {
  return PoseClip()
      .Rotate("LegL", {{0, {0, 0, 0}}, {0.4f, {-60, 0, 0}}, {1, {-50, 0, 0}}})
      .Rotate("LegR", {{0, {0, 0, 0}}, {0.4f, {-20, 0, 0}}, {1, {-30, 0, 0}}})
      .Rotate("ArmL", {{0, {0, 0, 0}}, {0.4f, {-150, 0, -20}}, {1, {-140, 0, -20}}})
      .Rotate("ArmR", {{0, {0, 0, 0}}, {0.4f, {-150, 0, 20}}, {1, {-140, 0, 20}}});
}

// Ends as it begins, since the state loops for a fall of any length.
PoseClip FallPose() {
  return PoseClip()
      .Rotate("ArmL", {{0, {-60, 0, -70}}, {0.5f, {-70, 0, -80}}, {1, {-60, 0, -70}}})
      .Rotate("ArmR", {{0, {-60, 0, 70}}, {0.5f, {-70, 0, 80}}, {1, {-60, 0, 70}}})
      .Rotate("LegL", {{0, {-30, 0, 0}}, {1, {-30, 0, 0}}})
      .Rotate("LegR", {{0, {10, 0, 0}}, {1, {10, 0, 0}}});
}

// Starts in the deepest crouch, with the hips 0.25 down, and straightens up to the rest pose that
// idle continues from.
PoseClip LandPose() {
  return PoseClip()
      .Move("Hips", {{0, {0, -0.25f, 0}}, {1, {0, 0, 0}}})
      .Rotate("LegL", {{0, {-40, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("LegR", {{0, {-40, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("Body", {{0, {25, 0, 0}}, {1, {0, 0, 0}}});
}

// Falls onto the back and lies there.
PoseClip DeathPose(float hipsHeight) {
  // The body is down at 0.6 and the equal keys at 1 keep it there. The hips sink by three quarters
  // of their height: 0.9 gives 0.675, which leaves them 0.225 above the ground, about half a
  // body's thickness, rather than at standing height.
  return PoseClip()
      .Rotate("Hips", {{0, {0, 0, 0}}, {0.6f, {-90, 0, 0}}, {1, {-90, 0, 0}}})
      .Move("Hips", {{0, {0, 0, 0}}, {0.6f, {0, -hipsHeight * 0.75f, -0.3f}}, {1, {0, -hipsHeight * 0.75f, -0.3f}}})
      .Rotate("ArmL", {{0, {0, 0, 0}}, {0.6f, {-40, 0, -60}}, {1, {-40, 0, -60}}})
      .Rotate("ArmR", {{0, {0, 0, 0}}, {0.6f, {-40, 0, 60}}, {1, {-40, 0, 60}}});
}

// Rises from lying on the back, arms thrown up at the end.
PoseClip RevivePose(float hipsHeight) {
  // The first keys equal the last ones of DeathPose, so the hero rises from exactly where it lay;
  // this holds only if both get the same height. At 0.8 the hips hop up by 0.15 before settling.
  return PoseClip()
      .Rotate("Hips", {{0, {-90, 0, 0}}, {0.6f, {0, 0, 0}}, {1, {0, 0, 0}}})
      .Move("Hips", {{0, {0, -hipsHeight * 0.75f, -0.3f}}, {0.6f, {0, 0, 0}}, {0.8f, {0, 0.15f, 0}}, {1, {0, 0, 0}}})
      .Rotate("ArmL", {{0, {-40, 0, -60}}, {0.6f, {-160, 0, -30}}, {1, {0, 0, 0}}})
      .Rotate("ArmR", {{0, {-40, 0, 60}}, {0.6f, {-160, 0, 30}}, {1, {0, 0, 0}}});
}

// Each arm swings against the leg of its own side, and the body rolls 5 degrees each way to give a
// waddle.
PoseClip EnemyWalkPose() {
  return PoseClip()
      .Rotate("LegL", {{0, {-30, 0, 0}}, {0.5f, {30, 0, 0}}, {1, {-30, 0, 0}}})
      .Rotate("LegR", {{0, {30, 0, 0}}, {0.5f, {-30, 0, 0}}, {1, {30, 0, 0}}})
      .Rotate("ArmL", {{0, {25, 0, -10}}, {0.5f, {-25, 0, -10}}, {1, {25, 0, -10}}})
      .Rotate("ArmR", {{0, {-25, 0, 10}}, {0.5f, {25, 0, 10}}, {1, {-25, 0, 10}}})
      .Rotate("Body", {{0, {0, 0, -5}}, {0.5f, {0, 0, 5}}, {1, {0, 0, -5}}});
}

// Both arms raised, then a lunge forward that smashes down.
PoseClip EnemyStrikePose() {
  // The arms come down, the body bends and the hips reach 0.3 forward all at 0.6, the moment of
  // the "Hit" event in EnemyAnimatorController.
  return PoseClip()
      .Rotate("ArmL", {{0, {0, 0, 0}}, {0.35f, {-160, 0, -15}}, {0.6f, {-40, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("ArmR", {{0, {0, 0, 0}}, {0.35f, {-160, 0, 15}}, {0.6f, {-40, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("Body", {{0, {0, 0, 0}}, {0.35f, {-15, 0, 0}}, {0.6f, {30, 0, 0}}, {1, {0, 0, 0}}})
      .Move("Hips", {{0, {0, 0, 0}}, {0.6f, {0, 0, 0.3f}}, {1, {0, 0, 0}}});
}

}  // namespace

// The static is set up once, on the first call, and each later call returns the same const object;
// an edit here therefore changes all heroes.
std::shared_ptr<const engine::AnimatorController> HeroController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("Hero");
    // The transitions below refer to these parameters by name, and a misspelt name is not caught
    // by the compiler.
    c->Bool("Moving").Float("Input X").Float("Input Z").Trigger("JumpTrg").Trigger("LandTrg").Bool("BlockFlg");
    c->Trigger("AtkTrg").Trigger("DeathTrg").Trigger("BornTrg").Float("AtkSpeed", 1.0f);
    c->AddState("2Hand-Sword-Idle", 1.6f, true).Pose(IdlePose()).Relay<EnemyStateContoroller>();
    c->AddState("Run", 0.6f, true)
        .Pose(RunPose())
        .Event(0.0f, "FootR")
        .Event(0.5f, "FootL")
        .Relay<EnemyStateContoroller>();
    // "Attack1Start" and "Attack1End" bracket the "Hit" between them, so their order must survive
    // any retiming. "AtkSpeed" starts at 1, which leaves the strike at its own pace until it is
    // set otherwise.
    c->AddState("Attack1", 0.7f)
        .Speed(1.0f, "AtkSpeed")
        .Pose(StrikePose())
        .Event(0.25f, "Attack1Start")
        .Event(0.5f, "Hit")
        .Event(0.62f, "Attack1End")
        .Relay<EnemyStateContoroller>();
    c->AddState("Block", 0.5f, true).Pose(ShieldPose()).Relay<EnemyStateContoroller>();
    c->AddState("Jump", 0.4f).Pose(JumpPose()).Relay<EnemyStateContoroller>();
    c->AddState("Fall", 0.8f, true).Pose(FallPose()).Relay<EnemyStateContoroller>();
    c->AddState("Land", 0.25f).Pose(LandPose()).Relay<EnemyStateContoroller>();
    // The end event comes at 0.95, well after the body has come to rest at 0.6, so the fall is
    // seen in full before anything reacts to it.
    c->AddState("Death", 1.2f).Pose(DeathPose(0.9f)).Event(0.95f, "DeathEndEvent").Relay<EnemyStateContoroller>();
    c->AddState("Revive", 1.0f).Pose(RevivePose(0.9f)).Relay<EnemyStateContoroller>();
    // From any state, so that death also cuts short a strike, a block or a jump.
    c->AddAnyStateTransition("Death").When("DeathTrg");
    // There is no exit time here: the hero stays down until "BornTrg" is set.
    c->AddTransition("Death", "Revive").When("BornTrg");
    c->AddTransition("Revive", "2Hand-Sword-Idle").ExitTime(1.0f);
    // Only idle and running lead to these three, so a new strike, jump or block has to wait until
    // the current one has returned to idle.
    for (const char* from : {"2Hand-Sword-Idle", "Run"}) {
      c->AddTransition(from, "Attack1").When("AtkTrg");
      c->AddTransition(from, "Jump").When("JumpTrg");
      c->AddTransition(from, "Block").When("BlockFlg");
    }
    c->AddTransition("2Hand-Sword-Idle", "Run").When("Moving").Duration(0.1f);
    c->AddTransition("Run", "2Hand-Sword-Idle").When("Moving", engine::ConditionMode::IfNot).Duration(0.1f);
    // Returns to idle even for a moving hero; "Moving" then leads on to the run.
    c->AddTransition("Attack1", "2Hand-Sword-Idle").ExitTime(1.0f);
    c->AddTransition("Block", "2Hand-Sword-Idle").When("BlockFlg", engine::ConditionMode::IfNot);
    // A short hop that touches ground during the jump goes straight to the landing. Otherwise the
    // jump plays out and the fall loops until "LandTrg".
    c->AddTransition("Jump", "Land").When("LandTrg");
    c->AddTransition("Jump", "Fall").ExitTime(1.0f);
    c->AddTransition("Fall", "Land").When("LandTrg");
    c->AddTransition("Land", "2Hand-Sword-Idle").ExitTime(1.0f);
    // Comes last, once all states and transitions are in place, and before the controller is
    // handed out as const.
    c->Validate();
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// Built once and shared in the same way as the hero's, with fewer states: an enemy has no block,
// jump or revival.
std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("Enemy");
    c->Trigger("AtkTrg").Trigger("DeathTrg").Bool("Moving").Float("Input X").Float("Input Z");
    c->AddState("Idle", 1.4f, true).Pose(IdlePose()).Relay<EnemyStateContoroller>();
    c->AddState("Walk", 0.9f, true).Pose(EnemyWalkPose()).Relay<EnemyStateContoroller>();
    c->AddState("Attack1", 0.9f)
        .Pose(EnemyStrikePose())
        .Event(0.3f, "Attack1Start")
        .Event(0.6f, "Hit")
        .Event(0.9f, "Attack1End")
        .Relay<EnemyStateContoroller>();
    // One height serves all enemies because the controller is shared: the hips sink by 0.6 * 0.75
    // = 0.45 whatever leg length the look has. No transition leads out of this state.
    c->AddState("Death", 1.0f).Pose(DeathPose(0.6f)).Relay<EnemyStateContoroller>();
    c->AddAnyStateTransition("Death").When("DeathTrg");
    c->AddTransition("Idle", "Attack1").When("AtkTrg");
    c->AddTransition("Walk", "Attack1").When("AtkTrg");
    // Walking follows "Input Z" rather than the "Moving" flag that the hero uses. An input of 0.3
    // starts the walk and 0 ends it, while a negative one counts as standing.
    c->AddTransition("Idle", "Walk").When("Input Z", engine::ConditionMode::Greater, 0.1f).Duration(0.15f);
    c->AddTransition("Walk", "Idle").When("Input Z", engine::ConditionMode::Less, 0.1f).Duration(0.15f);
    // The strike plays to its end before idle takes over, and from there the input decides about
    // walking again.
    c->AddTransition("Attack1", "Idle").ExitTime(1.0f);
    c->Validate();
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace combatcontent
