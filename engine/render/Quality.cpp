/*
 * Keeps the player's quality choice in the preferences and turns frame times into a level. Under
 * Auto, Frame gathers durations into windows, and EndWindow compares each window's mean with the
 * budget and moves at most one level at a time.
 */
#include "engine/render/Quality.h"

#include <string>

#include "engine/platform/Preferences.h"

namespace engine::render {

namespace {
constexpr std::string_view kPreference = "graphicsQuality";
// In the order of QualityChoice, whose values index this array in both directions.
constexpr std::array<std::string_view, 4> kNames = {"high", "standard", "low", "auto"};
}  // namespace

std::string_view QualityChoiceName(QualityChoice choice) { return kNames[static_cast<size_t>(choice)]; }

std::optional<QualityChoice> QualityChoiceNamed(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<QualityChoice>(i);
  return std::nullopt;
}

QualityChoice StoredQualityChoice() {
  const std::string name = platform::Preferences::Instance().GetString(kPreference, "auto");
  return QualityChoiceNamed(name).value_or(QualityChoice::Auto);
}

void StoreQualityChoice(QualityChoice choice) {
  auto& prefs = platform::Preferences::Instance();
  prefs.SetString(kPreference, QualityChoiceName(choice));
  prefs.Save();
}

Quality QualityGovernor::Frame(QualityChoice choice, double seconds, bool realTime) {
  if (choice != QualityChoice::Auto || !realTime) {
    // A fixed level (or a fixed clock) forgets what Auto measured: its next turn starts afresh.
    *this = QualityGovernor();
    // Set after the reset, which would overwrite it. The cast holds because the fixed choices
    // share their order with Quality.
    level_ = choice == QualityChoice::Auto ? Quality::High : static_cast<Quality>(choice);
    return level_;
  }
  if (seconds <= 0.0 || seconds >= kHitch) return level_;
  windowSeconds_ += seconds;
  ++windowFrames_;
  if (windowSeconds_ >= kWindow) {
    EndWindow(windowSeconds_ / windowFrames_);
    windowSeconds_ = 0.0;
    windowFrames_ = 0;
  }
  return level_;
}

void QualityGovernor::EndWindow(double mean) {
  const auto at = static_cast<size_t>(level_);
  if (steppedDown_) {
    arrivedAt_[at] = mean;
    steppedDown_ = false;
  }
  // One window within budget restarts the count, so a step down takes four windows over budget in
  // a row (4 x 0.5 s).
  overFor_ = mean > kBudget ? overFor_ + kWindow : 0.0;
  // The level above would cost what it cost when it was left, in the proportion of then to now.
  const bool canRise = level_ != Quality::High && arrivedAt_[at] > 0.0;
  // If High was left at 20 ms and Standard began at 10 ms, a mean of 7 ms now predicts 14 ms for
  // High, under the limit of about 15.5 ms; 8 ms predicts 16 ms, which is too much.
  const bool room = canRise && mean * leftAt_[at - 1] / arrivedAt_[at] < kBudget * 0.9;
  roomFor_ = room ? roomFor_ + kWindow : 0.0;
  if (overFor_ >= kStepDownAfter && level_ != Quality::Low) {
    leftAt_[at] = mean;
    level_ = static_cast<Quality>(at + 1);
    steppedDown_ = true;
  } else if (roomFor_ >= kStepUpAfter) {
    level_ = static_cast<Quality>(at - 1);
  } else {
    return;
  }
  overFor_ = roomFor_ = 0.0;
}

}  // namespace engine::render
