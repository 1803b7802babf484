// The review reminder: asks the player to rate the game, with a toggle not to be asked again.
// Either button saves the answer and hands back to the battle scene, which leaves the battle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Toggle;
}
class GameManager;

class ReviewReminderController : public engine::Behaviour {
 public:
  // Do not show again.
  engine::Ref<engine::ui::Toggle> NotDispTg;
  engine::Ref<GameManager> M_GM;

  void Awake() override;
  // Shows the dialog with the toggle as the record has it.
  void Open();
  void PushCloseBtn();
  // Stores "do not show again" and starts the store's review.
  void PushReviewBtn();
  void CloseDialog();
  bool IsShown() const;
  void DumpFields(nlohmann::ordered_json& out) const override;
};
