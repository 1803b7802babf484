// The game-end screen after the egg broke: continue the run for crystals, continue it at once for
// nothing by the second button, or go back to the title (the run was already reset when the egg
// broke). Above them the run's summary: the day reached, kills, the hero's falls, the egg's damage,
// the time and what the player keeps.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
class GameManager;
class SoundManager;

class GameEndUIController : public engine::Behaviour {
 public:
  static constexpr int RESTART_CRYSTAL_CNT = 5;
  // The continue-for-crystals button, with a child text "NeedCrystalText".
  engine::Ref<engine::GameObject> UseCrystalBtn;
  engine::Ref<engine::GameObject> AdRebornBtn;
  engine::Ref<GameManager> E_GM;
  engine::Ref<engine::ui::Text> SummaryTx;
  engine::Ref<engine::ui::Text> KeptTx;

  struct Summary {
    int day = 0;
    int kills = 0;
    int deaths = 0;
    int eggDamage = 0;
    float seconds = 0;
    int material = 0;   // enhancement material gained in the run
    int equipment = 0;  // pieces of equipment gained in the run
    int eggPoints = 0;  // paid only by a clear
  };
  // The run's figures into the summary's two texts.
  void SetSummary(const Summary& s);
  static std::string SummaryMes(const Summary& s);
  static std::string KeptMes(const Summary& s);

  void Start() override;
  void UpdateBtnAble();
  void PushBackBtn();
  // The second continue: at once, with no cost and no video.
  void PushAdRebornBtn();
  void PushUseCrystalBtn();
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  GameManager* Gm();
};
