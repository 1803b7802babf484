// One level button of the level select: a locked level gets the cover template over it and its
// button stops taking presses.
#pragma once

#include <string>

#include "engine/core/Component.h"

class LevelSelectBtnController : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultCover = "NotUsePanel";

  // Template of the cover that marks a locked level.
  std::string NotUsePanel = kDefaultCover;

  // True leaves the button as it is; false covers it and makes it not interactable.
  void SetBtnActive(bool btnActiveFlg);
  bool IsCovered() const { return covered_; }

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  bool covered_ = false;
};
