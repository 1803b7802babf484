/*
 * Keeps a Bullet dynamics world in agreement with the colliders and rigid bodies of a World, and
 * answers ray, sphere and overlap queries against it. In a fixed step, dead colliders are dropped,
 * bodies are synced from their components and Transforms, queued rigid body requests are applied,
 * Bullet advances once, and the poses of dynamic bodies go back to their Transforms. Contact
 * events follow in a later phase, from what that step left in the dispatcher. The Transform
 * version kept in each body tells a move made elsewhere from physics' own write-back. Queries run
 * the same sync first, so they see changes made since the last step.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/BodyList.h"
#include "engine/physics/detail/ContactEvents.h"
#include "engine/physics/detail/ContactPairs.h"
#include "engine/physics/detail/FaceContact.h"

namespace engine {

using detail::Alive;
using detail::BodyOf;
using detail::BodySignature;
using detail::FromBt;
using detail::PhysicsBody;
using detail::ShapeClass;
using detail::ToBt;

namespace {

// Box, sphere and capsule sweep shapes are shrunk by this much, and SweepTo stops this far short
// of a hit. A body resting against a floor or wall can then be swept along it without starting the
// sweep in contact.
constexpr float kSweepSkin = 0.02f;
// Collision groups: every body meets every other; query-only bodies meet nothing and are seen only
// by casts of the query group.
constexpr int kBodyGroup = 1, kQueryOnlyGroup = 2, kQueryGroup = 4;

// Which pairs the broadphase lets through: see the rules in Physics.h.
struct PairFilter : btOverlapFilterCallback {
  // An accepted pair stays in Bullet's cache while the bounds overlap, without being asked about
  // again. Whatever this reads must therefore force a rebuild when it changes, which is why
  // trigger, dynamic and attached are all part of BodySignature.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Installing a filter callback replaces Bullet's own group and mask test, so it has to be
    // repeated here. Without it, query-only bodies would pair with ordinary ones.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const PhysicsBody* a = BodyOf(p0);
    const PhysicsBody* b = BodyOf(p1);
    if (!a || !b) return true;  // query objects
    // Colliders that belong to one Rigidbody form a single compound object and must not push each
    // other apart.
    if (a->attached && a->attached == b->attached) return false;
    if (a->dynamic || b->dynamic) return true;
    // Two bodies that are both moved by their Transforms pair only to report trigger overlaps, and
    // only if a Rigidbody is involved. A kinematic character entering a fixed trigger passes; two
    // fixed triggers, or a kinematic body and a fixed wall, do not.
    return (a->trigger || b->trigger) && (a->attached || b->attached);
  }
};

// Closest solid hit of a sweep that is not the body itself and that the move runs into.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  // The direction is normalized, so `from` and `to` must differ. SweepTo ensures this by ending
  // its loop once the remaining move is 1e-5 or shorter.
  SweepCallback(const PhysicsBody& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* other = BodyOf(proxy);
    if (!other || other == &self_ || other->trigger || !Alive(other->collider)) return false;
    if (self_.attached && other->attached == self_.attached) return false;
    // The base test applies groups and masks. The callback keeps Bullet's default group, 1, which
    // a query-only body's mask of 4 does not contain, so such bodies never stop a move.
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Returning 1 leaves the closest hit as it was and lets the sweep go on. Moving along (1,0,0)
    // over a floor with normal (0,1,0) gives a dot product of 0, so the floor is ignored; falling
    // onto it along (0,-1,0) gives -1, so the hit counts.
    if (n.dot(dir_) > -1e-3f) return 1.0f;  // touching surfaces we move along or away from
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
  const PhysicsBody& self_;
  btVector3 dir_;
};

}  // namespace

// Member order matters: the dispatcher is built on the config, and the dynamics world holds
// pointers to the dispatcher, broadphase, solver and config. They must be constructed before it
// and destroyed after it.
struct PhysicsWorld::Impl {
  World& world;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  // Bullet's own algorithm for the pair is handed over as the general case, used when a capsule
  // does not lie squarely over one face of a box.
  detail::FaceContactCreateFunc faceContacts{
      *config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  detail::BodyList bodies;
  detail::ContactPairs contacts;
  Vec3 gravity{0.0f, -9.81f, 0.0f};

  explicit Impl(World& w) : world(w) {
    faceContacts.Register(dispatcher);
    dynamics.setGravity(ToBt(gravity));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dynamics.getDispatchInfo().m_allowedCcdPenetration = 0.0f;
    // A sleeping body keeps its bounds: whatever moves one wakes it (see SyncBodies).
    dynamics.setForceUpdateAllAabbs(false);
  }
  // Both the collider's body_ and its Rigidbody's driver_ are cleared so that neither dangles.
  // This dereferences every registered collider, so they must still exist when the physics world
  // is destroyed.
  ~Impl() {
    for (auto& b : bodies) {
      Collider* c = b->collider;
      c->body_ = nullptr;
      DropBody(*b);
    }
  }

  // Works on a body that was never built, and leaves the PhysicsBody record itself in place for
  // Build to refill. The order counts: Bullet's world holds a raw pointer to the body, the body to
  // its shape, and a mesh shape to its triangle array, so each user goes before what it uses.
  // driver_ is cleared only if it still names this body, as another collider may have taken over.
  void DropBody(PhysicsBody& b) {
    if (b.body && b.body->getBroadphaseHandle()) dynamics.removeRigidBody(b.body.get());
    if (b.rigidbody && b.rigidbody->driver_ == &b) b.rigidbody->driver_ = nullptr;
    b.body.reset();
    b.shape.reset();
    b.sweepShape.reset();
    b.meshArray.reset();
    b.built = false;
  }

  static Rigidbody* LiveRigidbody(Rigidbody* r) { return r && r->IsAlive() ? r : nullptr; }

  // The collider on an object that carries its Rigidbody: the first solid one, else the first.
  // `count` is how many colliders the object has.
  static Collider* Driver(GameObject& o, int& count) {
    Collider* first = nullptr;
    Collider* solid = nullptr;
    count = 0;
    o.ForEachComponent<Collider>([&](Collider* c) {
      // Dead and disabled colliders are counted too: Unchanged takes its shortcut only if the
      // object has exactly one collider, since enabling a second could change which one carries
      // the Rigidbody.
      ++count;
      if (solid || !c->IsAlive() || !c->isActiveAndEnabled() || !c->body_) return;
      if (!c->isTrigger) solid = c;
      if (!first) first = c;
    });
    // With a disabled box, a trigger sphere and a solid capsule, in that order, the capsule
    // carries the Rigidbody. Without the capsule, the trigger sphere would.
    return solid ? solid : first;
  }

  // The casts run once per body and the answer is cached, because SignatureOf needs it for bodies
  // on every sync and an object's class cannot change.
  static ShapeClass ClassOf(PhysicsBody& b) {
    if (b.shapeClass == ShapeClass::Unknown) {
      Collider* c = b.collider;
      b.shapeClass = dynamic_cast<BoxCollider*>(c)       ? ShapeClass::Box
                     : dynamic_cast<SphereCollider*>(c)  ? ShapeClass::Sphere
                     : dynamic_cast<CapsuleCollider*>(c) ? ShapeClass::Capsule
                     : dynamic_cast<MeshCollider*>(c)    ? ShapeClass::Mesh
                                                         : ShapeClass::Other;
    }
    return b.shapeClass;
  }

  // `scale` is the Transform's lossy scale made positive; `attached`, the collider's attached rigid body.
  BodySignature SignatureOf(PhysicsBody& b, Rigidbody* rb, bool dynamic, Vec3 scale, const void* attached) {
    Collider& c = *b.collider;
    BodySignature s;
    // Slots 0 to 2 hold the centre, 3 to 5 the scale, 6 the friction, 7 to 9 the shape's
    // dimensions and 10 the mass. Unchanged reads the scale back from slots 3 to 5, so this layout
    // must stay in step with it.
    s.numbers = {c.center.x, c.center.y, c.center.z, scale.x, scale.y, scale.z, c.friction, 0, 0, 0, 0, 0};
    s.queryOnly = c.queryOnly;
    switch (ClassOf(b)) {
      case ShapeClass::Box: {
        auto* box = static_cast<BoxCollider*>(&c);
        s.kind = 1;
        s.numbers[7] = box->size.x, s.numbers[8] = box->size.y, s.numbers[9] = box->size.z;
        break;
      }
      case ShapeClass::Sphere:
        s.kind = 2;
        s.numbers[7] = static_cast<SphereCollider*>(&c)->radius;
        break;
      case ShapeClass::Capsule: {
        auto* cap = static_cast<CapsuleCollider*>(&c);
        s.kind = 3;
        s.numbers[7] = cap->radius, s.numbers[8] = cap->height, s.numbers[9] = static_cast<float>(cap->direction);
        break;
      }
      case ShapeClass::Mesh: {
        auto* mesh = static_cast<MeshCollider*>(&c);
        s.kind = mesh->convex ? 5 : 4;
        // Only the two counts enter the signature, not the coordinates, which keeps the check
        // cheap for large meshes. A mesh of 8 vertices and 36 indices gives 8 * 7919 + 36 = 63388.
        s.meshSize = mesh->vertices.size() * 7919 + mesh->triangles.size();
        break;
      }
      default:
        break;
    }
    // Bodies that are not dynamic are built with zero mass whatever the Rigidbody says, so
    // changing its mass then need not rebuild them.
    if (rb && dynamic) s.numbers[10] = rb->mass;
    s.trigger = c.isTrigger;
    s.dynamic = dynamic;
    s.attached = attached;
    return s;
  }

  // Replaces the whole Bullet body rather than editing it, which also makes the broadphase judge
  // its pairs afresh. Scale is baked into the shape, leaving only rotation and position in the
  // body's transform. `rb` must not be null when `dynamic` is true.
  void Build(PhysicsBody& b, Rigidbody* rb, bool dynamic, const BodySignature& sig) {
    DropBody(b);
    Collider& c = *b.collider;
    const Vec3 scale = glm::abs(c.transform().lossyScale());
    float smallest = 0.5f;
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
      const Vec3 half = glm::max(box->size * scale * 0.5f, Vec3(0.005f));
      b.shape = std::make_unique<btBoxShape>(ToBt(half));
      // The lower limits keep thin boxes valid. A half size of 0.5 sweeps as 0.48, while 0.01
      // would become -0.01 and is held at 0.004, still below the 0.005 minimum of the real shape.
      b.sweepShape = std::make_unique<btBoxShape>(ToBt(glm::max(half - kSweepSkin, Vec3(0.004f))));
      smallest = std::min({half.x, half.y, half.z});
    } else if (auto* sph = dynamic_cast<SphereCollider*>(&c)) {
      // A sphere cannot be stretched, so the largest axis of the scale decides: radius 0.5 under a
      // scale of (1, 2, 1) becomes 1.
      const float r = std::max(0.005f, sph->radius * std::max({scale.x, scale.y, scale.z}));
      b.shape = std::make_unique<btSphereShape>(r);
      b.sweepShape = std::make_unique<btSphereShape>(std::max(0.004f, r - kSweepSkin));
      smallest = r;
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
      const int axis = std::clamp(cap->direction, 0, 2);
      float across = 0.0f;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
      const float r = std::max(0.005f, cap->radius * across);
      // Bullet's capsule height leaves out the caps, whereas the component's includes them. Radius
      // 0.5 and height 2 give a cylinder of 1; height 0.8 gives 0, which is a sphere. The radius
      // follows the wider of the two scales across the axis.
      const float cyl = std::max(0.0f, cap->height * scale[axis] - 2.0f * r);
      auto make = [axis](float rr, float hh) -> std::unique_ptr<btConvexShape> {
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(rr, hh);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(rr, hh);
        return std::make_unique<btCapsuleShape>(rr, hh);
      };
      b.shape = make(r, cyl);
      b.sweepShape = make(std::max(0.004f, r - kSweepSkin), cyl);
      smallest = r;
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
      // Bullet's triangle array points into meshVertices and meshIndices instead of copying them,
      // so both live in the PhysicsBody and may change only while no shape uses them. DropBody has
      // already freed the old shape at this point.
      b.meshVertices.clear();
      for (Vec3 v : mesh->vertices) b.meshVertices.push_back(ToBt(v * scale));
      b.meshIndices = mesh->triangles;
      // Drops an incomplete last triangle: 7 indices become 6.
      b.meshIndices.resize(b.meshIndices.size() / 3 * 3);
      const bool validMesh = !b.meshVertices.empty() && !b.meshIndices.empty() &&
                             std::all_of(b.meshIndices.begin(), b.meshIndices.end(),
                                         [&](int i) { return i >= 0 && i < static_cast<int>(b.meshVertices.size()); });
      // Bullet's triangle mesh shape is for bodies that do not move dynamically, so a dynamic body
      // gets the hull even if the mesh is not marked convex. Out-of-range indices also lead to the
      // hull, which never reads them, and an empty mesh becomes a single point.
      if (mesh->convex || dynamic || !validMesh) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (auto& v : b.meshVertices) hull->addPoint(v, false);
        if (b.meshVertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        b.shape = std::move(hull);
      } else {
        b.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(), 3 * sizeof(int),
            static_cast<int>(b.meshVertices.size()), b.meshVertices[0].m_floats, sizeof(btVector3));
        b.shape = std::make_unique<btBvhTriangleMeshShape>(b.meshArray.get(), true);
      }
      smallest = 0.1f;
    }
    b.centerOffset = c.center * scale;
    b.dynamic = dynamic;
    b.trigger = c.isTrigger;
    b.rigidbody = rb;
    b.attached = c.attachedRigidbody();
    b.signature = sig;

    // Bullet takes a mass of zero to mean immovable, so a dynamic body is given at least a tiny
    // mass.
    const float mass = dynamic ? std::max(1e-4f, rb->mass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) b.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
    info.m_friction = c.friction;
    // Rolling friction lets a ball at rest stop and fall asleep; characters do not roll.
    const bool ball = dynamic_cast<SphereCollider*>(&c) != nullptr;
    info.m_rollingFriction = ball ? 0.1f : 0.0f;
    info.m_spinningFriction = ball ? 0.1f : 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    int flags = b.body->getCollisionFlags();
    // Kinematic, not static: static bodies start asleep and would never meet another sleeper.
    if (!dynamic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    b.body->setWorldTransform(WorldTransformOf(b));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    if (dynamic) {
      // Must be set before the body is added: otherwise Bullet would overwrite its gravity with
      // the world's, both on adding and in later setGravity calls, and useGravity could not be
      // switched per body.
      b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      // Bullet sweeps the body when it moves further than this in one step. For a sphere of radius
      // 0.5 that means above 25 m/s at a step of 0.02 s, using a swept sphere of radius 0.45.
      b.ccdThreshold = smallest;
      b.body->setCcdMotionThreshold(smallest);
      b.body->setCcdSweptSphereRadius(smallest * 0.9f);
    }
    // Explicit, symmetric filters: the defaults would drop kinematic-kinematic pairs. A query-only
    // body answers only casts of the query group.
    if (c.queryOnly)
      dynamics.addRigidBody(b.body.get(), kQueryOnlyGroup, kQueryGroup);
    else
      dynamics.addRigidBody(b.body.get(), kBodyGroup, -1);
    if (dynamic) ApplyRigidbodySettings(b);
    b.version = c.transform().version();
    b.previousPosition = FromBt(b.body->getWorldTransform().getOrigin());
    b.built = true;
  }

  // Runs at every step for dynamic bodies as well as after a build, so useGravity, freezeRotation
  // and the world's gravity take effect without a rebuild and stay out of the signature.
  void ApplyRigidbodySettings(PhysicsBody& b) {
    Rigidbody& rb = *b.rigidbody;
    b.body->setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    b.body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    // A body that never turns has no gyroscopic effect to work out.
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    b.body->setFlags(rb.freezeRotation ? b.body->getFlags() & ~gyroscopic : b.body->getFlags() | gyroscopic);
    // Bullet's damping is off because ApplyRigidbodies applies drag itself; leaving both on would
    // slow bodies twice.
    b.body->setDamping(0.0f, 0.0f);
  }

  // The body sits at the shape's centre, not at the object's origin. With the object at the
  // origin, unrotated, a centre of (0, 1, 0) and a scale of 2 put it at (0, 2, 0). WriteBack
  // undoes this offset.
  btTransform WorldTransformOf(const PhysicsBody& b) const {
    Transform& t = b.collider->transform();
    const Quat q = t.rotation();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 p = t.position() + q * (b.collider->center * scale);
    return btTransform(ToBt(q), ToBt(p));
  }

  // Creates, rebuilds and moves bodies so they agree with their components and Transforms.
  void SyncBodies() {
    for (auto& bp : bodies) {
      Collider* c = bp->collider;
      PhysicsBody& b = *bp;
      if (!Alive(c)) continue;
      const unsigned long long v = c->transform().version();
      if (Unchanged(b, v)) {
        if (b.rigidbody) b.rigidbody->driver_ = &b;
      } else {
        Resync(b, v);
      }
      // WriteBack, Build and kinematic moves store the version they leave behind, so a difference
      // here means that something else moved the Transform.
      if (v != b.version) {
        b.version = v;
        b.body->setWorldTransform(WorldTransformOf(b));
        // A dynamic body's jump must not count as motion, so its interpolation pose jumps too. A
        // kinematic body keeps the old one: Bullet derives its velocity from the difference, and
        // with it the push it gives to what it touches.
        if (b.dynamic) {
          b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        }
        b.body->activate(true);
      }
    }
  }

  // Looks up the body's rigid bodies and colliders, and rebuilds the body if its signature changed.
  // `version` is its Transform's.
  void Resync(PhysicsBody& b, unsigned long long version) {
    Collider* c = b.collider;
    GameObject& o = c->gameObject();
    Rigidbody* rb = LiveRigidbody(o.GetComponent<Rigidbody>());
    bool carries = false;
    int colliders = 0;
    // Only the carrying collider can be dynamic. On an object with a moving Rigidbody, a solid box
    // and a trigger, the box is simulated and the trigger is a kinematic body that follows the
    // Transform.
    if (rb) carries = Driver(o, colliders) == c;
    const bool dynamic = carries && !rb->isKinematic;
    const BodySignature sig =
        SignatureOf(b, carries ? rb : nullptr, dynamic, glm::abs(c->transform().lossyScale()), c->attachedRigidbody());
    if (!b.built || !(sig == b.signature)) Build(b, carries ? rb : nullptr, dynamic, sig);
    b.rigidbody = carries ? rb : nullptr;
    if (rb && carries) rb->driver_ = &b;
    b.chain.Record(o);
    b.ownRigidbody = rb;
    b.colliderCount = colliders;
    b.scaleVersion = version;
  }

  // True when Resync would change nothing: the component lists Resync looked at stand as they
  // were, and the signature worked out from what it found then equals the body's. The collider's
  // and rigid body's own settings are read again; so is the scale, when the Transform changed.
  bool Unchanged(PhysicsBody& b, unsigned long long version) {
    Collider& c = *b.collider;
    if (!b.built || !b.chain.Same(c.gameObject())) return false;
    Rigidbody* rb = b.ownRigidbody;
    bool carries = false;
    if (rb) {
      // Which of several colliders carries the rigid body depends on each one's settings.
      if (b.colliderCount != 1) return false;
      carries = c.isActiveAndEnabled() && c.body_;
    }
    if ((carries ? rb : nullptr) != b.rigidbody) return false;
    const bool dynamic = carries && !rb->isKinematic;
    const auto& n = b.signature.numbers;
    // While the Transform's version stands, its scale does too, so the copy inside the signature
    // saves working it out again. The attached pointer is likewise passed back as it was, since
    // the matching chain has already vouched for it.
    const Vec3 scale = version == b.scaleVersion ? Vec3(n[3], n[4], n[5]) : glm::abs(c.transform().lossyScale());
    if (!(SignatureOf(b, b.rigidbody, dynamic, scale, b.signature.attached) == b.signature)) return false;
    b.scaleVersion = version;
    return true;
  }

  void ApplyRigidbodies(float dt) {
    for (auto& bp : bodies) {
      Collider* c = bp->collider;
      PhysicsBody& b = *bp;
      if (!b.built || !b.rigidbody || !Alive(c)) continue;
      Rigidbody& rb = *b.rigidbody;
      btRigidBody& body = *b.body;
      if (!b.dynamic) {
        if (rb.movePosition_ || rb.moveRotation_) {
          Transform& t = c->transform();
          if (rb.movePosition_) t.SetPosition(*rb.movePosition_);
          if (rb.moveRotation_) t.SetRotation(*rb.moveRotation_);
          // Stored so that the next sync does not take this move for one made elsewhere.
          b.version = t.version();
          body.setWorldTransform(WorldTransformOf(b));
          body.activate(true);
        }
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        // Velocity requests mean nothing to a kinematic body. They are discarded rather than kept,
        // or they would all take effect at once when it turned dynamic.
        rb.pendingDeltaV_ = Vec3(0.0f);
        rb.pendingVelocity_.reset();
        rb.pendingAngular_.reset();
        continue;
      }
      ApplyRigidbodySettings(b);
      if (rb.moveRotation_) {
        btTransform tr = body.getWorldTransform();
        tr.setRotation(ToBt(*rb.moveRotation_));
        body.setWorldTransform(tr);
        rb.moveRotation_.reset();
        body.activate(true);
      }
      if (rb.movePosition_) {
        // Turns the requested object position into a shape centre. The rotation request is applied
        // first because this offset has to use the new rotation.
        const Vec3 target = *rb.movePosition_ + Quat(FromBt(body.getWorldTransform().getRotation())) * b.centerOffset;
        SweepTo(b, target);
        rb.movePosition_.reset();
      }
      btVector3 v = body.getLinearVelocity();
      btVector3 w = body.getAngularVelocity();
      if (rb.pendingVelocity_) v = ToBt(*rb.pendingVelocity_);
      if (rb.pendingAngular_) w = ToBt(*rb.pendingAngular_);
      const bool push = rb.pendingDeltaV_ != Vec3(0.0f) || rb.pendingVelocity_ || rb.pendingAngular_;
      v += ToBt(rb.pendingDeltaV_);
      // A set velocity replaces the old one, then the queued change is added, then drag scales the
      // sum: 10 set, 2 added, drag 0.5 and a step of 0.02 give 12 * 0.99 = 11.88. The clamp keeps
      // heavy drag from reversing the motion.
      v *= std::max(0.0f, 1.0f - rb.drag * dt);
      w *= std::max(0.0f, 1.0f - rb.angularDrag * dt);
      if (rb.freezeRotation) w.setZero();
      body.setLinearVelocity(v);
      body.setAngularVelocity(w);
      rb.pendingDeltaV_ = Vec3(0.0f);
      rb.pendingVelocity_.reset();
      rb.pendingAngular_.reset();
      if (push) body.activate(true);
      // Comes after the wake-ups above, so a sleep requested in the same step as a push takes
      // precedence.
      if (rb.wantSleep_) {
        body.setActivationState(ISLAND_SLEEPING);
        rb.wantSleep_ = false;
      }
      // Taken after the sweep and before Bullet advances, so it marks where the simulated motion
      // of this step begins.
      b.previousPosition = FromBt(body.getWorldTransform().getOrigin());
    }
  }

  // Moves a dynamic body towards `target` (shape centre), stopping at and sliding along solids.
  void SweepTo(PhysicsBody& b, Vec3 target) {
    btRigidBody& body = *b.body;
    btTransform tr = body.getWorldTransform();
    Vec3 pos = FromBt(tr.getOrigin());
    Vec3 remaining = target - pos;
    if (b.sweepShape) {
      // Each pass goes up to one surface and slides on with what is left; after four passes any
      // remainder is dropped, which bounds the work in tight corners. The length test also
      // protects the divisions by `dist`.
      for (int i = 0; i < 4 && glm::length(remaining) > 1e-5f; ++i) {
        btTransform from = tr, to = tr;
        from.setOrigin(ToBt(pos));
        to.setOrigin(ToBt(pos + remaining));
        SweepCallback cb(b, from.getOrigin(), to.getOrigin());
        dynamics.convexSweepTest(b.sweepShape.get(), from, to, cb, 0.0f);
        if (!cb.hasHit()) {
          pos += remaining;
          remaining = Vec3(0.0f);
          break;
        }
        const float dist = glm::length(remaining);
        // A move of (3, 0, 4) that hits a wall with normal (-1, 0, 0) halfway travels 2.5 - 0.02 =
        // 2.48 of its 5 units. That leaves (1.512, 0, 2.016), and removing the part into the wall
        // leaves (0, 0, 2.016) for the next pass. A hit nearer than the skin gives no travel
        // rather than a step back.
        const float travel = std::max(0.0f, cb.m_closestHitFraction * dist - kSweepSkin);
        pos += remaining * (travel / dist);
        Vec3 n = glm::normalize(FromBt(cb.m_hitNormalWorld));
        remaining *= (1.0f - travel / dist);
        remaining -= n * glm::dot(remaining, n);
      }
    } else {
      // Mesh colliders have no sweep shape, so they go straight to the target without looking for
      // obstacles.
      pos = target;
    }
    tr.setOrigin(ToBt(pos));
    body.setWorldTransform(tr);
    body.setInterpolationWorldTransform(tr);
    body.activate(true);
  }

  void WriteBack() {
    for (auto& bp : bodies) {
      Collider* c = bp->collider;
      PhysicsBody& b = *bp;
      if (!b.built || !b.dynamic || !Alive(c)) continue;
      // A sleeping body whose Transform nobody touched has nothing new to write, and skipping it
      // keeps the Transform's version from changing.
      if (!b.body->isActive() && b.version == c->transform().version()) continue;
      const btTransform& tr = b.body->getWorldTransform();
      const Quat q = FromBt(tr.getRotation());
      Transform& t = c->transform();
      const Vec3 p = FromBt(tr.getOrigin()) - q * b.centerOffset;
      if (b.rigidbody && b.rigidbody->freezeRotation)
        t.SetPosition(p);
      else
        t.SetPositionAndRotation(p, q);
      b.version = t.version();
    }
  }

  // One sighting of a touching pair: a manifold (with its points in touchPoints_[from, to)) or a
  // fast mover's path through a trigger. A pair may be seen several times in a step.
  void RemoveCollider(Collider& c) {
    // Harmless for a collider that is already gone. The record leaves the list first but is held
    // here until the end, so it still exists while the open contact pairs are closed.
    std::unique_ptr<PhysicsBody> body = bodies.Take(c.id());
    if (!body) return;
    c.body_ = nullptr;
    DropBody(*body);
    contacts.EndPairsOf(c);
  }

  void Step(float dt) {
    // Dead colliders are gathered first because RemoveCollider takes entries out of the list being
    // walked.
    std::vector<Collider*> gone;
    for (auto& b : bodies)
      if (!Alive(b->collider)) gone.push_back(b->collider);
    for (Collider* c : gone) RemoveCollider(*c);
    SyncBodies();
    ApplyRigidbodies(dt);
    // With zero substeps Bullet takes exactly one step of `dt`, without accumulating time or
    // interpolating.
    dynamics.stepSimulation(dt, 0, dt);
    WriteBack();
  }

  void RefreshForQuery() {
    // Bullet refreshes only the bounds of active bodies here, which is enough because SyncBodies
    // wakes each body it moves.
    SyncBodies();
    dynamics.updateAabbs();
  }
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Run(Phase phase, float dt) {
  if (phase == Phase::FixedPhysics) impl_->Step(dt);
  // Reads the contacts that Step left in the dispatcher, so this phase must come after the physics
  // phase.
  if (phase == Phase::FixedAfterPhysics) impl_->contacts.Update(impl_->dispatcher, impl_->dynamics, impl_->bodies);
}

void PhysicsWorld::OnObjectRemoved(GameObject& object) {
  for (Collider* c : object.GetComponents<Collider>()) impl_->RemoveCollider(*c);
  for (Rigidbody* r : object.GetComponents<Rigidbody>())
    for (auto& b : impl_->bodies)
      if (b->rigidbody == r) {
        // A body that still names the removed Rigidbody is marked unbuilt: stepping code passes
        // over it, and the next sync builds it again from what its object then has.
        b->rigidbody = nullptr;
        b->built = false;
      }
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->dynamics.setGravity(ToBt(g));
}

// Adds only the record; the Bullet body is made by the next step or query. The collider keeps its
// address, so records must not move in memory.
void PhysicsWorld::Register(Collider& collider) { collider.body_ = &impl_->bodies.Add(collider); }

void PhysicsWorld::Unregister(Collider& collider) { impl_->RemoveCollider(collider); }

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) {
  if (glm::length(direction) < 1e-8f) return std::nullopt;
  impl_->RefreshForQuery();
  const Vec3 dir = glm::normalize(direction);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  // All hits are collected, not just the closest, because triggers and dead colliders are sorted
  // out afterwards and might otherwise hide a solid behind them. Query-only bodies do not answer
  // the ray's default group.
  btCollisionWorld::AllHitsRayResultCallback cb(from, to);
  impl_->dynamics.rayTest(from, to, cb);
  std::optional<RaycastHit> best;
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
    PhysicsBody* b = BodyOf(cb.m_collisionObjects[i]);
    if (!b || !Alive(b->collider) || (!hitTriggers && b->trigger)) continue;
    // The direction has unit length, so the fraction scales directly: 0.25 of a 20 unit ray is 5.
    const float d = cb.m_hitFractions[i] * maxDistance;
    if (best && best->distance <= d) continue;
    best = RaycastHit{b->collider, FromBt(cb.m_hitPointWorld[i]), FromBt(cb.m_hitNormalWorld[i]), d};
  }
  return best;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                                   const CastFilter& accept) {
  if (glm::length(direction) < 1e-8f || maxDistance <= 0.0f) return std::nullopt;
  impl_->RefreshForQuery();
  const Vec3 dir = glm::normalize(direction);
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
  // The nearest accepted hit, however Bullet orders the candidates.
  struct Cb : btCollisionWorld::ConvexResultCallback {
    const CastFilter* accept = nullptr;
    std::optional<RaycastHit> best;
    float bestFraction = 2.0f;
    float length = 0.0f;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      PhysicsBody* b = BodyOf(r.m_hitCollisionObject);
      // Returning 1 rejects a candidate without shortening the sweep, so a solid further on can
      // still be found.
      if (!b || !Alive(b->collider) || b->trigger) return 1;
      // The filter is asked only about hits nearer than the best so far, and an empty filter
      // accepts all. bestFraction starts at 2, above any real fraction, so the first accepted hit
      // always counts.
      if (r.m_hitFraction >= bestFraction || (*accept && !(*accept)(*b->collider))) return 1;
      bestFraction = r.m_hitFraction;
      const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      best = RaycastHit{b->collider, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * length};
      return r.m_hitFraction;
    }
  } cb;
  cb.accept = &accept;
  cb.length = maxDistance;
  // The body group reaches ordinary bodies, and the query group matches the mask of query-only
  // ones. Both kinds therefore reach `accept`, which has to turn away query-only colliders if the
  // caller does not want them.
  cb.m_collisionFilterGroup = kBodyGroup | kQueryGroup;
  cb.m_collisionFilterMask = -1;
  impl_->dynamics.convexSweepTest(&sphere, from, to, cb);
  return cb.best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, bool hitTriggers) {
  impl_->RefreshForQuery();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  struct Cb : btCollisionWorld::ContactResultCallback {
    std::vector<Collider*> found;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      for (auto* w : {a, b})
        if (PhysicsBody* body = BodyOf(w->getCollisionObject()))
          if (std::find(found.begin(), found.end(), body->collider) == found.end()) found.push_back(body->collider);
      return 0;
    }
  } cb;
  impl_->dynamics.contactTest(&probe, cb);
  std::vector<Collider*> out;
  for (Collider* c : cb.found)
    if (Alive(c) && (hitTriggers || !c->isTrigger)) out.push_back(c);
  return out;
}

namespace physics {
// These free functions add the PhysicsWorld to the World if it has none yet, so callers need not
// set it up before a query.
std::optional<RaycastHit> Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) {
  return world.GetOrAddSubsystem<PhysicsWorld>().Raycast(origin, direction, maxDistance, hitTriggers);
}
std::optional<RaycastHit> SphereCast(World& world, Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                     const CastFilter& accept) {
  return world.GetOrAddSubsystem<PhysicsWorld>().SphereCast(origin, direction, radius, maxDistance, accept);
}
std::vector<Collider*> OverlapSphere(World& world, Vec3 center, float radius, bool hitTriggers) {
  return world.GetOrAddSubsystem<PhysicsWorld>().OverlapSphere(center, radius, hitTriggers);
}
}  // namespace physics

}  // namespace engine
