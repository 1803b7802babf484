// What an animator tells about one of its states, and the relay base class: an object placed on a
// state that hears when the animator enters and leaves that state.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  int shortNameHash = 0;  // hash of the name
  int fullPathHash = 0;   // hash of "Base Layer." + name
  int tagHash = 0;
  float normalizedTime = 0.0f;   // whole loops plus the fraction of the current one
  float length = 0.0f;           // seconds of the clip at speed 1
  float speed = 1.0f;            // the state's own speed
  float speedMultiplier = 1.0f;  // the value of its speed parameter, 1 without one
  bool loop = false;

  // True for the state's name alone or its full path.
  bool IsName(std::string_view n) const { return n == name || (n.starts_with("Base Layer.") && n.substr(11) == name); }
  bool IsTag(std::string_view t) const { return t == tag; }
};

// Each Animator makes its own relays from the factories of its controller's states, anew whenever
// the animator is switched on again after being off; whoever listens to them must look them up
// again then (Animator::GetRelays). Relays are Tracked, so a Ref to an old one turns empty.
class StateRelay : public Tracked {
 public:
  ~StateRelay() override = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& info) {}
};

}  // namespace engine
