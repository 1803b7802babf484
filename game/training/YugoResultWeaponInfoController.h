// The fused piece in the result panel: the detail layout with the values that changed in yellow
// (the title too when an effect slot changed kind).
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/training/WeaponInfoBaseClass.h"

class YugoResultWeaponInfoController : public WeaponInfoBaseClass {
 public:
  static constexpr engine::Vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  static constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

  void InitSetupResultInfo(const SobiData& argSobi, const SobiData& baseSobi);
  // kbn 1: the row's title and value; kbn 0: the value only; anything else: nothing.
  void ChangeColor(const std::string& lbTitle, engine::Vec4 afterColor, int kbn);
  void LbChangeWhite();
};
