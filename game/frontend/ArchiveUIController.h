// The archive on the menu: the enemies met (their stats at each level seen), the treasures found
// (picture, name and what it does; one not yet found shows as a shadow) and the best weapon forged
// of each kind, from the records of this device.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/RunRecords.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class ArchiveUIController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ui::Text>> EnemyRows;       // one per enemy kind
  std::vector<engine::Ref<engine::ui::Image>> TreasureIcons;  // one per treasure
  std::vector<engine::Ref<engine::ui::Text>> WeaponRows;      // one per weapon kind
  engine::Ref<engine::ui::Text> TreasureTitle;
  engine::Ref<engine::ui::Text> TreasureDesc;
  engine::Ref<engine::ui::Text> FoundLb;

  void InitSetup();
  void Show(bool show);
  void PushCloseBtn();
  // Shows the name and description of treasure `no` when it was found.
  void PushTreasureBtn(int no);
  bool IsShown() const;
  static std::string EnemyRowMes(const std::string& name, const std::map<int, RunRecords::EnemyStats>* seen);
  static std::string WeaponRowMes(int kind, const RunRecords::Weapon* best);
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  std::array<std::string, 6> enemyNames_;
};
