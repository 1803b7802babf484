/*
 * Shows or hides a canvas to match the local rewarded ad service and writes the remaining seconds
 * into a label. The service holds the state; Update polls it, and the close button only passes the
 * request on.
 */
#include "engine/ui/LocalAdScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/RewardedAd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void LocalAdScreen::Update() {
  const float left = platform::LocalRewardedAdService::Local().ShowingSecondsLeft();
  // A negative time means no ad is showing; exactly 0 still counts as shown.
  if (auto* canvas = gameObject().GetComponent<Canvas>())
    if (canvas->enabled() != (left >= 0)) canvas->SetEnabled(left >= 0);
  if (left < 0) return;
  if (Text* t = countdown.get()) {
    std::string s = countdownFormat;
    // Rounded up, so 4.2 seconds reads 5. A format without %d is shown unchanged.
    if (const auto at = s.find("%d"); at != std::string::npos)
      s.replace(at, 2, std::to_string(static_cast<int>(std::ceil(left))));
    t->text = std::move(s);
  }
}

void LocalAdScreen::PushCloseBtn() { platform::LocalRewardedAdService::Local().CloseShowing(); }

bool LocalAdScreen::IsShown() const {
  auto* canvas = gameObject().GetComponent<Canvas>();
  return canvas && canvas->enabled();
}

void LocalAdScreen::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  out["secondsLeft"] = platform::LocalRewardedAdService::Local().ShowingSecondsLeft();
}

ENGINE_METHODS(LocalAdScreen, ENGINE_METHOD(LocalAdScreen, PushCloseBtn));

}  // namespace engine::ui
