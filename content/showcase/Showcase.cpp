// The engine's showcase scene "Showcase": a lit field with shadows, the primitive shapes, low-poly
// trees built from parts, a floating number, a repeating spark burst, an orbiting ball with a
// trail and a line around the stage.
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/showcase/ShowcaseUi.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace engine;
using namespace engine::render;

// Turns its object around y.
struct ShowcaseSpinner : Behaviour {
  float degreesPerSecond = 45.0f;
  // Scaling by the frame time keeps the speed independent of the frame rate: 45 degrees per second
  // make a full turn in 8 seconds. A negative speed turns the other way.
  void Update() override { transform().Rotate(Vec3(0, degreesPerSecond * world().time().deltaTime(), 0)); }
};

// Flies its object around a circle, bobbing up and down.
struct ShowcaseOrbiter : Behaviour {
  Vec3 centre{0.0f};
  float radius = 4.0f;
  float speed = 1.2f;  // radians per second
  float angle = 0.0f;
  void Update() override {
    // Angle 0 lies on the +z side of the centre. The tripled angle gives three bobs per lap,
    // between 0.3 and 0.9 above the centre; at 1.2 radians per second a lap takes about 5.2
    // seconds.
    angle += speed * world().time().deltaTime();
    transform().SetPosition(
        centre + Vec3(std::sin(angle) * radius, 0.6f + 0.3f * std::sin(angle * 3.0f), std::cos(angle) * radius));
  }
};

// A floating number that rises, then starts again one lower, like a countdown.
struct ShowcaseFloatingNumber : Behaviour {
  Vec3 base{0.0f};
  int value = 120;
  float phase = 0.0f;
  void Update() override {
    phase += world().time().deltaTime();
    if (phase > 1.0f) {
      // Subtracting 1 instead of resetting to 0 carries the extra time over: a phase of 1.02 goes
      // on at 0.02, so the countdown does not drift. After 0 the value starts again at 120.
      phase -= 1.0f;
      value = value > 0 ? value - 1 : 120;
    }
    if (auto* text = gameObject().GetComponent<TextMesh>()) {
      text->text = std::to_string(value);
      // Fades slowly at first, then faster: alpha is 1 at the start, 0.875 halfway and 0.5 at the
      // end of the rise.
      text->color.a = 1.0f - 0.5f * phase * phase;
    }
    // Placed from base each frame instead of being moved on, so the number drops back by itself
    // when the phase wraps. Move base, not the transform, to shift it.
    transform().SetPosition(base + Vec3(0, phase * 0.6f, 0));
  }
};

GameObject* Shape(World& w, const char* name, std::shared_ptr<const Mesh> mesh, Vec4 color, Vec3 position,
                  Vec3 scale = Vec3(1.0f)) {
  GameObject* o = w.CreateGameObject(name);
  o->AddComponent<MeshRenderer>(std::move(mesh), color);
  o->transform().SetPosition(position);
  o->transform().SetLocalScale(scale);
  return o;
}

// A pine from a trunk and three cones, one mesh so that every tree is drawn in one batch.
std::shared_ptr<const Mesh> TreeMesh() {
  // Built on the first call and kept for the rest of the run; later calls return the same shared
  // mesh.
  static const std::shared_ptr<const Mesh> tree = [] {
    Mesh m;
    // The cylinder is centred on its origin, so half its height lifts the trunk's foot to y = 0
    // and a tree can be placed by its ground point.
    m.Append(MakeCylinder(0.15f, 1.0f, 6), glm::translate(Mat4(1.0f), Vec3(0, 0.5f, 0)), Vec4(0.45f, 0.3f, 0.2f, 1));
    const Vec4 green(0.25f, 0.55f, 0.3f, 1);
    for (int i = 0; i < 3; ++i) {
      // Each cone is smaller and higher than the last: scales 1, 0.75 and 0.5 at heights 1.3, 1.9
      // and 2.5. The 0.6 step is less than the cones' heights of 1.1 and 0.825, so they overlap
      // without gaps.
      const float s = 1.0f - 0.25f * static_cast<float>(i);
      m.Append(MakeCone(0.8f * s, 1.1f * s, 7),
               glm::translate(Mat4(1.0f), Vec3(0, 1.3f + 0.6f * static_cast<float>(i), 0)), green);
    }
    return Share(std::move(m));
  }();
  return tree;
}

