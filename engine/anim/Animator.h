// Plays an AnimatorController on its object: parameters, the current state and its normalised
// time, transitions, state relays, clip events (named methods of the object's behaviours) and the
// pose of the object's rig. The AnimatorSystem advances every animator after the frame's updates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigPose.h"
#include "engine/anim/StateRelay.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Behaviour {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  // Replaces the controller: parameters take their defaults, relays are made anew and the
  // default state is entered on the next update. Throws if the controller does not validate.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  float speed = 1.0f;  // multiplies game time; negative values count as 0
  // When false, switching the animator off and on again restarts it in the default state with
  // default parameters. Either way the relays are new objects afterwards.
  bool keepAnimatorStateOnDisable = false;

  // Parameters. An unknown name or a name of another kind logs an error once and is ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Approaches `value` with a critically damped spring of time constant `dampTime`.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Only layer 0 exists; other layers throw std::out_of_range.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state a running transition leads to; an empty info when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Switches to the state at the next update (exit of the old state, enter of the new one).
  // Throws naming an unknown state.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

  // This animator's relays of type T, over all states, in state order.
  template <class T>
  std::vector<T*> GetRelays() const {
    std::vector<T*> out;
    for (const auto& perState : relays_)
      for (const auto& r : perState)
        if (auto* t = dynamic_cast<T*>(r.get())) out.push_back(t);
    return out;
  }

  // The parts the states' poses move; made when a state with a pose first plays.
  RigParts* rig() const { return rig_.get(); }

  // Advances by `deltaTime` seconds of game time (called by the AnimatorSystem).
  void Advance(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  struct Playing {
    int state = -1;
    double normalizedTime = 0.0;
    bool entered = false;         // its relays heard the enter
    double eventsDoneTo = -1e-6;  // events up to this normalised time have fired
  };
  struct PendingPlay {
    int state;
    float normalizedTime;
  };

  void Build();
  void ResetToDefault();
  void MakeRelays();
  int Param(std::string_view name, ParameterType type) const;
  std::string gameObjectName() const { return gameObject().name; }
  AnimatorStateInfo Info(const Playing& p) const;
  float Rate(const Playing& p) const;  // normalised time per second of animator time
  bool ConditionsHold(int transition) const;
  // Normalised time from now until the transition may fire, or a negative value for never.
  double UntilReady(int transition) const;
  // The transition to take next (-1 for none) and the seconds of animator time until it fires.
  int NextTransition(double& waitSeconds) const;
  // Each returns false when a callback switched the animator off, destroyed it or changed its
  // controller: the rest of the update is then dropped.
  // Refs, because a relay callback may make the relays anew.
  std::vector<Ref<StateRelay>> RelaysOf(int state) const;
  bool Enter(Playing& p);
  bool Exit(Playing& p);
  bool Move(Playing& p, double seconds);
  bool Take(int transition);
  bool StillRunning() const;
  void EvaluatePose();

  std::shared_ptr<const AnimatorController> controller_;
  // Parameter indices, resolved once per controller: speed parameter per state (-1 for none)
  // and condition parameters per transition.
  std::vector<int> speedParams_;
  std::vector<std::vector<int>> conditionParams_;
  std::vector<float> numbers_;  // floats and ints
  std::vector<bool> flags_;     // bools and triggers
  std::vector<float> dampVelocity_;
  std::vector<std::vector<std::unique_ptr<StateRelay>>> relays_;  // per state
  Playing current_;
  Playing next_;
  bool inTransition_ = false;
  double transitionElapsed_ = 0.0;
  double transitionDuration_ = 0.0;
  std::optional<PendingPlay> pendingPlay_;
  unsigned serial_ = 0;  // grows when the controller, the relays or the state are reset
  unsigned runSerial_ = 0;
  bool wasDisabled_ = false;
  bool registered_ = false;
  std::unique_ptr<RigParts> rig_;
  mutable std::vector<std::string> reported_;
};

}  // namespace engine
