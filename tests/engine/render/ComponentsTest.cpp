/*
 * Exercises render components through a real World but without drawing: tests set fields, step the
 * world where time matters, and read back colours, particles, points, bounds or quads. Tint tests
 * build small parent and child trees of boxes, while the particle tests share a fixture whose
 * listener counts stop notifications. Each test owns its World, so objects and simulated time do
 * not carry over. Time moves in fixed steps, so expected counts follow from step length times
 * number of steps, with slack where an event falls on a step boundary.
 */
#include <gtest/gtest.h>

#include "engine/core/Bounds.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tint.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using namespace engine::render;

namespace {

// Sits on the same object as the particle system and counts its stop notifications. The handler is
// listed by name in ENGINE_METHODS below, so the two must be renamed together.
struct StopListener : Behaviour {
  int stopped = 0;
  void OnParticleSystemStopped() { ++stopped; }
};
ENGINE_METHODS(StopListener, ENGINE_METHOD(StopListener, OnParticleSystemStopped));

// A null parent makes a root object. The boxes share the one-metre primitive mesh, so bounds
// expected below come from position, scale and rotation alone.
MeshRenderer* AddBox(World& w, const char* name, Transform* parent, Vec4 color = Vec4(1.0f)) {
  GameObject* o = w.CreateGameObject(name, parent);
  return o->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box), color);
}

// The tree is Body > Arm > Hand and Body > Aura > Spark. Spark carries no "Effect" tag of its own;
// it stays untinted because the walk stops at Aura.
TEST(TintTest, ColoursTheModelButNotEffectChildrenOrTheirSubtrees) {
  World w;
  MeshRenderer* body = AddBox(w, "Body", nullptr, Vec4(0.2f, 0.4f, 0.6f, 1));
  Transform& root = body->transform();
  MeshRenderer* arm = AddBox(w, "Arm", &root);
  MeshRenderer* hand = AddBox(w, "Hand", &arm->transform());
  MeshRenderer* aura = AddBox(w, "Aura", &root);
  aura->gameObject().tag = "Effect";
  MeshRenderer* spark = AddBox(w, "Spark", &aura->transform());

  const Vec4 red(1, 0, 0, 1);
  SetTint(body->gameObject(), red);
  for (MeshRenderer* r : {body, arm, hand}) EXPECT_EQ(r->color(), red) << r->gameObject().name;
  for (MeshRenderer* r : {aura, spark}) EXPECT_FALSE(r->tinted()) << r->gameObject().name;

  // color() gives the tint while one is set. The box's own colour is kept beneath it, so clearing
  // brings back 0.2, 0.4, 0.6.
  ClearTint(body->gameObject());
  EXPECT_FALSE(hand->tinted());
  EXPECT_EQ(body->color(), Vec4(0.2f, 0.4f, 0.6f, 1));
}

// The tag is tested on children during the descent, not on the object SetTint is called with.
TEST(TintTest, AnEffectRootIsStillTintedWhenAskedDirectly) {
  World w;
  MeshRenderer* aura = AddBox(w, "Aura", nullptr);
  aura->gameObject().tag = "Effect";
  SetTint(aura->gameObject(), Vec4(0, 1, 0, 1));
  EXPECT_TRUE(aura->tinted());
}

class ParticleTest : public ::testing::Test {
 protected:
  // One burst of 8 at the start of a 0.5 s cycle, no steady emission, and particles that live 1 s,
  // so they outlast the cycle. Tests change these fields before the first step, so the burst at
  // time 0 sees the new values.
  ParticleSystem* Make(bool looping) {
    GameObject* o = w.CreateGameObject("Burst");
    listener = o->AddComponent<StopListener>();
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->looping = looping;
    ps->duration = 0.5f;
    ps->emissionRate = 0.0f;
    ps->bursts = {{0.0f, 8}};
    ps->startLifetime = 1.0f;
    return ps;
  }
  // Steps are 0.05 s, and the 1e-4 margin keeps rounding in the sum from adding one more: 0.8 s
  // takes 16 steps. A length between two multiples is rounded up.
  void StepSeconds(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) w.Step(0.05f);
  }
  World w;
  StopListener* listener = nullptr;
};

