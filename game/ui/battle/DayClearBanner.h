// The banner of a cleared day: "Day n クリア!" across the battle screen with a fanfare, once for
// each day whose last enemy falls during the run (a run resumed between days shows none).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class CanvasGroup;
}  // namespace engine::ui
namespace engine::audio {
class AudioSource;
}
class GameManager;

class DayClearBanner : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 2.2f;
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<GameManager> E_GM;
  engine::Ref<engine::ui::Text> BannerText;
  // Copies behind the text (its outline) that say the same.
  std::vector<engine::Ref<engine::ui::Text>> Outlines;
  engine::Ref<engine::ui::CanvasGroup> BannerCG;
  engine::Ref<engine::audio::AudioSource> Source;
  engine::audio::AudioClipRef DayClearClip;

  void Start() override;
  void Update() override;
  // Shows the banner of day `day` and plays the fanfare.
  void Show(int day);
  static std::string BannerMes(int day);
  int shownCount() const { return shownCount_; }
  int lastDay() const { return lastDay_; }
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  int pendingDay_ = 0;  // a day the run said was cleared, shown at the next update
  int shownCount_ = 0;
  int lastDay_ = 0;
  float left_ = 0.0f;
};
