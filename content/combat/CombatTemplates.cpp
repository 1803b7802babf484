// Templates of the fight: six heroes, six enemy types, six swords with their trail, the floating
// number, missiles (fireball, sword wave) and the effects of hits and treasures.
#include <array>
#include <string>

#include "content/combat/CharacterRigs.h"
#include "content/combat/EnemyLooks.h"
#include "content/combat/Parts.h"
#include "content/combat/SwordLooks.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "game/audio/EnemySoundController.h"
#include "game/audio/FootstepContoller.h"
#include "game/audio/PlayerSoundController.h"
#include "game/battle/CheckMove.h"
#include "game/defences/EffectController.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EdAICharacterControl.h"
#include "game/enemies/EdThirdPersonCharacter.h"
#include "game/enemies/EnemyAppearEffectController.h"
#include "game/enemies/EnemyCollisionManager.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamageController.h"
#include "game/player/ArrowMove.h"
#include "game/player/MLScript.h"
#include "game/player/MostNearEnemyDamage.h"
#include "game/player/MyCharaController.h"
#include "game/player/OnStairsControl.h"
#include "game/player/PlayerCollisionManager.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/SwordAttack.h"
#include "game/player/SwordCollisionManager.h"
#include "game/ui/battle/ActionBtnDispController.h"
#include "game/ui/battle/FloatingNumberRim.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using engine::render::PrimitiveShape;

