// How much the renderer spends on a frame, and the choice of it the player keeps in the
// preferences: a fixed level, or Auto, which starts at High and steps down while frames run over
// their budget for a few seconds (and back up once the level above would fit again).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine::render {

// High: the full picture (4x multisampling, the light's own shadow map). Standard: no
// multisampling, half the shadow map's side. Low: no multisampling, no shadows.
enum class Quality { High, Standard, Low };

enum class QualityChoice { High, Standard, Low, Auto };

// The choice kept in the preferences of the data folder; Auto when none (or an unknown one) is.
QualityChoice StoredQualityChoice();
// Keeps the choice in the preferences and saves them.
void StoreQualityChoice(QualityChoice choice);
std::string_view QualityChoiceName(QualityChoice choice);  // "high", "standard", "low", "auto"
std::optional<QualityChoice> QualityChoiceNamed(std::string_view name);

// Picks the level of each frame from the player's choice and the frames' real durations.
class QualityGovernor {
 public:
  static constexpr double kBudget = 1.0 / 58.0;  // seconds a frame may take
  static constexpr double kWindow = 0.5;         // frames are judged by their mean over this
  static constexpr double kStepDownAfter = 2.0;  // seconds over budget before a step down
  static constexpr double kStepUpAfter = 4.0;    // seconds with room for the level above first
  static constexpr double kHitch = 0.25;         // a frame this long (a load, a pause) is no measure

  // The level to draw the next frame at, the last one shown `seconds` before. `realTime` false (a
  // fixed clock, where frame times say nothing of the player's screen): Auto is High.
  Quality Frame(QualityChoice choice, double seconds, bool realTime = true);
  Quality level() const { return level_; }

 private:
  void EndWindow(double mean);

  Quality level_ = Quality::High;
  double windowSeconds_ = 0.0;
  int windowFrames_ = 0;
  double overFor_ = 0.0, roomFor_ = 0.0;
  // The mean frame time of a level when it was left for the one below, and the first mean seen
  // there: their ratio tells what going back up would cost.
  std::array<double, 3> leftAt_{}, arrivedAt_{};
  bool steppedDown_ = false;
};

}  // namespace engine::render
