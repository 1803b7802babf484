// A player that never tires: it plays a run the way a sensible player does, through the same
// inputs as the script commands `stick`, `press` and `tap` (the sticks' overrides and touches on
// UI objects found by their paths), reading the scene as a script does: objects' positions from
// the scene graph, the run's fields from its controller. It walks the title, the menu and the
// level select, fights the nearest enemy, guards at low life, places soldiers and blocks while
// the day's countdown runs, walks into chests and takes a treasure, takes the revivals on offer,
// then skips the countdown. The run ends at the clear, at the game over, or once day `maxDay` is
// cleared. It draws no random numbers: the same seed and level play the same run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "app/Touches.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
class GameManager;

namespace autoplay {

// What one run of the autoplay keeps between frames.
struct PlayState {
  enum class Place { None, Walk, Choose, Put, Back };

  bool active_ = false;
  bool finished_ = false;
  std::string result_;
  int level_ = 1;
  int maxDay_ = 0;
  int day_ = 0;
  double now_ = 0;  // unscaled seconds of play: every wait below is measured on it

  // The finger that taps; the one on the shield button.
  Touches touches_{-500000};
  std::optional<std::pair<int64_t, engine::Vec2>> shield_;
  double startedAt_ = -1;  // `now_` at the run's first frame
  double nextSwingTime_ = 0;
  double finishTime_ = -1;  // the run is over; the last touch lands until then
  std::string pendingResult_;
  double shownSince_ = 0;
  double gameEndSince_ = -1;
  bool hihouPicked_ = false;
  bool moving_ = false;

  // The countdown's work: soldiers and blocks placed for the day, one placement at a time.
  int placedDay_ = -1;
  int placementsToday_ = 0;
  int placeTries_ = 0;
  Place place_ = Place::None;
  engine::Vec3 placeSpot_{0.0f};
  engine::Vec3 placeFacing_{0.0f};
  int placeButton_ = 0;
  double placeTime_ = 0;
  int energyBefore_ = 0;
  int spotNo_ = 0;
  int blocks_ = 0;

  // A hero that has not moved for a while while running is stuck: it jumps.
  engine::Vec3 lastPos_{0.0f};
  float stillTime_ = 0;
  // Chests and pickups on the field, looked up a few times a second; those that stay when walked
  // into (an equipment box with the list full) are left alone.
  std::vector<engine::Ref<engine::GameObject>> pickups_;
  std::vector<engine::Ref<engine::GameObject>> skippedPickups_;
  double nextPickupScan_ = 0;
  float onPickupTime_ = 0;
};

class Autoplayer : public engine::Subsystem, private PlayState {
 public:
  explicit Autoplayer(engine::World&) {}
  // Plays level `level` (1 to 6); 0 or more for `maxDay` ends the run once that day is cleared.
  void Start(int level, int maxDay);
  // Lets go of the sticks and buttons and hands the game back.
  void Stop(engine::World& world);
  bool active() const { return active_; }

  // Decides this frame's inputs; call before every frame.
  void Tick(engine::World& world);

  // The run is over: `result` is "clear", "game over" or "day N" (stopped after day N's clear).
  bool finished() const { return finished_; }
  const std::string& result() const { return result_; }
  int day() const { return day_; }
  int level() const { return level_; }

 private:
  bool TryTap(engine::World& world, const std::string& path);
  static bool CanTap(engine::World& world, const std::string& path) { return Touches::CanTap(world, path); }
  void HoldShield(engine::World& world, bool hold);
  void SetSticks(engine::World& world, engine::Vec2 move, float turn);
  // Runs towards `target`, turning to face `face`; true once within `reach` of it.
  bool GoTo(engine::World& world, engine::GameObject& hero, engine::Vec3 target, float reach, engine::Vec3 face);
  float TurnTowards(engine::GameObject& hero, engine::Vec3 at) const;
  float FacingError(engine::GameObject& hero, engine::Vec3 at) const;
  void Finish(const std::string& result);

  bool Frontend(engine::World& world);
  bool Dialogs(engine::World& world, GameManager& gm);
  void Battle(engine::World& world, GameManager& gm);
  bool Placement(engine::World& world, GameManager& gm, engine::GameObject& hero);
  engine::GameObject* NearestPickup(engine::World& world, engine::Vec3 from);
};

}  // namespace autoplay
