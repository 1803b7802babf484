/*
 * Assembles the parameters, states and transitions of an animator through chained calls and checks
 * that they fit together. Names become indices by linear search. A transition stores the indices
 * of its states, so both states have to be added before it. Conditions and speed parameters stay
 * names until Validate looks them up, so parameters may be added after the states and transitions
 * that use them. Duplicate, unknown or unsuitable entries throw std::invalid_argument with the
 * controller's name in the message.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/anim/StateRelay.h"

namespace engine {

int StringToHash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  // The unsigned char matters: as a signed char, a byte above 127 would be sign-extended and
  // change the upper bits of the hash, so non-ASCII names would hash differently between
  // platforms.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

AnimatorState& AnimatorState::Speed(float value, std::string parameter) {
  speed = value;
  speedParameter = std::move(parameter);
  return *this;
}

AnimatorState& AnimatorState::Tag(std::string value) {
  tag = std::move(value);
  return *this;
}

AnimatorState& AnimatorState::Event(float normalizedTime, std::string method, std::optional<Arg> argument) {
  if (method.empty()) throw std::invalid_argument(fmt::format("state '{}': an animation event needs a method", name));
  AnimationEvent e{normalizedTime, std::move(method), std::move(argument)};
  // upper_bound finds the place after events of equal time, so events at the same moment stay in
  // the order they were added. With events at 0.2, 0.5 and 0.8, another one at 0.5 goes in just
  // before 0.8.
  auto at = std::upper_bound(events.begin(), events.end(), e.normalizedTime,
                             [](float t, const AnimationEvent& x) { return t < x.normalizedTime; });
  events.insert(at, std::move(e));
  return *this;
}

AnimatorState& AnimatorState::EventAtSeconds(float seconds, std::string method, std::optional<Arg> argument) {
  // Converts with the clip length alone; the state's speed plays no part. At a length of 2
  // seconds, an event at 0.5 seconds is stored at 0.25.
  return Event(seconds / length, std::move(method), std::move(argument));
}

AnimatorState& AnimatorState::Pose(PoseFunction function) {
  pose = std::move(function);
  return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, float threshold) {
  conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  // A negative duration counts as 0, which means an immediate switch.
  duration = std::max(0.0f, seconds);
  return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
  // FindParameter returns the first match, so a second parameter of the same name could never be
  // reached.
  if (FindParameter(p.name) >= 0)
    throw std::invalid_argument(fmt::format("controller '{}': parameter '{}' added twice", name_, p.name));
  parameters_.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::Float(std::string name, float defaultValue) {
  return AddParameter({std::move(name), ParameterType::Float, defaultValue, false});
}
AnimatorController& AnimatorController::Int(std::string name, int defaultValue) {
  // Ints share the float field, which holds whole numbers exactly only up to 16777216 in
  // magnitude.
  return AddParameter({std::move(name), ParameterType::Int, static_cast<float>(defaultValue), false});
}
AnimatorController& AnimatorController::Bool(std::string name, bool defaultValue) {
  return AddParameter({std::move(name), ParameterType::Bool, 0.0f, defaultValue});
}
AnimatorController& AnimatorController::Trigger(std::string name) {
  return AddParameter({std::move(name), ParameterType::Trigger, 0.0f, false});
}

AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop) {
  if (FindState(name) >= 0)
    throw std::invalid_argument(fmt::format("controller '{}': state '{}' added twice", name_, name));
  // Written as a negated comparison so that NaN is refused too; `lengthSeconds <= 0.0f` would let
  // it through. EventAtSeconds divides by this length.
  if (!(lengthSeconds > 0.0f))
    throw std::invalid_argument(fmt::format("controller '{}': state '{}' needs a positive length", name_, name));
  AnimatorState& s = states_.emplace_back();
  s.name = std::move(name);
  s.length = lengthSeconds;
  s.loop = loop;
  return s;
}

void AnimatorController::SetDefaultState(std::string_view name) { defaultState_ = RequireState(name); }

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  AnimatorTransition& t = transitions_.emplace_back();
  t.from = RequireState(from);
  t.to = RequireState(to);
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
  AnimatorTransition& t = transitions_.emplace_back();
  t.from = AnimatorTransition::kAnyState;
  t.to = RequireState(to);
  return t;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
  const int i = FindState(name);
  if (i < 0) throw std::invalid_argument(fmt::format("controller '{}' has no state '{}'", name_, name));
  return i;
}

// Stops at the first problem found and changes nothing, so a controller can be validated any
// number of times.
void AnimatorController::Validate() const {
  if (states_.empty()) throw std::invalid_argument(fmt::format("controller '{}' has no states", name_));
  auto need = [&](const std::string& param, bool numeric, const std::string& where) {
    const int i = FindParameter(param);
    if (i < 0)
      throw std::invalid_argument(fmt::format("controller '{}': {} uses unknown parameter '{}'", name_, where, param));
    const ParameterType type = parameters_[i].type;
    const bool isNumeric = type == ParameterType::Float || type == ParameterType::Int;
    // Float and Int count as numeric, Bool and Trigger do not. Greater on a Bool throws, and so
    // does If on an Int.
    if (numeric != isNumeric)
      throw std::invalid_argument(
          fmt::format("controller '{}': {} uses parameter '{}' of the wrong kind", name_, where, param));
  };
  // An empty name means the state has no speed parameter; otherwise a Float or an Int is accepted.
  for (const AnimatorState& s : states_)
    if (!s.speedParameter.empty()) need(s.speedParameter, true, fmt::format("state '{}'", s.name));
  for (const AnimatorTransition& t : transitions_) {
    // An any-state transition has -1 as its source, which must not be used as an index into the
    // states.
    const std::string where =
        fmt::format("transition {} -> {}", t.from < 0 ? "Any State" : states_[t.from].name, states_[t.to].name);
    if (!t.hasExitTime && t.conditions.empty())
      throw std::invalid_argument(fmt::format("controller '{}': {} has neither exit time nor condition", name_, where));
    for (const AnimatorCondition& c : t.conditions)
      need(c.parameter, c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot, where);
  }
}

}  // namespace engine
