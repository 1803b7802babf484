// The picture of the desktop's local rewarded video: while the local ad service shows a video, a
// full-screen canvas with the seconds left and a close button; hidden otherwise.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Text;

class LocalAdScreen : public Behaviour {
 public:
  Ref<Text> countdown;
  // "%d" stands for the whole seconds left.
  std::string countdownFormat = "%d";

  void Update() override;
  // The close button: ends the video now, without the reward.
  void PushCloseBtn();
  bool IsShown() const;
  void DumpFields(nlohmann::ordered_json& out) const override;
};

}  // namespace engine::ui