namespace combatcontent {
namespace {

using combatcontent::Part;

// Indexed by the hero number, which also ends the template's name, so the order of the rows
// decides who wears what. The five colours of a row run tunic, skin, hair, legs, shield, and the
// hat code comes last.
const std::array<HeroLook, 6> kHeroLooks{{
    {{0.2f, 0.45f, 0.85f, 1},
     {0.96f, 0.8f, 0.66f, 1},
     {0.45f, 0.28f, 0.12f, 1},
     {0.25f, 0.25f, 0.4f, 1},
     {0.8f, 0.7f, 0.2f, 1},
     0},
    {{0.75f, 0.15f, 0.15f, 1},
     {0.9f, 0.72f, 0.58f, 1},
     {0.15f, 0.12f, 0.1f, 1},
     {0.3f, 0.2f, 0.15f, 1},
     {0.6f, 0.6f, 0.65f, 1},
     2},
    {{0.2f, 0.6f, 0.3f, 1},
     {0.98f, 0.85f, 0.72f, 1},
     {0.2f, 0.45f, 0.2f, 1},
     {0.35f, 0.28f, 0.18f, 1},
     {0.55f, 0.35f, 0.15f, 1},
     3},
    {{0.45f, 0.2f, 0.65f, 1},
     {0.95f, 0.82f, 0.7f, 1},
     {0.3f, 0.15f, 0.5f, 1},
     {0.2f, 0.15f, 0.3f, 1},
     {0.3f, 0.6f, 0.8f, 1},
     1},
    {{0.9f, 0.55f, 0.15f, 1},
     {0.8f, 0.6f, 0.45f, 1},
     {0.85f, 0.85f, 0.85f, 1},
     {0.4f, 0.25f, 0.1f, 1},
     {0.75f, 0.2f, 0.2f, 1},
     4},
    {{0.95f, 0.95f, 0.98f, 1},
     {0.97f, 0.84f, 0.72f, 1},
     {0.95f, 0.8f, 0.3f, 1},
     {0.3f, 0.3f, 0.5f, 1},
     {0.95f, 0.8f, 0.25f, 1},
     5},
}};

// Assembles hero `no`, which must lie in 0..5 because it indexes the look table unchecked. The rig
// comes before the equipment controller, which needs the hand that the rig builder returns.
GameObject* BuildHero(engine::World& w, int no) {
  GameObject* hero = w.CreateGameObject("Hero" + std::to_string(no));
  hero->tag = "Player";
  auto* capsule = hero->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  // Half of the 1.8 height, so the capsule's lower end sits at the root's origin, where the feet
  // are.
  capsule->center = {0, 0.9f, 0};
  auto* body = hero->AddComponent<engine::Rigidbody>();
  body->mass = 1.0f;
  // Keeps physics from tipping the upright capsule over in a collision.
  body->freezeRotation = true;
  GameObject* hand = BuildHeroRig(w, hero, kHeroLooks[no]);
  hero->AddComponent<engine::Animator>(HeroController());
  hero->AddComponent<engine::audio::AudioSource>()->playOnAwake = false;
  hero->AddComponent<PlayerSoundController>();
  hero->AddComponent<FootstepContoller>();
  auto* mover = hero->AddComponent<PlayerMoveController>();
  mover->m_JumpPower = 5.0f;
  hero->AddComponent<MLScript>();
  hero->AddComponent<OnStairsControl>()->onStairsDrug = 10.0f;
  auto* chara = hero->AddComponent<MyCharaController>();
  chara->MyCharaNo = no;
  hero->AddComponent<SwordAttack>();
  auto* equipment = hero->AddComponent<PlayerEquipmentController>();
  // The hand that carries the "Weapon" placeholder. CombatGallery reaches it through this field to
  // put a sword in the placeholder's place.
  equipment->WeaponHaveHand = hand;
  hero->AddComponent<MostNearEnemyDamage>();
  // Shows the battle screen's enemy-release button while the hero stands at the egg.
  hero->AddComponent<ActionBtnDispController>();
  // Switched on when the run begins.
  hero->AddComponent<PlayerCollisionManager>()->SetEnabled(false);
  hero->AddComponent<CheckMove>()->SetEnabled(false);
  return hero;
}

// How each enemy kind stands in the field besides its look.
struct EnemyKind {
  // Set on the enemy's root, so it enlarges the whole rig hanging below it.
  float scale;
  int baseExp;
  // Given apart from the collider's radius, which comes from the look's body width: the brute has
  // 0.6 here against 1.3 * 0.5 = 0.65 there.
  float agentRadius;
};

// Runs in the same order as kEnemyLooks. BuildEnemy reads both tables with one index, so a kind
// inserted or moved here must be inserted or moved there too.
const std::array<EnemyKind, 6> kEnemyKinds{{
    {1.0f, 5, 0.45f},   // walker
    {1.0f, 7, 0.45f},   // spitter
    {1.1f, 10, 0.6f},   // brute
    {1.0f, 12, 0.4f},   // runner
    {1.0f, 15, 0.45f},  // caster
    {1.2f, 25, 0.75f},  // golem
}};

// Joins the two tables of kind `type` into one enemy. The type must lie in 0..5, since neither
// lookup is checked.
GameObject* BuildEnemy(engine::World& w, int type) {
  const EnemyKind& kind = kEnemyKinds[type];
  const EnemyLook& look = kEnemyLooks[type];
  GameObject* enemy = w.CreateGameObject("Enemy" + std::to_string(type));
  enemy->tag = "Enemy";
  enemy->transform().SetLocalScale(Vec3(kind.scale));
  BuildEnemyRig(w, enemy, look);
  // Legs plus the body with a tenth added on top, before the kind's scale. The walker gets 0.35 +
  // 0.9 * 1.1 = 1.34, the golem 0.6 + 1.5 * 1.1 = 2.25.
  const float height = look.legLength + look.bodyHeight * 1.1f;
  auto* capsule = enemy->AddComponent<engine::CapsuleCollider>();
  capsule->radius = look.bodyWidth * 0.5f;
  // A capsule cannot be shorter than its two round ends, hence the lower limit of twice the
  // radius. With the present looks the height is the larger value each time, for the golem 2.25
  // against 1.5.
  capsule->height = std::max(height, 2 * capsule->radius);
  capsule->center = {0, height * 0.5f, 0};
  auto* body = enemy->AddComponent<engine::Rigidbody>();
  body->useGravity = false;  // the agent keeps it on the ground
  body->freezeRotation = true;
  auto* agent = enemy->AddComponent<engine::NavMeshAgent>();
  agent->radius = kind.agentRadius;
  agent->height = height;
  agent->acceleration = 12.0f;
  agent->stoppingDistance = 0.5f;
  enemy->AddComponent<engine::Animator>(EnemyAnimatorController());
  enemy->AddComponent<engine::audio::AudioSource>()->playOnAwake = false;
  enemy->AddComponent<EnemySoundController>();
  enemy->AddComponent<EdThirdPersonCharacter>();
  enemy->AddComponent<EdAICharacterControl>();
  auto* controller = enemy->AddComponent<EnemyController>();
  controller->EnemyType = type;
  controller->baseExp = kind.baseExp;
  // The spitter and the caster get a missile; the other kinds keep the field's default. The text
  // must match the name under which Register enters the fireball.
  if (type == 1 || type == 4) controller->FireballFx = "Prefab/Fireball";
  enemy->AddComponent<EnemyDamageController>();
  enemy->AddComponent<EnemyCollisionManager>();
  enemy->AddComponent<EnemyAppearEffectController>();
  return enemy;
}

// Builds sword `no`, 0..5, from its look. The origin lies inside the grip, so a sword hung on a
// hand at its origin is held there, and a longer blade grows away from the hand.
GameObject* BuildSword(engine::World& w, int no) {
  const SwordLook& look = kSwordLooks[no];
  GameObject* sword = w.CreateGameObject("Sword" + std::to_string(no));
  sword->tag = "PlayerDamageObj";
  // Along the model's local +y, from the grip up.
  Part(w, "Grip", &sword->transform(), PrimitiveShape::Cylinder, {0, 0.05f, 0}, {0.05f, 0.2f, 0.05f}, look.grip);
  Part(w, "Guard", &sword->transform(), PrimitiveShape::Box, {0, 0.17f, 0}, {0.3f, 0.05f, 0.07f}, look.guard);
  // The box is placed by its middle, so half the length is added to keep its lower end at 0.2
  // whatever the length. A blade of length 1 is centred at 0.7 and reaches from 0.2 to 1.2, just
  // above the guard's top at 0.195.
  Part(w, "Blade", &sword->transform(), PrimitiveShape::Box, {0, 0.2f + look.length * 0.5f, 0},
       {look.width, look.length, 0.03f}, look.blade);
  Part(w, "Tip", &sword->transform(), PrimitiveShape::Cone, {0, 0.2f + look.length + 0.05f, 0},
       {look.width, 0.12f, 0.03f}, look.blade);
  auto* box = sword->AddComponent<engine::BoxCollider>();
  // A trigger reports what it overlaps without pushing it away, so a swing passes through bodies.
  box->isTrigger = true;
  // A little thicker than the blade: the swing is a sweep, not a line.
  box->size = {0.45f, 0.2f + look.length, 0.45f};
  // Puts the lower end of the box at the origin and its upper end at the end of the blade. Both
  // this line and the size use 0.2 + length, so they have to change together.
  box->center = {0, (0.2f + look.length) * 0.5f, 0};
  sword->AddComponent<SwordCollisionManager>();
  return sword;
}

GameObject* BuildTrail(engine::World& w) {
  GameObject* o = w.CreateGameObject("SwordTrail");
  auto* trail = o->AddComponent<engine::render::TrailRenderer>();
  // Each point of the ribbon fades after this many seconds, so it also sets how far the trail
  // reaches behind a moving blade.
  trail->time = 0.2f;
  trail->startWidth = 0.25f;
  trail->endWidth = 0.0f;
  trail->minVertexDistance = 0.05f;
  trail->SetEnabled(false);  // the strike turns it on
  return o;
}

GameObject* BuildDamageText(engine::World& w) {
  GameObject* o = w.CreateGameObject("DamageText");
  auto* text = o->AddComponent<engine::render::TextMesh>();
  // Big, finely rastered and rimmed, so that a number reads from the battle camera.
  text->characterSize = 0.8f;
  text->fontPixelSize = 64.0f;
  text->outlineWidth = 0.07f;
  text->color = Vec4(1, 1, 1, 1);
  o->AddComponent<DamageTextController>();
  o->AddComponent<FloatingNumberRim>();
  return o;
}

// Shared builder for the fireball and the sword wave: a glowing ball with a particle trail as its
// child. No speed is set here.
GameObject* BuildMissile(engine::World& w, const char* name, Vec4 core, Vec4 glow, float radius) {
  GameObject* o = w.CreateGameObject(name);
  o->tag = "Missile";
  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = radius;
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->mass = 1.0f;
  // Without gravity the missile does not sink on its way.
  body->useGravity = false;
  auto* r = o->AddComponent<engine::render::MeshRenderer>(engine::render::Primitive(PrimitiveShape::Sphere), core);
  // Unlit keeps the core colour the same in light and shadow, so the ball seems to glow by itself.
  r->material.shading = engine::render::Shading::Unlit;
  // The sphere shape is 1 across, so twice the radius gives a ball of that radius: 0.3 makes one
  // 0.6 wide.
  o->transform().SetLocalScale(Vec3(radius * 2));
  GameObject* trail = w.CreateGameObject("Glow", &o->transform());
  trail->tag = "Effect";
  auto* ps = trail->AddComponent<engine::render::ParticleSystem>();
  // At 40 particles a second, each living 0.35 s, about 14 are in the air at once. Raising either
  // value lengthens or thickens the trail and adds to that number.
  ps->emissionRate = 40;
  ps->startLifetime = 0.35f;
  ps->startSpeed = 0.4f;
  ps->spreadAngle = 180;
  ps->startSize = radius * 1.2f;
  ps->endSize = 0.02f;
  ps->startColor = glow;
  // Same colour with alpha 0, so the particles fade out without changing hue.
  ps->endColor = Vec4(glow.r, glow.g, glow.b, 0);
  o->AddComponent<ArrowMove>();
  return o;
}

GameObject* BuildSwordWave(engine::World& w) {
  // The radius of 0.5 still sets the collider and the size of the glow particles. Only the scale
  // it leads to, 1 on each axis, is replaced below.
  GameObject* o = BuildMissile(w, "SwordWave", {0.7f, 0.95f, 1.0f, 0.85f}, {0.5f, 0.9f, 1.0f, 0.8f}, 0.5f);
  // A flat crescent rather than a ball.
  o->transform().SetLocalScale({1.6f, 0.25f, 0.5f});
  return o;
}

// Enters the builders under the names by which World::Instantiate finds them. The loop's 6 must
// agree with the sizes of the look and kind tables, as the builders do not check their index.
bool Register() {
  for (int i = 0; i < 6; ++i) {
    // The number is captured by value because the builder is called after the loop variable is
    // gone.
    engine::World::RegisterDefaultTemplate("Prefab/Hero" + std::to_string(i),
                                           [i](engine::World& w) { return BuildHero(w, i); });
    engine::World::RegisterDefaultTemplate("Prefab/Enemy" + std::to_string(i),
                                           [i](engine::World& w) { return BuildEnemy(w, i); });
    engine::World::RegisterDefaultTemplate("Prefab/Sword" + std::to_string(i),
                                           [i](engine::World& w) { return BuildSword(w, i); });
  }
  engine::World::RegisterDefaultTemplate("Prefab/SwordTrail", BuildTrail);
  // Has no "Prefab/" in front, unlike the other names here, so it must be instantiated by the bare
  // name.
  engine::World::RegisterDefaultTemplate("DamageText", BuildDamageText);
  engine::World::RegisterDefaultTemplate("Prefab/Fireball", [](engine::World& w) {
    return BuildMissile(w, "Fireball", {1.0f, 0.55f, 0.1f, 1}, {1.0f, 0.3f, 0.05f, 0.9f}, 0.3f);
  });
  engine::World::RegisterDefaultTemplate("Prefab/SwordWave", BuildSwordWave);
  engine::World::RegisterDefaultTemplate("Prefab/Hihou4Effect", [](engine::World& w) {
    // Poison bubbles for as long as the ticks last; the enemy removes it with the last tick.
    GameObject* o = w.CreateGameObject("Hihou4Effect");
    o->tag = "Effect";
    // Unlike the bursts in Effects.cpp this one gets no EffectController and so no lifetime of its
    // own. At 12 a second for 0.8 s, about ten bubbles show at a time.
    auto* ps = o->AddComponent<engine::render::ParticleSystem>();
    ps->emissionRate = 12;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 0.8f;
    ps->spreadAngle = 35;
    ps->startSize = 0.15f;
    ps->endSize = 0.05f;
    ps->startColor = {0.4f, 0.9f, 0.2f, 0.9f};
    ps->endColor = {0.2f, 0.6f, 0.1f, 0};
    return o;
  });
  return true;
}

// Initialising this constant runs Register at program start without a caller. The bool is there
// only to give the call a place at namespace scope.
[[maybe_unused]] const bool kRegistered = Register();

}  // namespace
}  // namespace combatcontent
