// The detail layout of one piece of equipment: the big picture with its rank and stars, attack
// and defence, and the five effect slots, on label rows under `WeaponInfoLbObj` (each row a
// title text with a child "Value").
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"
#include "game/ui/battle/CommonBaseClass.h"

namespace engine::ui {
class Text;
}
class SobiElementContoller;

class WeaponInfoBaseClass : public CommonBaseClass {
 public:
  static constexpr const char* kAtkRow = "AtkTitle";
  static constexpr const char* kDefRow = "DefTitle";
  static constexpr int kMaxStars = 10;
  // The label row of effect slot `i`.
  static std::string EffectRow(int i) { return "InfoLb/EffectTitle" + std::to_string(i); }

  engine::Ref<engine::GameObject> WeaponInfoLbObj;
  engine::Ref<SobiElementContoller> E_SobiElementController;
  // Parent of kMaxStars star pictures; the first `rank` of them are shown.
  engine::Ref<engine::GameObject> RankStars;
  SobiData DispSobiData;

  void InitSetupWeaponInfo(const SobiData& p);
  void SetInfoLb(const std::string& lbTitle, const std::string& titleSt, const std::string& value);
  static std::string GetEffectName(int effectType);

  // The title and value texts of a label row, or nullptr.
  engine::ui::Text* RowTitle(const std::string& lbTitle) const;
  engine::ui::Text* RowValue(const std::string& lbTitle) const;
  bool Shown() const;

  void DumpFields(nlohmann::ordered_json& out) const override;
};
