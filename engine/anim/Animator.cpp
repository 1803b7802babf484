/*
 * Plays an AnimatorController's states on one object: Advance spends a frame's time on the current
 * state, takes transitions as their conditions and exit times allow, and ends by posing the rig.
 * Parameters set from outside are kept in arrays indexed like the controller's list and are read
 * by transitions and speeds. Relay callbacks and animation events run in the middle of a frame and
 * may disable, destroy or rebuild the animator. So each rebuild raises serial_, and Enter, Exit,
 * Move and Take return false once StillRunning fails, upon which the caller must stop at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Frame times are sums of floats: a clip of 0.6 s played in 0.02 s frames must end on the 30th
// frame, not one frame late because of rounding.
constexpr double kTimeTolerance = 1e-5;  // seconds
// The same allowance in units of a state's length; it serves the exit points of looping states and
// the event windows.
constexpr double kNormalizedTolerance = 1e-6;

const char* KindName(ParameterType t) {
  switch (t) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Validated before anything is replaced, so if this throws the animator keeps its old
  // controller.
  if (controller) controller->Validate();
  controller_ = std::move(controller);
  Build();
}

// Resolves names to indices once, so that playing needs no lookups. speedParams_ runs parallel to
// the states, with -1 for no parameter, and conditionParams_ to the transitions and their
// conditions. ConditionsHold uses these indices unchecked, so each condition must name an existing
// parameter.
void Animator::Build() {
  speedParams_.clear();
  conditionParams_.clear();
  if (controller_) {
    for (const AnimatorState& s : controller_->states())
      speedParams_.push_back(s.speedParameter.empty() ? -1 : controller_->FindParameter(s.speedParameter));
    for (const AnimatorTransition& t : controller_->transitions()) {
      auto& indices = conditionParams_.emplace_back();
      for (const AnimatorCondition& c : t.conditions) indices.push_back(controller_->FindParameter(c.parameter));
    }
  }
  ResetToDefault();
  MakeRelays();
}

void Animator::ResetToDefault() {
  // Makes an Advance that is under way, if a callback led here, stop instead of going on with the
  // replaced state.
  ++serial_;
  numbers_.clear();
  flags_.clear();
  dampVelocity_.clear();
  current_ = {};
  next_ = {};
  inTransition_ = false;
  pendingPlay_.reset();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    numbers_.push_back(p.defaultFloat);
    flags_.push_back(p.defaultBool);
    dampVelocity_.push_back(0.0f);
  }
  // The default state is only set here; its OnStateEnter waits for the next Advance. The state
  // left behind gets no OnStateExit.
  current_.state = controller_->defaultState();
}

// Each animator owns its own relay instances, one list per state in the controller's order, made
// by the factories.
void Animator::MakeRelays() {
  ++serial_;
  relays_.clear();
  if (!controller_) return;
  for (const AnimatorState& s : controller_->states()) {
    auto& perState = relays_.emplace_back();
    for (const RelayFactory& make : s.relays) perState.push_back(make());
  }
}

void Animator::Awake() {
  world().GetOrAddSubsystem<AnimatorSystem>().Add(*this);
  registered_ = true;
}

void Animator::OnEnable() {
  // The first enabling has nothing to do, as Build has already set everything up.
  if (!wasDisabled_) return;
  wasDisabled_ = false;
  // Relays are made anew even when the state is kept. A kept state that was already entered isn't
  // entered again, so its new relays get no OnStateEnter for it.
  MakeRelays();
  if (!keepAnimatorStateOnDisable) ResetToDefault();
}

void Animator::OnDisable() { wasDisabled_ = true; }

void Animator::OnDestroy() {
  if (registered_)
    if (auto* s = world().GetSubsystem<AnimatorSystem>()) s->Remove(*this);
  registered_ = false;
}

// --- Parameters ------------------------------------------------------------------------------

int Animator::Param(std::string_view name, ParameterType type) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  const ParameterType actual = i >= 0 ? controller_->parameters()[i].type : type;
  if (i >= 0 && actual == type) return i;
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    if (i < 0)
      LogError("animator on '{}' ({}) has no parameter '{}'", gameObjectName(),
               controller_ ? controller_->name() : "no controller", name);
    else
      LogError("animator parameter '{}' on '{}' is a {}, used as a {}", name, gameObjectName(), KindName(actual),
               KindName(type));
  }
  return -1;
}

// The flag stays up until a transition conditioned on it is taken, or until ResetTrigger or a
// reset to defaults clears it.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterType::Trigger); i >= 0) flags_[i] = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterType::Trigger); i >= 0) flags_[i] = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParameterType::Bool); i >= 0) flags_[i] = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, ParameterType::Bool);
  return i >= 0 && flags_[i];
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, ParameterType::Float); i >= 0) {
    numbers_[i] = value;
    // A direct set drops the damping speed, so a later damped call starts from rest.
    dampVelocity_[i] = 0.0f;
  }
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int i = Param(name, ParameterType::Float);
  if (i < 0 || deltaTime <= 0.0f) return;
  if (dampTime <= 0.0f) {
    numbers_[i] = value;
    dampVelocity_[i] = 0.0f;
    return;
  }
  // Critically damped spring (the usual smooth-damp approximation); it never overshoots.
  const float current = numbers_[i];
  // The speed lives on between calls, so the damped form is meant to be called each frame. From 0
  // towards 1 with dampTime 0.2 and deltaTime 0.1: omega is 10, x is 1, decay about 0.368, and the
  // first step gives about 0.263.
  float& velocity = dampVelocity_[i];
  const float omega = 2.0f / dampTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - value;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = value + (change + temp) * decay;
  // True when the step has reached or crossed the target from the side it started on: rising from
  // 0 to 1, a result of 1.02 becomes 1 and the motion stops.
  if ((value - current > 0.0f) == (result > value)) {
    result = value;
    velocity = 0.0f;
  }
  numbers_[i] = result;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, ParameterType::Float);
  return i >= 0 ? numbers_[i] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  // Integers share the float array with the float parameters, so they are exact up to 16777216.
  if (int i = Param(name, ParameterType::Int); i >= 0) numbers_[i] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(numbers_[i]) : 0;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// --- State queries ---------------------------------------------------------------------------

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo info;
  // Without a state the caller gets a default-made info rather than an error.
  if (!controller_ || p.state < 0) return info;
  const AnimatorState& s = controller_->states()[p.state];
  info.name = s.name;
  info.tag = s.tag;
  info.shortNameHash = StringToHash(s.name);
  // There is a single layer, so its name is fixed in the full path.
  info.fullPathHash = StringToHash("Base Layer." + s.name);
  info.tagHash = StringToHash(s.tag);
  info.normalizedTime = static_cast<float>(p.normalizedTime);
  info.length = s.length;
  info.speed = s.speed;
  info.speedMultiplier = 1.0f;
  if (const int sp = speedParams_[p.state]; sp >= 0) info.speedMultiplier = numbers_[sp];
  info.loop = s.loop;
  return info;
}

static void CheckLayer(int layer) {
  if (layer != 0) throw std::out_of_range(fmt::format("animator layer {} does not exist", layer));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  CheckLayer(layer);
  return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  CheckLayer(layer);
  return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  CheckLayer(layer);
  return inTransition_;
}

// Only queues the state: the switch happens in the next Advance that has time to spend, and a
// second call before then replaces the first. An unknown state throws, whereas an unknown
// parameter is just logged.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  CheckLayer(layer);
  const int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0)
    throw std::runtime_error(fmt::format("animator on '{}' ({}) has no state '{}'", gameObjectName(),
                                         controller_ ? controller_->name() : "no controller", stateName));
  pendingPlay_ = PendingPlay{s, normalizedTime};
}

// --- Playing ---------------------------------------------------------------------------------

float Animator::Rate(const Playing& p) const {
  const AnimatorState& s = controller_->states()[p.state];
  const int sp = speedParams_[p.state];
  const float multiplier = sp >= 0 ? numbers_[sp] : 1.0f;
  return std::max(0.0f, s.speed * multiplier) / s.length;
}

// All conditions must hold, so a transition without any is open at once. If and IfNot read the
// flags, the other modes the numbers.
bool Animator::ConditionsHold(int transition) const {
  const AnimatorTransition& t = controller_->transitions()[transition];
  for (size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    const int i = conditionParams_[transition][k];
    const float n = numbers_[i];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = flags_[i];
        break;
      case ConditionMode::IfNot:
        ok = !flags_[i];
        break;
      case ConditionMode::Greater:
        ok = n > c.threshold;
        break;
      case ConditionMode::Less:
        ok = n < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = n == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = n != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Gives the wait in normalized time, not seconds: 0 means now, and -1 that the conditions fail.
double Animator::UntilReady(int transition) const {
  if (!ConditionsHold(transition)) return -1.0;
  const AnimatorTransition& t = controller_->transitions()[transition];
  if (!t.hasExitTime) return 0.0;
  const double now = current_.normalizedTime;
  const double e = t.exitTime;
  const AnimatorState& s = controller_->states()[current_.state];
  // A looping state offers an exit time below 1 once per loop; otherwise it stays open once reached.
  if (!s.loop || e >= 1.0) return std::max(0.0, e - now);
  // Finds the next loop's exit point: at 2.3 with exit time 0.75 it is 2.75, a wait of 0.45. The
  // tolerance keeps a time that rounding put just past 2.75 from waiting for 3.75.
  const double point = std::ceil(now - e - kNormalizedTolerance) + e;
  return std::max(0.0, point - now);
}

// Picks the transition that opens soonest. Any-state ones are considered first and the comparison
// is strict, so on a tie they win, and within each group the earlier one does. With none open it
// returns -1 and an infinite wait.
int Animator::NextTransition(double& waitSeconds) const {
  int best = -1;
  double bestWait = std::numeric_limits<double>::infinity();
  const double rate = Rate(current_);
  auto consider = [&](int t) {
    const double d = UntilReady(t);
    if (d < 0.0) return;
    double seconds = 0.0;
    if (d > 0.0) {
      // A state standing still never gets to its exit point.
      if (rate <= 0.0) return;
      seconds = d / rate;
    }
    if (seconds < bestWait) {
      best = t;
      bestWait = seconds;
    }
  };
  const auto& ts = controller_->transitions();
  const int count = static_cast<int>(ts.size());
  for (int i = 0; i < count; ++i)
    if (ts[i].from == AnimatorTransition::kAnyState && (ts[i].to != current_.state || ts[i].canTransitionToSelf))
      consider(i);
  for (int i = 0; i < count; ++i)
    if (ts[i].from == current_.state) consider(i);
  waitSeconds = bestWait;
  return best;
}

// Callbacks may destroy the object, disable it or swap the controller; the last shows as a serial_
// other than the one Advance noted at its start.
bool Animator::StillRunning() const { return IsAlive() && isActiveAndEnabled() && serial_ == runSerial_; }

// A list of its own, since a callback may cause MakeRelays to clear relays_ during the loop; a Ref
// to a relay that is gone then yields null.
std::vector<Ref<StateRelay>> Animator::RelaysOf(int state) const {
  std::vector<Ref<StateRelay>> out;
  for (const auto& r : relays_[state]) out.emplace_back(r.get());
  return out;
}

bool Animator::Enter(Playing& p) {
  // Marked before the callbacks run, so that the state counts as entered even if one of them cuts
  // the loop short.
  p.entered = true;
  const AnimatorStateInfo info = Info(p);
  const std::vector<Ref<StateRelay>> relays = RelaysOf(p.state);
  for (const Ref<StateRelay>& r : relays) {
    if (StateRelay* relay = r.get()) relay->OnStateEnter(*this, info);
    if (!StillRunning()) return false;
  }
  return true;
}

bool Animator::Exit(Playing& p) {
  // Pairs each exit with an enter: a state that was never entered, or has already been left, sends
  // nothing.
  if (!p.entered) return true;
  p.entered = false;
  const AnimatorStateInfo info = Info(p);
  const std::vector<Ref<StateRelay>> relays = RelaysOf(p.state);
  for (const Ref<StateRelay>& r : relays) {
    if (StateRelay* relay = r.get()) relay->OnStateExit(*this, info);
    if (!StillRunning()) return false;
  }
  return true;
}

// Advances one state and sends the events in the window after eventsDoneTo up to the new time. In
// a looping state with an event at 0.5, going from 0.9 to 2.6 sends it twice, for 1.5 and 2.5.
bool Animator::Move(Playing& p, double seconds) {
  if (seconds <= 0.0) return true;
  const AnimatorState& s = controller_->states()[p.state];
  p.normalizedTime += seconds * Rate(p);
  const double lo = p.eventsDoneTo;
  const double hi = p.normalizedTime + kNormalizedTolerance;
  if (s.events.empty() || hi <= lo) return true;
  // Moved on before the calls, so an event isn't sent again if its method throws. The tolerance is
  // included here, which stops the next window from repeating an event just ahead of the time.
  p.eventsDoneTo = hi;
  // Copies: a called method may change what `s` and `p` refer to before the check below.
  const std::vector<AnimationEvent> events = s.events;
  const std::string stateName = s.name;
  // A state that doesn't loop has only loop 0, so its events come once however long it stays.
  const double firstLoop = s.loop ? std::max(0.0, std::floor(lo) - 1.0) : 0.0;
  const double lastLoop = s.loop ? std::floor(hi) : 0.0;
  for (double k = firstLoop; k <= lastLoop; k += 1.0) {
    for (const AnimationEvent& e : events) {
      const double at = k + e.normalizedTime;
      if (at <= lo || at > hi) continue;
      std::vector<Arg> args;
      if (e.argument) args.push_back(*e.argument);
      bool found = false;
      try {
        found = gameObject().SendMessage(e.method, args);
      } catch (const std::exception& ex) {
        throw std::runtime_error(fmt::format("animation event '{}' of state '{}' on '{}': {}", e.method, stateName,
                                             gameObjectName(), ex.what()));
      }
      // An event nobody handles is treated as a content error and stops the frame with the names
      // needed to find it.
      if (!found)
        throw std::runtime_error(fmt::format("animation event '{}' of state '{}' on '{}': no behaviour has this method",
                                             e.method, stateName, gameObjectName()));
      if (!StillRunning()) return false;
    }
  }
  return true;
}

bool Animator::Take(int transition) {
  const AnimatorTransition& t = controller_->transitions()[transition];
  // Uses up only the triggers this transition asks for; others stay set for later transitions.
  for (int i : conditionParams_[transition])
    if (controller_->parameters()[i].type == ParameterType::Trigger) flags_[i] = false;
  Playing dest;
  dest.state = t.to;
  if (t.duration > 0.0f) {
    // During a blend the new state is entered while the old one is still playing; the old one's
    // OnStateExit comes when the blend ends. With no duration, exit comes before enter.
    next_ = dest;
    inTransition_ = true;
    transitionElapsed_ = 0.0;
    transitionDuration_ = t.duration;
    return Enter(next_);
  }
  if (!Exit(current_)) return false;
  current_ = dest;
  return Enter(current_);
}

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  double remaining = static_cast<double>(deltaTime) * std::max(0.0f, speed);
  // A paused animator leaves here, so a queued Play stays queued until time runs again.
  if (remaining <= 0.0) return;
  runSerial_ = serial_;

  if (pendingPlay_) {
    const PendingPlay play = *pendingPlay_;
    pendingPlay_.reset();
    if (inTransition_) {
      // Cleared before the callbacks, so that they don't see a transition that is being dropped.
      // The half-entered state is left first, then the current one.
      inTransition_ = false;
      if (!Exit(next_)) return;
    }
    if (!Exit(current_)) return;
    current_ = {};
    current_.state = play.state;
    current_.normalizedTime = play.normalizedTime;
    // Starts the event window just before the chosen time: playing from 0.5 sends an event at 0.5
    // but none of the earlier ones.
    current_.eventsDoneTo = play.normalizedTime - kNormalizedTolerance;
  }
  if (!current_.entered && !Enter(current_)) return;

  // Each pass plays up to the next transition; a frame longer than a clip crosses several.
  for (int pass = 0; pass < 16 && remaining > 0.0; ++pass) {
    if (inTransition_) {
      // Both states play during a blend and no other transition is looked for until it ends; only
      // Play cuts it short.
      const double use = std::min(transitionDuration_ - transitionElapsed_, remaining);
      if (!Move(current_, use) || !Move(next_, use)) return;
      transitionElapsed_ += use;
      remaining -= use;
      if (transitionElapsed_ + kTimeTolerance < transitionDuration_) break;
      inTransition_ = false;
      if (!Exit(current_)) return;
      // Takes over the time, event position and entered mark, so the new state plays on without a
      // second OnStateEnter.
      current_ = next_;
      next_ = {};
      continue;
    }
    double wait = 0.0;
    const int t = NextTransition(wait);
    if (t >= 0 && wait <= remaining + kTimeTolerance) {
      // Plays exactly to the exit point, so events before it are sent first. With 0.05 s left and
      // a wait of 0.012 s, the next state gets the other 0.038 s.
      if (!Move(current_, wait)) return;
      remaining -= wait;
      if (!Take(t)) return;
      continue;
    }
    if (!Move(current_, remaining)) return;
    remaining = 0.0;
  }
  EvaluatePose();
}

// Looping states use the fraction, so 2.3 poses at 0.3; others hold their last pose, so 1.4 poses
// at 1.
static float PoseTime(double normalizedTime, bool loop) {
  if (loop) return static_cast<float>(normalizedTime - std::floor(normalizedTime));
  return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
}

void Animator::EvaluatePose() {
  const auto& states = controller_->states();
  const AnimatorState& cur = states[current_.state];
  const AnimatorState* nxt = inTransition_ ? &states[next_.state] : nullptr;
  // The rig is built only once some state has a pose. From then on states without one also go
  // through BeginPose and Apply.
  if (!rig_ && !cur.pose && !(nxt && nxt->pose)) return;
  if (!rig_) rig_ = std::make_unique<RigParts>(gameObject());
  rig_->BeginPose();
  if (cur.pose) cur.pose(*rig_, PoseTime(current_.normalizedTime, cur.loop));
  if (!nxt) {
    rig_->Apply();
    return;
  }
  // The current state's samples are set aside before the next state's pose is written, and then
  // mixed by the share of the blend done: 0.05 s of 0.2 s gives 0.25. The duration can't be 0
  // here, as Take starts a blend only for a positive one.
  const std::vector<RigParts::Sample> from = rig_->TakePose();
  if (nxt->pose) nxt->pose(*rig_, PoseTime(next_.normalizedTime, nxt->loop));
  rig_->Apply(&from, static_cast<float>(transitionElapsed_ / transitionDuration_));
}

void Animator::DumpFields(nlohmann::ordered_json& out) const {
  out["enabled"] = enabled();
  out["controller"] = controller_ ? controller_->name() : "";
  // Without a controller the output ends after the two fields above.
  if (!controller_) return;
  const AnimatorStateInfo info = Info(current_);
  out["state"] = info.name;
  out["normalizedTime"] = info.normalizedTime;
  if (inTransition_) out["nextState"] = Info(next_).name;
  out["speed"] = speed;
  auto& params = out["parameters"];
  params = nlohmann::ordered_json::object();
  const auto& ps = controller_->parameters();
  for (size_t i = 0; i < ps.size(); ++i) {
    switch (ps[i].type) {
      case ParameterType::Float:
        params[ps[i].name] = numbers_[i];
        break;
      case ParameterType::Int:
        // Turned back into an integer, since it is stored as a float.
        params[ps[i].name] = static_cast<int>(numbers_[i]);
        break;
      case ParameterType::Bool:
      case ParameterType::Trigger:
        params[ps[i].name] = static_cast<bool>(flags_[i]);
        break;
    }
  }
}

}  // namespace engine
