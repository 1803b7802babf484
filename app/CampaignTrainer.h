// A visit to the training grounds between two runs of a campaign, played through taps on the
// hub's tabs, rows and buttons. It spends by a plain policy, in this order:
//   1. equip the strongest piece (the highest attack, then defence);
//   2. fuse while two pieces of one rank below 10 are held: the lowest such rank first, its
//      strongest piece (the equipped one when it is among them) as the base, the next strongest
//      as the material;
//   3. equip the strongest piece again;
//   4. while material lasts, buy the enhancement level worth most for its price, a level being
//      worth the share by which it raises its own figure (hero life, attack, defence, attack speed,
//      healing, egg life, what the material energy buys, a soldier's level);
//   5. choose the open hero who needs the highest egg rank.
// It watches no videos and buys nothing in the shop.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "app/CampaignChecks.h"
#include "app/Touches.h"

namespace engine {
class World;
}

namespace autoplay {

class CampaignTrainer {
 public:
  // A visit begins: the hub has been asked for from the menu.
  void Begin();
  // One frame of the visit; true once its back button was pressed. A non-empty `error` says why
  // the visit cannot go on (a button that never became pressable).
  bool Tick(engine::World& world, Touches& touches, double now, std::string& error);
  const TrainingLog& log() const { return log_; }

  // The policy's choices on a save record (-1: nothing to do).
  static int StrongestPiece(const SaveData& save);
  static std::optional<std::pair<int, int>> NextFusion(const SaveData& save);  // base and material
  static int BestEnhancement(const SaveData& save);
  static int StrongestHero(const SaveData& save);

 private:
  enum class Stage { Enter, EquipFirst, Fuse, EquipAgain, Enhance, Hero, Back, Done };

  void Plan(engine::World& world);
  void Equip(const SaveData& save);
  void Scroll(engine::World& world, const std::string& path, double now);

  Stage stage_ = Stage::Done;
  std::deque<std::string> steps_;
  std::optional<Fusion> fusing_;  // tapped in; its result is read from the save once made
  double stepSince_ = -1;
  double settleUntil_ = 0;
  double nextWheel_ = 0;
  TrainingLog log_;
};

}  // namespace autoplay
