/*
 * Builds the tweens that game code asks for and hands back handles to them. Each factory creates a
 * core holding its target and end value, and all but DOSequence pass it through Make, which sets
 * duration and owner and registers it. From then on the core is driven from outside: Begin
 * captures the starting value, then Apply writes the value for the current progress. Begin has to
 * come before Apply, since start values and the path are only filled in there.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Common last step of the factories. A negative duration becomes 0, and a null owner leaves the
// tween tied to no object.
template <class Core>
Tween Make(World& world, std::shared_ptr<Core> core, float duration, const Tracked* owner) {
  core->duration = std::max(0.0f, duration);
  if (owner) {
    // The cast only lets Ref hold the pointer; nothing in Make writes through it.
    core->owner = Ref<Tracked>(const_cast<Tracked*>(owner));
    core->ownerIdentity = owner;
    core->owned = true;
  }
  // Registration has to come before the return, because the move there empties core.
  detail::Register(world, core);
  return Tween(std::move(core));
}

enum class Channel { Position, LocalPosition, Scale };

Vec3 Read(const Transform& t, Channel c) {
  switch (c) {
    case Channel::Position:
      return t.position();
    case Channel::LocalPosition:
      return t.localPosition();
    case Channel::Scale:
      return t.localScale();
  }
  // Reached only by a value outside the enum.
  return {};
}

void Write(Transform& t, Channel c, Vec3 v) {
  switch (c) {
    case Channel::Position:
      t.SetPosition(v);
      break;
    case Channel::LocalPosition:
      t.SetLocalPosition(v);
      break;
    case Channel::Scale:
      t.SetLocalScale(v);
      break;
  }
}

// The transform stays valid while its object, the tween's owner, is alive, which GoTo checks first.
class VectorTween : public detail::TweenCore {
 public:
  VectorTween(Transform& t, Channel c, Vec3 end) : target_(t), channel_(c), end_(end) {}

 protected:
  // The start is read here and not in the constructor, so changes made to the transform before the
  // tween begins are respected.
  void Begin() override { start_ = Read(target_, channel_); }
  // An ease that goes beyond 1 carries the value past end_, because mix does not clamp.
  void Apply(float eased, float) override { Write(target_, channel_, glm::mix(start_, end_, eased)); }

  Transform& target_;
  Channel channel_;
  Vec3 start_{0.0f};
  Vec3 end_;
};

// Adds hops to the straight move. The base position follows the eased progress, while the height
// follows the linear one. A jump count below 1 is raised to 1, so there is at least one hop.
class JumpTween : public VectorTween {
 public:
  JumpTween(Transform& t, Channel c, Vec3 end, float power, int jumps)
      : VectorTween(t, c, end), power_(power), jumps_(std::max(1, jumps)) {}

 protected:
  void Apply(float eased, float linear) override {
    Vec3 p = glm::mix(start_, end_, eased);
    if (linear < 1.0f) {
      const float hop = linear * static_cast<float>(jumps_);
      // f is the progress within the current hop, and 4f(1 - f) is a parabola that is 0 at both
      // ends and 1 in the middle. With 2 jumps, linear 0.25 gives hop 0.5 and the full power_;
      // linear 0.5 gives hop 1, f 0, and the object is back on the line.
      const float f = hop - std::floor(hop);
      p.y += power_ * 4.0f * f * (1.0f - f);
    }
    Write(target_, channel_, p);
  }

 private:
  float power_;
  int jumps_;
};

// Moves a transform along a TweenPath and can turn it on the way. PointAt clamps its fraction, so
// an ease that overshoots stops at the path's ends instead of passing them.
class PathTween : public detail::TweenCore {
 public:
  PathTween(Transform& t, std::vector<Vec3> waypoints, PathOptions options)
      : target_(t), waypoints_(std::move(waypoints)), options_(std::move(options)) {}

 protected:
  // The object's current position becomes the first point, so the path has a point even when
  // waypoints_ is empty and the TweenPath constructor does not throw. waypoints_ is copied, not
  // moved, and stays intact for another Begin.
  void Begin() override {
    std::vector<Vec3> points;
    points.push_back(options_.local ? target_.localPosition() : target_.position());
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_.emplace(std::move(points), options_.type, options_.resolution);
  }
  void Apply(float eased, float) override {
    const Vec3 p = path_->PointAt(eased);
    if (options_.local)
      target_.SetLocalPosition(p);
    else
      target_.SetPosition(p);
    // The first choice that is set wins: fixed point, then object, then direction of travel. If
    // lookAtObject yields null, lookForward is tried instead.
    if (options_.lookAtPoint) {
      target_.LookAt(*options_.lookAtPoint);
    } else if (GameObject* o = options_.lookAtObject.get()) {
      target_.LookAt(o->transform().position());
    } else if (options_.lookForward) {
      // The direction over a short stretch ahead (behind, at the very end).
      constexpr float kAhead = 0.01f;
      // At eased 0.995 the point ahead would be 1.005, so the direction runs from 0.985 to the
      // current position.
      const bool atEnd = eased + kAhead > 1.0f;
      const Vec3 a = atEnd ? path_->PointAt(std::max(0.0f, eased - kAhead)) : p;
      const Vec3 b = atEnd ? p : path_->PointAt(eased + kAhead);
      // On a local path both points are in the parent's space, so the parent has to turn the
      // difference before it serves as a rotation.
      Vec3 dir = b - a;
      if (options_.local)
        if (Transform* parent = target_.parent()) dir = parent->TransformDirection(dir);
      // Normalising a zero vector would give NaN, so the rotation is kept when the two points
      // coincide.
      if (glm::length(dir) > 1e-6f) target_.SetRotation(LookRotation(glm::normalize(dir)));
    }
  }

 private:
  Transform& target_;
  std::vector<Vec3> waypoints_;
  PathOptions options_;
  std::optional<TweenPath> path_;
};

// Feeds an interpolated float to a callback. An empty setter is allowed and makes Apply do
// nothing.
class FloatTween : public detail::TweenCore {
 public:
  FloatTween(std::function<float()> getter, std::function<void(float)> setter, float from, float to)
      : getter_(std::move(getter)), setter_(std::move(setter)), from_(from), to_(to) {}

 protected:
  void Begin() override {
    // Replaces the from_ given to the constructor; without a getter that value stands.
    if (getter_) from_ = getter_();
  }
  void Apply(float eased, float) override {
    // std::lerp is exact at the end value.
    if (setter_) setter_(std::lerp(from_, to_, eased));
  }

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  float from_;
  float to_;
};

Tween Vector(Transform& t, Channel c, Vec3 end, float duration) {
  GameObject& o = t.gameObject();
  return Make(o.world(), std::make_shared<VectorTween>(t, c, end), duration, &o);
}

Tween Jump(Transform& t, Channel c, Vec3 end, float power, int jumps, float duration) {
  GameObject& o = t.gameObject();
  return Make(o.world(), std::make_shared<JumpTween>(t, c, end, power, jumps), duration, &o);
}

}  // namespace

Tween DOMove(Transform& t, Vec3 end, float duration) { return Vector(t, Channel::Position, end, duration); }
Tween DOLocalMove(Transform& t, Vec3 end, float duration) { return Vector(t, Channel::LocalPosition, end, duration); }
Tween DOScale(Transform& t, Vec3 end, float duration) { return Vector(t, Channel::Scale, end, duration); }
Tween DOScale(Transform& t, float end, float duration) { return Vector(t, Channel::Scale, Vec3(end), duration); }

Tween DOJump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration) {
  return Jump(t, Channel::Position, end, jumpPower, numJumps, duration);
}
Tween DOLocalJump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration) {
  return Jump(t, Channel::LocalPosition, end, jumpPower, numJumps, duration);
}

Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
  GameObject& o = t.gameObject();
  return Make(o.world(), std::make_shared<PathTween>(t, std::move(waypoints), std::move(options)), duration, &o);
}

Tween DOFade(Component& lifetime, std::function<void(float)> setter, float from, float to, float duration) {
  return Make(lifetime.world(), std::make_shared<FloatTween>(nullptr, std::move(setter), from, to), duration,
              &lifetime);
}

Tween DOFade(GameObject& lifetime, std::function<void(float)> setter, float from, float to, float duration) {
  return Make(lifetime.world(), std::make_shared<FloatTween>(nullptr, std::move(setter), from, to), duration,
              &lifetime);
}

Tween DOFade(GameObject& lifetime, std::function<float()> getter, std::function<void(float)> setter, float to,
             float duration) {
  // The 0.0f is overwritten in Begin by the getter's value, and stays the start only if getter is
  // empty.
  return Make(lifetime.world(), std::make_shared<FloatTween>(std::move(getter), std::move(setter), 0.0f, to), duration,
              &lifetime);
}

Tween DOFloat(World& world, std::function<void(float)> setter, float from, float to, float duration) {
  // With no owner to end this tween, whatever the setter captures must stay valid for as long as
  // the tween runs.
  return Make(world, std::make_shared<FloatTween>(nullptr, std::move(setter), from, to), duration, nullptr);
}

Sequence DOSequence(World& world) {
  // Skips Make, so neither a duration nor an owner is set here.
  auto core = std::make_shared<detail::SequenceCore>();
  detail::Register(world, core);
  return Sequence(std::move(core));
}

int DOKill(const GameObject& target, bool complete) {
  auto* s = target.world().GetSubsystem<TweenSystem>();
  return s ? s->Kill(target, complete) : 0;
}

}  // namespace engine
