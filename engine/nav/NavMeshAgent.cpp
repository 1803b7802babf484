/*
 * Puts NavMeshAgents into a Detour crowd and copies the simulated result back to their objects.
 * Each agent pairs its own fields with a crowd slot, index_, which is negative while it is off the
 * mesh. Step first reconciles outside moves, parameters and stop flags with the crowd, then
 * updates the crowd, then decides arrival and writes Transforms. Requests such as SetDestination
 * are kept on the agent, so they survive losing and regaining a slot. holding_ marks an agent that
 * has a slot but no crowd target, and lastWritten_ lets a step tell its own Transform writes from
 * anyone else's.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/detail/NavImpl.h"

namespace engine {

namespace {
constexpr float kFarMove = 1.0f;           // a Transform moved further than this warps its agent
constexpr float kPlaceVertical = 1.0f;     // how far above or below the mesh an agent may be placed
constexpr float kReseatHorizontal = 4.0f;  // how far an agent covered by new geometry may be moved
constexpr float kStopSlack = 0.1f;         // pushed this far past the stopping distance walks again
// A destination off the mesh (inside a carved object, say) is taken at the nearest point this close.
constexpr float kDestinationHorizontal = 3.0f;

Vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

// --- Crowd plumbing --------------------------------------------------------------------------

const dtCrowdAgent* NavSystem::Impl::CrowdAgent(const NavMeshAgent& a) const {
  // There is no crowd until a mesh exists, and a slot can be inactive, so callers get null for
  // either and must test for it.
  if (!crowd || a.index_ < 0) return nullptr;
  const dtCrowdAgent* ag = crowd->getAgent(a.index_);
  return ag && ag->active ? ag : nullptr;
}

// Copies the public fields into the crowd slot. Step does this for agents on the mesh, so edits to
// speed or radius take effect without placing the agent again.
void NavSystem::Impl::PushParams(NavMeshAgent& a) {
  if (!crowd || a.index_ < 0) return;
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  // Both ranges scale with the agent: a radius of 0.5 looks for neighbours within 6 units and
  // shortens its path within 15.
  p.collisionQueryRange = a.radius * 12.0f;
  p.pathOptimizationRange = a.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = kAvoidanceType;
  p.queryFilterType = 0;
  crowd->updateAgentParameters(a.index_, &p);
}

// Gives the agent a fresh slot at the mesh point nearest to p. The old slot is dropped first, so
// on failure the agent is left off the mesh with index_ at -1, not at its former place.
bool NavSystem::Impl::Place(NavMeshAgent& a, Vec3 p, Vec3 halfExtents) {
  Unplace(a);
  if (!crowd) return false;
  auto at = Nearest(p, halfExtents);
  if (!at) {
    // Kept so that ReseatAgents can try this spot again when the mesh changes.
    a.offMeshPosition_ = p;
    return false;
  }
  dtCrowdAgentParams params{};
  params.radius = a.radius;
  params.height = a.height;
  params.maxSpeed = a.speed;
  params.maxAcceleration = a.acceleration;
  const float pos[3] = {at->x, at->y, at->z};
  a.index_ = crowd->addAgent(pos, &params);
  if (a.index_ < 0) return false;
  PushParams(a);
  // A new slot has no target. RequestTarget clears the flag again if the remembered destination
  // can be walked to.
  a.holding_ = true;
  if (a.hasDestination_) RequestTarget(a);
  return true;
}

void NavSystem::Impl::Unplace(NavMeshAgent& a) {
  // The position must be read before the slot is removed; ReseatAgents starts from it.
  if (const dtCrowdAgent* ag = CrowdAgent(a)) a.offMeshPosition_ = V(ag->npos);
  if (crowd && a.index_ >= 0) crowd->removeAgent(a.index_);
  a.index_ = -1;
}

// Turns destination_ into a crowd target. The search also runs for a stopped agent, so
// destinationFailed_ is known at once, but the agent then holds and Step asks again when isStopped
// is cleared.
void NavSystem::Impl::RequestTarget(NavMeshAgent& a) {
  if (!crowd || a.index_ < 0 || !a.hasDestination_) return;
  dtPolyRef ref = 0;
  auto at = Nearest(a.destination_, Vec3(kDestinationHorizontal, a.height, kDestinationHorizontal), &ref);
  a.destinationFailed_ = !at;
  a.arrived_ = false;
  if (!at || a.isStopped) {
    crowd->resetMoveTarget(a.index_);
    a.holding_ = true;
    return;
  }
  const float pos[3] = {at->x, at->y, at->z};
  crowd->requestMoveTarget(a.index_, ref, pos);
  // GoesTo compares this stamp with the current version, so a target requested on an older mesh is
  // not taken as still good.
  a.requestedMeshVersion_ = meshVersion;
  a.holding_ = false;
}

// True if a repeated SetDestination can be ignored, which lets a caller pass the same target every
// frame without restarting the path. The comparison is exact: a target that drifts slightly counts
// as new.
bool NavSystem::Impl::GoesTo(const NavMeshAgent& a, Vec3 target) const {
  if (!a.hasDestination_ || a.destinationFailed_ || target != a.destination_) return false;
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
  // A held agent asks again by itself once it may walk; a failed or dropped target is asked anew.
  if (a.holding_) return true;
  if (a.requestedMeshVersion_ != meshVersion) return false;
  return ag->targetState != DT_CROWDAGENT_TARGET_FAILED && ag->targetState != DT_CROWDAGENT_TARGET_NONE;
}

// Places agents again whose polygon is gone, and retries those without a slot. Agents standing on
// a polygon that is still valid keep their slot and path.
void NavSystem::Impl::ReseatAgents(float verticalExtent) {
  if (!crowd) return;
  for (NavMeshAgent* a : agents) {
    const dtCrowdAgent* ag = CrowdAgent(*a);
    Vec3 at = a->offMeshPosition_;
    if (ag) {
      const bool ok = ag->state != DT_CROWDAGENT_STATE_INVALID && mesh->isValidPolyRef(ag->corridor.getFirstPoly());
      if (ok) continue;
      at = V(ag->npos);
    } else if (a->index_ < 0 && std::isnan(a->lastWritten_.x)) {
      continue;  // never placed: the next step places it from its Transform
    }
    Place(*a, at, Vec3(kReseatHorizontal, verticalExtent, kReseatHorizontal));
  }
}

// Path length left, measured along the corners the crowd currently knows. From (0,0,0) with
// corners (3,0,0) and (3,0,4) it is 3 + 4 = 7, not the direct 5. Without a destination it is 0;
// without a slot it is infinite, so a "close enough" test cannot pass.
float NavSystem::Impl::Remaining(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0.0f;
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return std::numeric_limits<float>::infinity();
  Vec3 p = V(ag->npos);
  if (a.holding_ || ag->ncorners == 0) return glm::distance(p, a.destination_);
  float sum = 0.0f;
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c = V(&ag->cornerVerts[i * 3]);
    sum += glm::distance(p, c);
    p = c;
  }
  // The crowd keeps only the next few corners. If the last one is not the path's end, the rest is
  // taken as a straight line, which can be shorter than the real way.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(p, V(ag->targetPos));
  return sum;
}

void NavSystem::Impl::Step(float dt) {
  if (!crowd) return;
  for (NavMeshAgent* a : agents) {
    if (!a->isActiveAndEnabled()) continue;
    Transform& t = a->transform();
    const Vec3 p = t.position();
    if (a->index_ < 0) {
      // Not on the mesh yet (created in the air, or the mesh came later): try where it stands.
      if (std::isnan(a->lastWritten_.x) || glm::distance(p, a->lastWritten_) > 1e-3f) {
        // Recorded before the attempt, so a failed search is not repeated each step while the
        // object stands still. If it succeeds, the agent already takes part in this step's crowd
        // update.
        a->lastWritten_ = p;
        Place(*a, p, Vec3(a->radius * 2.0f, kPlaceVertical, a->radius * 2.0f));
      }
      continue;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(a->index_);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
      // The crowd lost it (pushed off the mesh): pick it up again once its body has moved.
      if (!std::isnan(a->lastWritten_.x) && glm::distance(p, a->lastWritten_) > 1e-3f) {
        a->lastWritten_ = p;
        Place(*a, p, Vec3(a->radius * 2.0f, kPlaceVertical, a->radius * 2.0f));
      }
      continue;
    }
    if (a->updatePosition && !std::isnan(a->lastWritten_.x)) {
      // Any difference here came from outside, since the last write was stored. A shift of 0.3
      // slides the agent along the mesh, one of 1.5 places it anew. Height is ignored because the
      // mesh decides it.
      const Vec3 d = p - a->lastWritten_;
      const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
      if (horizontal > kFarMove) {
        Place(*a, p, Vec3(a->radius * 2.0f, kPlaceVertical, a->radius * 2.0f));
        if (a->index_ < 0) continue;
        // Place may have handed out a different slot, so the old pointer must not be used further.
        ag = crowd->getEditableAgent(a->index_);
      } else if (horizontal > 1e-3f && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        // Pushed by physics: slide the agent along the mesh to where its body went.
        const float target[3] = {p.x, p.y, p.z};
        // The corridor stops at mesh edges, so its own position is copied, not the requested one.
        if (ag->corridor.movePosition(target, query, &filter)) dtVcopy(ag->npos, ag->corridor.getPos());
      }
    }
    PushParams(*a);
    if (a->isStopped && !a->holding_) {
      crowd->resetMoveTarget(a->index_);
      a->holding_ = true;
    } else if (!a->isStopped && a->holding_ && a->hasDestination_ && !a->arrived_ && !a->destinationFailed_) {
      // Resumes after isStopped is cleared. Arrived agents and failed destinations are left out,
      // or they would ask again every step.
      RequestTarget(*a);
    }
  }

  crowd->update(dt, nullptr);

  for (NavMeshAgent* a : agents) {
    const dtCrowdAgent* ag = CrowdAgent(*a);
    if (!ag || !a->isActiveAndEnabled() || ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
    if (a->hasDestination_ && !a->isStopped) {
      // Arrival needs a positive stoppingDistance; at 0 the crowd itself brings the agent to its
      // target.
      const float left = Remaining(*a);
      if (!a->arrived_ && !a->holding_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
          left <= std::max(a->stoppingDistance, 0.0f) + 1e-3f && a->stoppingDistance > 0.0f) {
        // Stop where the stopping distance is reached, not after braking past it.
        crowd->resetMoveTarget(a->index_);
        dtCrowdAgent* edit = crowd->getEditableAgent(a->index_);
        // The crowd changes vel by at most maxAcceleration per second, so a leftover speed of 4 at
        // acceleration 8 would take 0.5 s and a whole unit to die out.
        dtVset(edit->vel, 0, 0, 0);
        dtVset(edit->nvel, 0, 0, 0);
        dtVset(edit->dvel, 0, 0, 0);
        a->holding_ = true;
        a->arrived_ = true;
      } else if (a->arrived_ && left > a->stoppingDistance + kStopSlack) {
        // The slack keeps the agent from flickering between states: with a stoppingDistance of 2
        // it stops at about 2 and walks again only beyond 2.1.
        a->arrived_ = false;
        RequestTarget(*a);
      }
    }
    Transform& t = a->transform();
    if (a->updatePosition) {
      const Vec3 np = V(ag->npos);
      t.SetPosition(np);
      a->lastWritten_ = np;
    }
    if (a->updateRotation) {
      const Vec3 v = V(ag->vel);
      // The limit is a squared speed, so below 0.1 units per second the object keeps its facing
      // instead of turning with jitter.
      if (v.x * v.x + v.z * v.z > 0.01f) t.SetRotation(LookRotation(Vec3(v.x, 0.0f, v.z)));
    }
  }
}

// --- NavSystem agent registry ----------------------------------------------------------------

void NavSystem::AddAgent(NavMeshAgent& agent) {
  auto& list = impl_->agents;
  // Registers once only; the slot is given later, by Step or Warp.
  if (std::find(list.begin(), list.end(), &agent) == list.end()) list.push_back(&agent);
}

void NavSystem::RemoveAgent(NavMeshAgent& agent) {
  auto& list = impl_->agents;
  auto it = std::find(list.begin(), list.end(), &agent);
  if (it == list.end()) return;
  // Frees the slot while the agent still holds its index.
  impl_->Unplace(agent);
  list.erase(it);
}

// --- NavMeshAgent ----------------------------------------------------------------------------

namespace {
NavSystem::Impl* SystemOf(const NavMeshAgent& a) {
  auto* s = a.world().GetSubsystem<NavSystem>();
  return s ? &s->impl() : nullptr;
}
}  // namespace

void NavMeshAgent::OnEnable() {
  // NaN means "never written": Step then places the agent from its Transform. It compares false
  // with everything, hence the explicit isnan tests.
  lastWritten_ = Vec3(std::numeric_limits<float>::quiet_NaN());
  world().GetOrAddSubsystem<NavSystem>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (auto* s = world().GetSubsystem<NavSystem>()) s->RemoveAgent(*this);
}

// Returns false for an agent that has no slot yet, but the destination is kept and Place requests
// it later.
bool NavMeshAgent::SetDestination(Vec3 target) {
  NavSystem::Impl* s = SystemOf(*this);
  if (s && s->GoesTo(*this, target)) return true;
  destination_ = target;
  hasDestination_ = true;
  destinationFailed_ = false;
  arrived_ = false;
  if (!s || index_ < 0) return false;
  s->RequestTarget(*this);
  return !destinationFailed_;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  destinationFailed_ = false;
  arrived_ = false;
  if (NavSystem::Impl* s = SystemOf(*this); s && index_ >= 0) {
    s->crowd->resetMoveTarget(index_);
    holding_ = true;
  }
}

bool NavMeshAgent::Warp(Vec3 position) {
  // Cleared before Place, which would otherwise request the old destination from the new position.
  hasDestination_ = false;
  destinationFailed_ = false;
  NavSystem::Impl* s = SystemOf(*this);
  if (!s) return false;
  const bool ok = s->Place(*this, position, Vec3(radius * 2.0f, kPlaceVertical, radius * 2.0f));
  if (ok && updatePosition) {
    const Vec3 np = nextPosition();
    transform().SetPosition(np);
    lastWritten_ = np;
  } else {
    // Stops the next step from mistaking the object's present position for an outside move.
    lastWritten_ = transform().position();
  }
  return ok;
}

bool NavMeshAgent::isOnNavMesh() const {
  NavSystem::Impl* s = SystemOf(*this);
  const dtCrowdAgent* ag = s ? s->CrowdAgent(*this) : nullptr;
  return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  NavSystem::Impl* s = SystemOf(*this);
  const dtCrowdAgent* ag = s ? s->CrowdAgent(*this) : nullptr;
  if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return NavMeshPathStatus::PathInvalid;
  if (!hasDestination_) return NavMeshPathStatus::PathComplete;
  if (destinationFailed_) return NavMeshPathStatus::PathInvalid;
  // Must precede the target checks: a stopped or arrived agent has no crowd target and would
  // otherwise be reported as invalid.
  if (holding_) return NavMeshPathStatus::PathComplete;
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE)
    return NavMeshPathStatus::PathInvalid;  // the destination's ground is gone
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->partial) return NavMeshPathStatus::PathPartial;
  return NavMeshPathStatus::PathComplete;
}

bool NavMeshAgent::pathPending() const {
  NavSystem::Impl* s = SystemOf(*this);
  const dtCrowdAgent* ag = s ? s->CrowdAgent(*this) : nullptr;
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavMeshAgent::remainingDistance() const {
  NavSystem::Impl* s = SystemOf(*this);
  return s ? s->Remaining(*this) : std::numeric_limits<float>::infinity();
}

Vec3 NavMeshAgent::desiredVelocity() const {
  NavSystem::Impl* s = SystemOf(*this);
  const dtCrowdAgent* ag = s ? s->CrowdAgent(*this) : nullptr;
  return ag ? V(ag->dvel) : Vec3(0.0f);
}

Vec3 NavMeshAgent::velocity() const {
  NavSystem::Impl* s = SystemOf(*this);
  const dtCrowdAgent* ag = s ? s->CrowdAgent(*this) : nullptr;
  return ag ? V(ag->vel) : Vec3(0.0f);
}

// The simulated position, which differs from the Transform when updatePosition is off.
Vec3 NavMeshAgent::nextPosition() const {
  NavSystem::Impl* s = SystemOf(*this);
  const dtCrowdAgent* ag = s ? s->CrowdAgent(*this) : nullptr;
  return ag ? V(ag->npos) : transform().position();
}

}  // namespace engine
