// The countdown between waves: shows its kind's label and the seconds left, and when the time runs
// out or the player skips it, starts the next wave or the game clear, then hides itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class EnemyRestartCntController : public engine::Behaviour {
 public:
  // Countdown kinds (RestartKbn).
  static constexpr int KIND_NEXT_WAVE = 1;
  static constexpr int KIND_GAME_END = 2;
  static constexpr int KIND_NEW_GATE = 3;
  static constexpr int KIND_FIRST_WAVE = 4;

  engine::Ref<engine::ui::Text> CntLb;
  float nokoriTimeForNextWave = 0;
  int RestartKbn = 0;
  std::string NokoriTimeLb;

  // The label prefix of a kind 1 to 4; empty for any other.
  static const char* PrefixOfKind(int kbn);
  // The label text for `seconds` left after `prefix`.
  static std::string LabelText(const std::string& prefix, float seconds);

  void StartCnter(float NokoriSec, int kbn);
  void PushSkipBtn();
  void RestartProc();
  void Update() override;
  void DumpFields(nlohmann::ordered_json& out) const override;
};