void BuildShowcase(World& w) {
  GameObject* camObj = w.CreateGameObject("Main Camera");
  camObj->tag = "MainCamera";
  auto* camera = camObj->AddComponent<Camera>();
  camera->fieldOfView = 50.0f;
  camObj->transform().SetPosition(Vec3(0, 5.5f, -13.5f));
  // Must follow SetPosition, since the direction is worked out from where the camera stands.
  camObj->transform().LookAt(Vec3(0, 1.4f, 0));

  GameObject* sun = w.CreateGameObject("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->shadowDistance = 16.0f;
  // From the camera's upper left: front faces lit, right-hand faces in shade.
  sun->transform().SetRotation(LookRotation(glm::normalize(Vec3(0.6f, -1.0f, 0.45f))));

  Shape(w, "Ground", Share(MakePlane(300, 300)), Vec4(0.55f, 0.72f, 0.42f, 1), Vec3(0));
  Shape(w, "Stage", Share(MakeCylinder(5.5f, 0.2f, 10)), Vec4(0.82f, 0.76f, 0.64f, 1), Vec3(0, 0.1f, 0));

  // The stage's top is at y = 0.2, and the shapes are raised by half their height from there: the
  // crate, 1.5 high, sits at 0.2 + 0.75 = 0.95. Changing a scale means changing y as well.
  Shape(w, "Crate", Primitive(PrimitiveShape::Box), Vec4(0.93f, 0.6f, 0.3f, 1), Vec3(-3.5f, 0.95f, 0), Vec3(1.5f));
  Shape(w, "Ball", Primitive(PrimitiveShape::Sphere), Vec4(0.45f, 0.7f, 0.95f, 1), Vec3(-1.2f, 0.9f, 1.0f), Vec3(1.4f));
  GameObject* capsule =
      Shape(w, "Capsule", Primitive(PrimitiveShape::Capsule), Vec4(0.95f, 0.55f, 0.65f, 1), Vec3(1.2f, 1.2f, 1.0f));
  Shape(w, "Column", Primitive(PrimitiveShape::Cylinder), Vec4(0.95f, 0.85f, 0.4f, 1), Vec3(3.5f, 1.2f, 0));
  GameObject* cone = Shape(w, "Cone", Primitive(PrimitiveShape::Cone), Vec4(0.65f, 0.5f, 0.85f, 1),
                           Vec3(0, 0.95f, -2.5f), Vec3(1.3f, 1.5f, 1.3f));
  cone->AddComponent<ShowcaseSpinner>();
  GameObject* glass = Shape(w, "Glass", Primitive(PrimitiveShape::Box), Vec4(0.6f, 0.85f, 1.0f, 0.45f),
                            Vec3(2.3f, 0.6f, -2.5f), Vec3(1.0f));
  // Turns against the cone, and more slowly.
  glass->AddComponent<ShowcaseSpinner>()->degreesPerSecond = -30.0f;
  BuildShowcaseUi(w, capsule);

  const Vec3 trees[] = {{-8, 0, 6}, {-6, 0, 9}, {7, 0, 7}, {9, 0, 3}, {-10, 0, 1}, {4, 0, 11}, {-2, 0, 12}};
  // The white tint leaves the colours baked into the mesh as they are. The yaw comes from x, so
  // the trees do not all face alike: x = 4 gives 160 degrees, x = -2 gives -80.
  for (const Vec3& p : trees) Shape(w, "Tree", TreeMesh(), Vec4(1.0f), p)->transform().Rotate(Vec3(0, p.x * 40, 0));

  GameObject* number = w.CreateGameObject("FloatingNumber");
  auto* text = number->AddComponent<TextMesh>();
  text->text = "120";
  text->color = Vec4(1.0f, 0.85f, 0.1f, 1);
  text->characterSize = 1.0f;
  text->billboard = true;
  text->outlineColor = Vec4(0.35f, 0.15f, 0.0f, 1);
  // The number needs no position of its own here, as its first Update takes it from base, a point
  // above the ball.
  number->AddComponent<ShowcaseFloatingNumber>()->base = Vec3(-1.2f, 2.4f, 1.0f);

  GameObject* sparks = w.CreateGameObject("Sparks");
  sparks->transform().SetPosition(Vec3(3.5f, 2.4f, 0));
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->duration = 1.5f;
  // With no steady emission, the sparks come only from the burst of 40 at the start of each
  // 1.5-second loop.
  ps->emissionRate = 0.0f;
  ps->bursts = {{0.0f, 40}};
  ps->startLifetime = 1.0f;
  ps->lifetimeSpread = 0.3f;
  ps->startSpeed = 4.0f;
  ps->speedSpread = 1.5f;
  ps->spreadAngle = 40.0f;
  ps->gravityModifier = 0.8f;
  ps->startSize = 0.25f;
  ps->endSize = 0.05f;
  ps->startColor = Vec4(1.0f, 0.8f, 0.3f, 1);
  // Alpha runs to 0 while the size shrinks, so sparks fade out instead of vanishing at once.
  ps->endColor = Vec4(1.0f, 0.3f, 0.1f, 0);

  GameObject* comet =
      Shape(w, "Comet", Primitive(PrimitiveShape::Sphere), Vec4(1.0f, 1.0f, 1.0f, 1), Vec3(0), Vec3(0.4f));
  // At 6.5 the comet circles outside both the stage, radius 5.5, and its ring at 5.6. The first
  // Update replaces the position given above.
  comet->AddComponent<ShowcaseOrbiter>()->radius = 6.5f;
  auto* trail = comet->AddComponent<TrailRenderer>();
  trail->time = 0.8f;
  trail->startWidth = 0.35f;
  trail->startColor = Vec4(0.5f, 0.9f, 1.0f, 0.9f);
  // Same colour as the start with alpha 0, so the tail fades without changing hue.
  trail->endColor = Vec4(0.5f, 0.9f, 1.0f, 0.0f);

  auto* ring = w.CreateGameObject("StageRing")->AddComponent<LineRenderer>();
  for (int i = 0; i < 24; ++i) {
    // The 24 points are 15 degrees apart, slightly outside the stage and 0.05 above its top. The
    // first point is not repeated at the end, because loop closes the line.
    const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
    ring->positions.push_back(Vec3(std::sin(a) * 5.6f, 0.25f, std::cos(a) * 5.6f));
  }
  ring->loop = true;
  ring->SetWidth(0.08f);
  ring->SetColor(Vec4(0.95f, 0.95f, 1.0f, 0.9f));
}

// BuildShowcase is local to this file, so the scene is reached through this registration, by its
// name.
ENGINE_SCENE("Showcase", BuildShowcase);

}  // namespace
