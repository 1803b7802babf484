/*
 * Builds the bodies of the sword soldier and the archer from primitive parts hung on a tree of
 * named joints, and the animator controllers that move them. BuildSoldierRig lays out the spine
 * and head, then calls Arm, Leg and Bow for the rest. The pose clips reach the joints by name, so
 * a joint and the clips that use it must be renamed together. Keys in the clips run from 0 to 1
 * whatever the length of the state that plays them. Each controller is built once, on first
 * request, and shared by all soldiers of its kind.
 */
#include "content/defences/SoldierRigs.h"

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

namespace defencecontent {

namespace {

using combatcontent::Joint;
using combatcontent::Part;

// The colours that differ between the two soldiers. `trim` covers the forearms and the sword
// soldier's chest, and `head` is the helmet or hood, while the face takes `skin`. Belt, boots,
// eyes and weapons have fixed colours where they are made.
struct SoldierLook {
  Vec4 tunic, trim, legs, skin, head;
};

// Values follow the field order of SoldierLook; as all fields have the same type, reordering them
// would swap colours without a compile error.
const SoldierLook kSword{{0.62f, 0.18f, 0.14f, 1},
                         {0.78f, 0.78f, 0.82f, 1},
                         {0.3f, 0.24f, 0.2f, 1},
                         {0.93f, 0.76f, 0.6f, 1},
                         {0.7f, 0.72f, 0.78f, 1}};
const SoldierLook kArcher{{0.22f, 0.48f, 0.22f, 1},
                          {0.5f, 0.33f, 0.16f, 1},
                          {0.36f, 0.27f, 0.16f, 1},
                          {0.93f, 0.78f, 0.62f, 1},
                          {0.16f, 0.38f, 0.16f, 1}};

// Chains clavicle, shoulder, elbow and hand, each placed relative to the one before, so turning a
// joint carries everything below it. `s` mirrors x, with the left side at -x. The hand is handed
// back through `handOut`, which must not be null, so that weapons can be attached to it.
void Arm(engine::World& w, GameObject* spine, const SoldierLook& look, bool left, GameObject** handOut) {
  const float s = left ? -1.0f : 1.0f;
  GameObject* clavicle = Joint(w, left ? "Clavicle_L" : "Clavicle_R", &spine->transform(), {0.12f * s, 0.3f, 0});
  GameObject* shoulder = Joint(w, left ? "Shoulder_L" : "Shoulder_R", &clavicle->transform(), {0.16f * s, 0, 0});
  // Hangs from the joint instead of being centred on it: 0.32 long with its middle at -0.16, it
  // ends at -0.32, exactly where the elbow is put. A longer arm needs all three numbers changed.
  Part(w, "UpperArm", &shoulder->transform(), PrimitiveShape::Box, {0, -0.16f, 0}, {0.15f, 0.32f, 0.15f}, look.tunic);
  GameObject* elbow = Joint(w, left ? "Elbow_L" : "Elbow_R", &shoulder->transform(), {0, -0.32f, 0});
  Part(w, "Forearm", &elbow->transform(), PrimitiveShape::Box, {0, -0.14f, 0}, {0.13f, 0.28f, 0.13f}, look.trim);
  GameObject* hand = Joint(w, left ? "Hand_L" : "Hand_R", &elbow->transform(), {0, -0.3f, 0});
  Part(w, "Fist", &hand->transform(), PrimitiveShape::Box, {0, 0, 0}, {0.12f, 0.12f, 0.12f}, look.skin);
  *handOut = hand;
}

// Thigh and calf hang from their joints as the arm's parts do. From the hips down it is 0.44 to
// the knee and 0.43 more to the sole, 0.87 in all, which matches the hip height of 0.86 in
// BuildSoldierRig. Change one and the soldier floats or sinks.
void Leg(engine::World& w, GameObject* hips, const SoldierLook& look, bool left) {
  const float s = left ? -1.0f : 1.0f;
  GameObject* thigh = Joint(w, left ? "Thigh_L" : "Thigh_R", &hips->transform(), {0.13f * s, 0, 0});
  Part(w, "ThighPart", &thigh->transform(), PrimitiveShape::Box, {0, -0.22f, 0}, {0.18f, 0.44f, 0.2f}, look.legs);
  GameObject* calf = Joint(w, left ? "Calf_L" : "Calf_R", &thigh->transform(), {0, -0.44f, 0});
  Part(w, "CalfPart", &calf->transform(), PrimitiveShape::Box, {0, -0.18f, 0}, {0.16f, 0.36f, 0.18f}, look.legs);
  Part(w, "Boot", &calf->transform(), PrimitiveShape::Box, {0, -0.38f, 0.05f}, {0.2f, 0.1f, 0.3f},
       {0.25f, 0.16f, 0.1f, 1});
}

// The bow: a bent stave of two limbs, the string's ends and its pull point.
void Bow(engine::World& w, GameObject* hand) {
  GameObject* bow = Joint(w, "GameScene_Bow", &hand->transform(), {0, -0.02f, 0.06f});
  // A quarter turn about y lays the bow's x axis, along which the string is set off by 0.12, onto
  // the hand's z axis.
  bow->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* stave = Joint(w, "bow", &bow->transform(), {0, 0, 0});
  const Vec4 wood{0.45f, 0.28f, 0.12f, 1};
  Part(w, "Grip", &stave->transform(), PrimitiveShape::Box, {0, 0, 0}, {0.05f, 0.16f, 0.05f}, {0.2f, 0.12f, 0.06f, 1});
  GameObject* upper =
      Part(w, "LimbTop", &stave->transform(), PrimitiveShape::Box, {0.06f, 0.3f, 0}, {0.04f, 0.48f, 0.04f}, wood);
  upper->transform().SetLocalEulerAngles({0, 0, 14});
  GameObject* lower =
      Part(w, "LimbBottom", &stave->transform(), PrimitiveShape::Box, {0.06f, -0.3f, 0}, {0.04f, 0.48f, 0.04f}, wood);
  lower->transform().SetLocalEulerAngles({0, 0, -14});
  // The ends lie 0.52 above and below the middle, and the string part is 1.04 long to span them;
  // keep the three in step.
  Joint(w, "TopStringStart", &bow->transform(), {0.12f, 0.52f, 0});
  Joint(w, "UnderStringStart", &bow->transform(), {0.12f, -0.52f, 0});
  Joint(w, "PullPt", &bow->transform(), {0.12f, 0, 0});
  Part(w, "string", &bow->transform(), PrimitiveShape::Box, {0.12f, 0, 0}, {0.01f, 1.04f, 0.01f},
       {0.9f, 0.9f, 0.8f, 1});
}

}  // namespace

// Builds the rig under `root`, whose origin is at the soldier's feet. Parts look towards +z. Any
// kind other than 1 gives the archer. The chain from Root to GameScene_Bow is also spelled out as
// a path in BuildSoldier, which depends on these exact names and this nesting.
void BuildSoldierRig(engine::World& w, GameObject* root, int kind) {
  const SoldierLook& look = kind == 1 ? kSword : kArcher;
  GameObject* rigRoot = Joint(w, "Root", &root->transform(), {0, 0, 0});
  // Clips that move or turn Hips shift the whole visible body, while `root` with its collider
  // stays where it is.
  GameObject* hips = Joint(w, "Hips", &rigRoot->transform(), {0, 0.86f, 0});
  GameObject* s1 = Joint(w, "Spine_01", &hips->transform(), {0, 0.05f, 0});
  Part(w, "Belly", &s1->transform(), PrimitiveShape::Box, {0, 0.1f, 0}, {0.42f, 0.22f, 0.26f}, look.tunic);
  GameObject* s2 = Joint(w, "Spine_02", &s1->transform(), {0, 0.2f, 0});
  Part(w, "Chest", &s2->transform(), PrimitiveShape::Box, {0, 0.12f, 0}, {0.48f, 0.28f, 0.3f},
       kind == 1 ? look.trim : look.tunic);
  GameObject* s3 = Joint(w, "Spine_03", &s2->transform(), {0, 0.2f, 0});
  Part(w, "Shoulders", &s3->transform(), PrimitiveShape::Box, {0, 0.08f, 0}, {0.5f, 0.14f, 0.3f}, look.tunic);
  Part(w, "Belt", &s1->transform(), PrimitiveShape::Box, {0, -0.02f, 0}, {0.45f, 0.07f, 0.29f}, {0.3f, 0.2f, 0.1f, 1});
  GameObject* head = Joint(w, "Head", &s3->transform(), {0, 0.2f, 0});
  Part(w, "Face", &head->transform(), PrimitiveShape::Box, {0, 0.17f, 0}, {0.32f, 0.32f, 0.3f}, look.skin);
  // The face's front is at z = 0.15 and the eyes reach from 0.145 to 0.165, so they stand out a
  // little instead of being buried in it.
  Part(w, "EyeL", &head->transform(), PrimitiveShape::Box, {-0.07f, 0.2f, 0.155f}, {0.05f, 0.06f, 0.02f},
       {0.1f, 0.1f, 0.12f, 1});
  Part(w, "EyeR", &head->transform(), PrimitiveShape::Box, {0.07f, 0.2f, 0.155f}, {0.05f, 0.06f, 0.02f},
       {0.1f, 0.1f, 0.12f, 1});
  if (kind == 1) {
    // A round steel helmet with a nose guard.
    Part(w, "Helmet", &head->transform(), PrimitiveShape::Sphere, {0, 0.3f, -0.01f}, {0.4f, 0.3f, 0.4f}, look.head);
    Part(w, "NoseGuard", &head->transform(), PrimitiveShape::Box, {0, 0.22f, 0.17f}, {0.04f, 0.14f, 0.03f}, look.head);
  } else {
    // A pointed green hood and a quiver of arrows on the back.
    Part(w, "Hood", &head->transform(), PrimitiveShape::Cone, {0, 0.4f, -0.04f}, {0.38f, 0.34f, 0.38f}, look.head);
    GameObject* quiver = Part(w, "Quiver", &s2->transform(), PrimitiveShape::Cylinder, {0.1f, 0.12f, -0.2f},
                              {0.12f, 0.5f, 0.12f}, {0.45f, 0.3f, 0.15f, 1});
    quiver->transform().SetLocalEulerAngles({0, 0, -20});
    // The feathers hang on Spine_03 but the quiver on Spine_02. They stay together because no clip
    // here turns Spine_03; one that did would pull them apart.
    for (int i = 0; i < 3; ++i)
      Part(w, "Fletching", &s3->transform(), PrimitiveShape::Cone,
           {0.12f + 0.04f * static_cast<float>(i), 0.18f, -0.2f}, {0.05f, 0.1f, 0.05f}, {0.9f, 0.9f, 0.85f, 1});
  }
  // The arms are built before the weapons, since sword, shield and bow become children of the
  // hands.
  GameObject* handL = nullptr;
  GameObject* handR = nullptr;
  Arm(w, s3, look, true, &handL);
  Arm(w, s3, look, false, &handR);
  if (kind == 1) {
    GameObject* sword = Joint(w, "Sword", &handR->transform(), {0, 0, 0.04f});
    // Turns the blade, modelled along y, to the hand's +z, so it points forwards when the arm
    // hangs down. The blade runs from 0.1 to 0.8 and so begins at the guard.
    sword->transform().SetLocalEulerAngles({90, 0, 0});
    Part(w, "Blade", &sword->transform(), PrimitiveShape::Box, {0, 0.45f, 0}, {0.08f, 0.7f, 0.03f},
         {0.85f, 0.86f, 0.9f, 1});
    Part(w, "Guard", &sword->transform(), PrimitiveShape::Box, {0, 0.1f, 0}, {0.24f, 0.04f, 0.06f},
         {0.6f, 0.45f, 0.15f, 1});
    GameObject* shield = Part(w, "Shield", &handL->transform(), PrimitiveShape::Cylinder, {-0.06f, 0.05f, 0.06f},
                              {0.5f, 0.05f, 0.5f}, {0.62f, 0.18f, 0.14f, 1});
    // Stands the disc on edge so that its flat face looks sideways. The boss hangs on the hand and
    // not on the shield, or it would take over the shield's flattened scale and this turn.
    shield->transform().SetLocalEulerAngles({0, 0, 90});
    Part(w, "Boss", &handL->transform(), PrimitiveShape::Sphere, {-0.1f, 0.05f, 0.06f}, {0.12f, 0.12f, 0.12f},
         {0.85f, 0.75f, 0.3f, 1});
  } else {
    Bow(w, handL);
  }
  Leg(w, hips, look, true);
  Leg(w, hips, look, false);
}

namespace {

// A slight sinking of the spine as breath, with the arms held ready. First and last keys are equal
// so that the looping state does not jump.
PoseClip SoldierIdle(bool archer) {
  PoseClip p;
  p.Move("Spine_01", {{0, {0, 0, 0}}, {0.5f, {0, -0.02f, 0}}, {1, {0, 0, 0}}});
  if (archer) {
    // The bow arm rests at the same angles from which ArcherAim starts, so drawing the bow begins
    // without a jerk.
    p.Rotate("Shoulder_L", {{0, {-30, 0, 8}}, {1, {-30, 0, 8}}});
  } else {
    p.Rotate("Shoulder_R", {{0, {-25, 0, 6}}, {0.5f, {-28, 0, 8}}, {1, {-25, 0, 6}}});
    p.Rotate("Shoulder_L", {{0, {-40, 25, 0}}, {1, {-40, 25, 0}}});
  }
  return p;
}

// One loop is two steps: the thighs swing in opposition between -35 and 35 degrees, and the hips
// rise at 0.25 and 0.75, when the legs pass each other. A negative x angle swings a limb forwards.
// The left arm holds the shield as in SoldierIdle, so switching between the two does not move it.
// First and last keys match for the loop.
PoseClip SoldierWalk() {
  return PoseClip()
      .Move("Hips", {{0, {0, 0, 0}}, {0.25f, {0, 0.05f, 0}}, {0.5f, {0, 0, 0}}, {0.75f, {0, 0.05f, 0}}, {1, {0, 0, 0}}})
      .Rotate("Thigh_L", {{0, {-35, 0, 0}}, {0.5f, {35, 0, 0}}, {1, {-35, 0, 0}}})
      .Rotate("Thigh_R", {{0, {35, 0, 0}}, {0.5f, {-35, 0, 0}}, {1, {35, 0, 0}}})
      .Rotate("Calf_L", {{0, {10, 0, 0}}, {0.25f, {40, 0, 0}}, {0.5f, {5, 0, 0}}, {1, {10, 0, 0}}})
      .Rotate("Calf_R", {{0, {5, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {40, 0, 0}}, {1, {5, 0, 0}}})
      .Rotate("Shoulder_L", {{0, {-40, 25, 0}}, {1, {-40, 25, 0}}})
      .Rotate("Shoulder_R", {{0, {-45, 0, 0}}, {0.5f, {-15, 0, 0}}, {1, {-45, 0, 0}}});
}

// Sword raised over the right shoulder, then a diagonal cut in front.
PoseClip SoldierSlash() {
  // The arm is highest at 0.35 and has swept 180 degrees, from -165 to 15, by 0.6. Attack1Start in
  // SwordSoldierController falls within that sweep; if these keys move, its time has to move too.
  return PoseClip()
      .Rotate("Shoulder_R", {{0, {-25, 0, 0}}, {0.35f, {-165, 0, 20}}, {0.6f, {15, 0, -20}}, {1, {-25, 0, 0}}})
      .Rotate("Elbow_R", {{0, {0, 0, 0}}, {0.35f, {-30, 0, 0}}, {0.6f, {0, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("Spine_02", {{0, {0, 0, 0}}, {0.35f, {-8, -15, 0}}, {0.6f, {18, 20, 0}}, {1, {0, 0, 0}}})
      .Rotate("Thigh_L", {{0, {0, 0, 0}}, {0.5f, {-25, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("Thigh_R", {{0, {0, 0, 0}}, {0.5f, {15, 0, 0}}, {1, {0, 0, 0}}});
}

// The bow arm straight out to the front, the right hand drawing back to the cheek.
PoseClip ArcherAim() {
  return PoseClip()
      .Rotate("Shoulder_L", {{0, {-30, 0, 8}}, {0.4f, {-90, 0, 0}}, {1, {-90, 0, 0}}})
      .Rotate("Shoulder_R", {{0, {-10, 0, 0}}, {0.4f, {-90, 0, 0}}, {1, {-90, 40, 0}}})
      .Rotate("Elbow_R", {{0, {0, 0, 0}}, {0.4f, {-60, 0, 0}}, {1, {-120, 0, 0}}})
      .Rotate("Spine_02", {{0, {0, 0, 0}}, {1, {0, -20, 0}}});
}

// Bow arm, right elbow and chest start at the angles where ArcherAim leaves them (-90, -120 and
// -20), as this clip follows it directly. The elbow then opens quickly, by 0.3, and the arms drop.
PoseClip ArcherRelease() {
  return PoseClip()
      .Rotate("Shoulder_L", {{0, {-90, 0, 0}}, {1, {-40, 0, 8}}})
      .Rotate("Shoulder_R", {{0, {-90, 60, 0}}, {0.3f, {-70, 80, 0}}, {1, {-10, 0, 0}}})
      .Rotate("Elbow_R", {{0, {-120, 0, 0}}, {0.3f, {-20, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("Spine_02", {{0, {0, -20, 0}}, {1, {0, 0, 0}}});
}

// Tips the body onto its back by 0.6 and holds it there. The hips sink by 0.65, from 0.86 to 0.21,
// so that the lying body rests near the ground instead of hanging at standing height.
PoseClip SoldierDeath() {
  return PoseClip()
      .Rotate("Hips", {{0, {0, 0, 0}}, {0.6f, {-90, 0, 0}}, {1, {-90, 0, 0}}})
      .Move("Hips", {{0, {0, 0, 0}}, {0.6f, {0, -0.65f, -0.3f}}, {1, {0, -0.65f, -0.3f}}})
      .Rotate("Shoulder_L", {{0, {0, 0, 0}}, {0.6f, {-40, 0, -60}}, {1, {-40, 0, -60}}})
      .Rotate("Shoulder_R", {{0, {0, 0, 0}}, {0.6f, {-40, 0, 60}}, {1, {-40, 0, 60}}});
}

// Starts from the final keys of SoldierDeath, so a change to the lying pose must be made in both.
// The arms are thrown up while the body rises and come down at the end.
PoseClip SoldierRevive() {
  return PoseClip()
      .Rotate("Hips", {{0, {-90, 0, 0}}, {0.6f, {0, 0, 0}}, {1, {0, 0, 0}}})
      .Move("Hips", {{0, {0, -0.65f, -0.3f}}, {0.6f, {0, 0, 0}}, {1, {0, 0, 0}}})
      .Rotate("Shoulder_L", {{0, {-40, 0, -60}}, {0.6f, {-160, 0, -30}}, {1, {0, 0, 0}}})
      .Rotate("Shoulder_R", {{0, {-40, 0, 60}}, {0.6f, {-160, 0, 30}}, {1, {0, 0, 0}}});
}

// Adds the parameters and states that both controllers have. Call it before adding transitions
// that name Idle. Both kinds declare the same parameters, so code that drives a soldier can set
// them without asking its kind.
void CommonStates(engine::AnimatorController& c, bool archer) {
  c.Trigger("AtkTrg").Trigger("FireTrg").Trigger("DeathTrg").Trigger("BornTrg");
  c.Bool("Moving").Float("Input X").Float("Input Z");
  c.AddState("Idle", 1.4f, true).Pose(SoldierIdle(archer)).Relay<EnemyStateContoroller>();
  c.AddState("Death", 1.0f).Pose(SoldierDeath()).Relay<EnemyStateContoroller>();
  c.AddState("Revive", 1.0f).Pose(SoldierRevive()).Relay<EnemyStateContoroller>();
  // Death can interrupt any state, a swing or a drawn bow included. The way back is only through
  // BornTrg, Revive and then Idle.
  c.AddAnyStateTransition("Death").When("DeathTrg");
  c.AddTransition("Death", "Revive").When("BornTrg");
  c.AddTransition("Revive", "Idle").ExitTime(1.0f);
}

}  // namespace

// Returned as shared and const: one instance serves every sword soldier, so nothing that belongs
// to a single soldier can be stored in it.
std::shared_ptr<const engine::AnimatorController> SwordSoldierController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("SwordSoldier");
    CommonStates(*c, false);
    c->AddState("Walk", 0.8f, true).Pose(SoldierWalk()).Relay<EnemyStateContoroller>();
    c->AddState("Attack1", 0.8f)
        .Pose(SoldierSlash())
        .Event(0.45f, "Attack1Start")
        .Event(0.8f, "Attack1End")
        .Relay<EnemyStateContoroller>();
    // Attacks begin from Idle or Walk. Attack1 has no AtkTrg transition of its own, so a swing
    // plays to its end unless DeathTrg cuts it short.
    c->AddTransition("Idle", "Attack1").When("AtkTrg");
    c->AddTransition("Walk", "Attack1").When("AtkTrg");
    // At exactly 0.1 neither condition holds, so the soldier keeps its present state. The 0.15
    // blend softens starting and stopping.
    c->AddTransition("Idle", "Walk").When("Input Z", engine::ConditionMode::Greater, 0.1f).Duration(0.15f);
    c->AddTransition("Walk", "Idle").When("Input Z", engine::ConditionMode::Less, 0.1f).Duration(0.15f);
    c->AddTransition("Attack1", "Idle").ExitTime(1.0f);
    c->Validate();
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// The archer has no Walk state, in line with BuildSoldier giving it no agent. A shot runs Idle,
// Aiming, Attack1, Idle, and once aiming has begun only death stops it.
std::shared_ptr<const engine::AnimatorController> ArcherController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("Archer");
    CommonStates(*c, true);
    c->AddState("Aiming", 0.8f).Pose(ArcherAim()).Relay<EnemyStateContoroller>();
    // Shoot sits at the very start of the release, so the arrow leaves after the full 0.8 of
    // aiming. A longer Aiming state therefore delays the shot as well.
    c->AddState("Attack1", 0.4f).Pose(ArcherRelease()).Event(0.0f, "Shoot").Relay<EnemyStateContoroller>();
    c->AddTransition("Idle", "Aiming").When("FireTrg");
    c->AddTransition("Aiming", "Attack1").ExitTime(1.0f);
    c->AddTransition("Attack1", "Idle").ExitTime(1.0f);
    c->Validate();
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace defencecontent
