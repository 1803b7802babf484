// Fast-forward of a run: the HUD button (and the F key bound to it) cycles x1, x2, x3 during the
// countdown before a day and during a wave. The engine then plays that many whole frames per frame
// shown, so a run goes exactly the same at any speed. Paused time plays at x1 and returns to the
// chosen speed; the run's end, a dialog over the battle (the confirmation, the crystal shop, the
// material exchange) and the training scene fall back to x1.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
class GameManager;

class FastForwardController : public engine::Behaviour {
 public:
  static constexpr int kMaxSpeed = 3;

  // The button and its caption (the button hides while fast-forward is not allowed).
  engine::Ref<engine::GameObject> SpeedBtn;
  engine::Ref<engine::ui::Text> SpeedLb;
  int speed = 1;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  // x1 -> x2 -> x3 -> x1; nothing while fast-forward is not allowed.
  void PushSpeedBtn();
  // The run is in its countdown or a wave, no dialog covers it and the training scene is not on
  // screen.
  bool SpeedAllowed() const;
  static std::string SpeedText(int speed);

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  engine::Ref<GameManager> gm_;
  void Apply(int newSpeed);
};
