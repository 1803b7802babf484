// An animator controller as data: parameters, states (clip length, loop, speed, clip events,
// state relays, pose) and the transitions between them. Built once in code by content and
// shared by every Animator that plays it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Methods.h"

namespace engine {

class RigParts;
class StateRelay;

// Stable 32-bit hash of a state, tag or parameter name (FNV-1a).
int StringToHash(std::string_view text);

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0.0f;  // also holds the default of an int
  bool defaultBool = false;
};

enum class ConditionMode {
  If,        // bool true, or trigger set
  IfNot,     // bool false
  Greater,   // float or int above the threshold
  Less,      // float or int below the threshold
  Equals,    // int equal to the threshold
  NotEqual,  // int different from the threshold
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

// A call of a named method on the animator's object when the clip passes `normalizedTime`.
struct AnimationEvent {
  float normalizedTime = 0.0f;
  std::string method;
  std::optional<Arg> argument;
};

// Sets the local pose of named parts from the state's normalised time (see RigPose.h).
using PoseFunction = std::function<void(RigParts& rig, float normalizedTime)>;

using RelayFactory = std::function<std::unique_ptr<StateRelay>()>;

struct AnimatorState {
  std::string name;
  std::string tag;
  float length = 1.0f;  // seconds of the clip at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter that multiplies `speed`; empty for none
  std::vector<AnimationEvent> events;
  std::vector<RelayFactory> relays;
  PoseFunction pose;

  // Builders; events may be added in any order and are kept sorted by time.
  AnimatorState& Speed(float value, std::string parameter = {});
  AnimatorState& Tag(std::string value);
  AnimatorState& Event(float normalizedTime, std::string method, std::optional<Arg> argument = std::nullopt);
  AnimatorState& EventAtSeconds(float seconds, std::string method, std::optional<Arg> argument = std::nullopt);
  AnimatorState& Pose(PoseFunction function);
  template <class R, class... A>
  AnimatorState& Relay(A... args) {
    relays.push_back([=] { return std::unique_ptr<StateRelay>(new R(args...)); });
    return *this;
  }
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;

  int from = kAnyState;  // state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
  // Seconds during which both states play (and fire their events). 0 switches at once: the old
  // state's exit, then the new one's enter. Otherwise the new state enters when the transition
  // starts and the old one exits when it ends; no other transition is taken meanwhile.
  float duration = 0.0f;
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& When(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0.0f);
  AnimatorTransition& ExitTime(float normalizedTime);
  AnimatorTransition& Duration(float seconds);
  AnimatorTransition& ToSelf(bool allowed = true);
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  AnimatorController& Float(std::string name, float defaultValue = 0.0f);
  AnimatorController& Int(std::string name, int defaultValue = 0);
  AnimatorController& Bool(std::string name, bool defaultValue = false);
  AnimatorController& Trigger(std::string name);

  // The first state added is the default state unless SetDefaultState names another.
  // Throws on a duplicate name or a length that is not positive.
  AnimatorState& AddState(std::string name, float lengthSeconds, bool loop = false);
  void SetDefaultState(std::string_view name);
  // Transitions are tried in the order they were added; any-state ones before the state's own.
  // Throws naming an unknown state.
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorTransition& AddAnyStateTransition(std::string_view to);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;      // -1 when there is none
  int FindParameter(std::string_view name) const;  // -1 when there is none
  // Throws on a condition or speed parameter naming no parameter of its kind, or on a
  // transition with neither exit time nor condition (it would fire every frame).
  void Validate() const;

 private:
  int RequireState(std::string_view name) const;
  AnimatorController& AddParameter(AnimatorParameter p);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  // Deques: the references the builders return stay valid while more are added.
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