// Emission ends at 0.5 s but the particles die at about 1 s. The notification belongs to the
// second moment, so it is still missing at 0.85 s and there at 1.15 s.
TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenNotifiesOnce) {
  ParticleSystem* ps = Make(false);
  w.Step(0.05f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 8);
  StepSeconds(0.8f);  // the cycle is over but the particles still live
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_EQ(listener->stopped, 0);
  StepSeconds(0.3f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(listener->stopped, 1);
  // A finished system keeps being stepped, and must not notify again while it is idle.
  StepSeconds(1.0f);
  EXPECT_EQ(listener->stopped, 1);
  // Playing again starts a new burst and a new notification.
  ps->Play();
  StepSeconds(1.5f);
  EXPECT_EQ(listener->stopped, 2);
}

TEST_F(ParticleTest, LoopingSystemRepeatsItsBurstAndNeverNotifies) {
  ParticleSystem* ps = Make(true);
  // Shorter than the 0.5 s cycle, so the count drops to zero before the next burst and each burst
  // shows as a rise. With a 1 s life, old particles could expire just as new ones appear and hide
  // it.
  ps->startLifetime = 0.3f;
  int bursts = 0, last = 0;
  for (int i = 0; i < 45; ++i) {  // 2.25 s: cycles start at 0, 0.5, 1, 1.5 and 2 s
    w.Step(0.05f);
    if (ps->particleCount() > last) ++bursts;
    last = ps->particleCount();
  }
  EXPECT_EQ(bursts, 5);
  EXPECT_EQ(listener->stopped, 0);
}

TEST_F(ParticleTest, EmissionRateGravityAndFrozenTime) {
  ParticleSystem* ps = Make(true);
  ps->bursts.clear();
  ps->emissionRate = 20.0f;
  // Long enough that no cycle ends during the test. Particles also live 1 s, so none has died when
  // 20 per second for 0.5 s is checked against 10.
  ps->duration = 10.0f;
  ps->startSpeed = 0.0f;
  ps->gravityModifier = 1.0f;
  StepSeconds(0.5f);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  // The oldest particle has fallen for about 0.45 s from rest.
  ASSERT_GT(ps->particleCount(), 0);
  // Half of 9.81 times 0.45 squared is about 0.99 m of fall; the tolerance covers stepwise
  // integration and the exact moment of birth. The front particle is the oldest.
  EXPECT_NEAR(ps->particles().front().position.y, -0.5f * 9.81f * 0.45f * 0.45f, 0.25f);
  // Free fall for 0.45 s gives about -4.4 m/s, well past the limit.
  EXPECT_LT(ps->particles().front().velocity.y, -3.0f);
  const int count = ps->particleCount();
  // The world is still stepped, but scaled time stands still: a further second of running time
  // would emit more particles and change the count.
  w.time().timeScale = 0.0f;
  StepSeconds(1.0f);
  EXPECT_EQ(ps->particleCount(), count);
}

TEST_F(ParticleTest, StopEndsEmissionAndClearRemovesParticles) {
  ParticleSystem* ps = Make(true);
  ps->emissionRate = 50.0f;
  StepSeconds(0.2f);
  // Stop() ends emission and lets living particles run out, so the count may fall but not grow.
  // Stop(true) also removes them at once.
  ps->Stop();
  const int count = ps->particleCount();
  EXPECT_GT(count, 0);
  w.Step(0.05f);
  EXPECT_LE(ps->particleCount(), count);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(TrailTest, PointsFollowTheObjectAndExpireAfterTheirTime) {
  World w;
  GameObject* o = w.CreateGameObject("Mover");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  // Each step moves the object 1 m, far beyond minVertexDistance, so it leaves a point every 0.1
  // s. Whether the point aged just 0.5 s survives depends on rounding, hence five or six.
  for (int i = 0; i < 10; ++i) {
    o->transform().SetPosition(Vec3(static_cast<float>(i), 0, 0));
    w.Step(0.1f);
  }
  // Points older than 0.5 s are gone: five or six remain, the newest at the object.
  ASSERT_GE(trail->points().size(), 5u);
  EXPECT_LE(trail->points().size(), 6u);
  EXPECT_EQ(trail->points().back().position, Vec3(9, 0, 0));
  // Standing still adds nothing.
  const size_t before = trail->points().size();
  w.Step(0.05f);
  EXPECT_LE(trail->points().size(), before);
  // Existing points still age while emission is off: 8 steps are 0.8 s, longer than the 0.5 s they
  // last.
  trail->emitting = false;
  for (int i = 0; i < 8; ++i) w.Step(0.1f);
  EXPECT_TRUE(trail->points().empty());
  // The object has not moved since, yet a point appears: an empty trail has no last point to
  // measure the minimum distance from.
  trail->emitting = true;
  w.Step(0.1f);
  EXPECT_EQ(trail->points().size(), 1u);
  trail->Clear();
  EXPECT_TRUE(trail->points().empty());
}

TEST(RendererBoundsTest, MeshRendererBoundsFollowTheTransformAndCombine) {
  World w;
  MeshRenderer* r = AddBox(w, "Block", nullptr);
  r->transform().SetPosition(Vec3(10, 0, 0));
  r->transform().SetLocalScale(Vec3(2, 1, 1));
  r->transform().SetEulerAngles(Vec3(0, 90, 0));  // the long side now runs along z
  const Bounds b = r->worldBounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
  EXPECT_EQ(r->boundsKind(), BoundsKind::Renderer);
  // The parent spans y -0.5 to 0.5. The child is one metre high around y 3 and ends at 3.5, so the
  // combined box must run from -0.5 to 3.5.
  MeshRenderer* child = AddBox(w, "Top", &r->transform());
  child->transform().SetPosition(Vec3(10, 3, 0));
  const auto all = CombinedBounds(r->gameObject());
  ASSERT_TRUE(all.has_value());
  EXPECT_NEAR(all->max().y, 3.5f, 1e-4f);
  EXPECT_NEAR(all->min().y, -0.5f, 1e-4f);
}

TEST(CameraTest, ScreenPointsAndRaysAgree) {
  World w;
  GameObject* o = w.CreateGameObject("Camera");
  o->tag = "MainCamera";
  auto* cam = o->AddComponent<Camera>();
  o->transform().SetPosition(Vec3(0, 5, -10));
  o->transform().SetEulerAngles(Vec3(20, 0, 0));  // looking down a little, along +z
  EXPECT_EQ(Camera::main(w), cam);
  const Vec2 screen(800, 600);

  // The point straight ahead is the screen centre; +x is to the right, +y up the screen.
  const Vec3 ahead = o->transform().position() + o->transform().forward() * 10.0f;
  const Vec3 c = cam->WorldToScreenPoint(ahead, screen);
  EXPECT_NEAR(c.x, 400.0f, 0.01f);
  EXPECT_NEAR(c.y, 300.0f, 0.01f);
  // z is the distance along the camera's forward axis in metres, not a 0 to 1 depth value, and
  // turns negative behind the camera.
  EXPECT_NEAR(c.z, 10.0f, 1e-3f);
  EXPECT_GT(cam->WorldToScreenPoint(ahead + o->transform().right(), screen).x, 400.0f);
  // Screen y counts downwards from the top, so a point raised in the world gets a smaller y.
  EXPECT_LT(cam->WorldToScreenPoint(ahead + Vec3(0, 1, 0), screen).y, 300.0f);
  EXPECT_LT(cam->WorldToScreenPoint(Vec3(0, 5, -20), screen).z, 0.0f);  // behind

  // A ray through a pixel passes through the world point seen there.
  const Vec3 target(3, 0, 4);
  const Vec3 px = cam->WorldToScreenPoint(target, screen);
  const Ray ray = cam->ScreenPointToRay(Vec2(px), screen);
  // Projecting the target on the ray gives the distance to its nearest point. This holds because
  // the direction has unit length, which the last check confirms.
  const float t = glm::dot(target - ray.origin, ray.direction);
  EXPECT_LT(glm::distance(ray.GetPoint(t), target), 1e-3f);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST(TextMeshTest, AnchorPlacesTheTextAroundTheObjectAndSizeIsInMetres) {
  if (!ui::Fonts::Instance().available()) GTEST_SKIP() << "no Japanese font installed";
  World w;
  auto* text = w.CreateGameObject("Label")->AddComponent<TextMesh>();
  text->text = "敵の出現まで:120";
  text->characterSize = 0.5f;
  // y points up, so UpperLeft hangs the text below the object and its lower edge is at -1 of its
  // height. MiddleCenter with a height of 0.5 runs from -0.25 to 0.25.
  struct Case {
    TextAnchor anchor;
    Vec2 min;  // expected lower-left corner of the text, as a fraction of its size
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {0.0f, -1.0f}},
      {TextAnchor::MiddleCenter, {-0.5f, -0.5f}},
      {TextAnchor::LowerRight, {-1.0f, 0.0f}},
      {TextAnchor::LowerCenter, {-0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    text->anchor = c.anchor;
    const auto& quads = text->quads();
    // The ten characters all have visible glyphs, giving one quad apiece.
    ASSERT_EQ(quads.size(), 10u);
    // Starts inside out, so the first quad sets both corners.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : quads) {
      lo = glm::min(lo, q.min);
      hi = glm::max(hi, q.max);
    }
    const Vec2 size = text->size();
    EXPECT_NEAR(size.y, 0.5f, 0.05f);  // one line is characterSize high
    // Glyph boxes sit inside the text's extent, which starts at the expected corner.
    EXPECT_GE(lo.x, c.min.x * size.x - 0.05f) << static_cast<int>(c.anchor);
    EXPECT_LE(hi.x, (c.min.x + 1.0f) * size.x + 0.05f) << static_cast<int>(c.anchor);
    EXPECT_GE(lo.y, c.min.y * size.y - 0.05f) << static_cast<int>(c.anchor);
    EXPECT_LE(hi.y, (c.min.y + 1.0f) * size.y + 0.05f) << static_cast<int>(c.anchor);
    // The checks above merely bound the glyphs from outside and would pass if all quads fell on
    // one spot; this one makes them fill the width.
    EXPECT_GT(hi.x - lo.x, size.x * 0.8f);
  }
  text->text = "12";
  EXPECT_EQ(text->quads().size(), 2u);  // a new text is laid out again
}

}  // namespace
