// The hint of the first battle: the first time a run's battle begins, a panel over the battle
// screen says how to move, aim with the camera, attack, jump and guard (the keys on a desktop, the
// sticks and buttons on a touch screen). A tap anywhere (or the sticks' first use) closes it for
// good; that it was seen is a preference, so the save record stays as it is.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
class GameManager;

class FirstBattleHint : public engine::Behaviour {
 public:
  static constexpr const char* kSeenPreference = "FirstBattleHintSeen";

  engine::Ref<GameManager> E_GM;
  engine::Ref<engine::ui::Text> HintText;
  // Touch wording on phones, key wording on a desktop.
  bool TouchControls = DefaultTouchControls();

  void Start() override;
  void Update() override;
  // The tap that closes the hint and remembers that it was seen.
  void PushCloseBtn();
  bool IsShown() const;
  static std::string HintMes(bool touch);
  static bool DefaultTouchControls();
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void SetShown(bool shown);
  int lastState_ = -1;
};
