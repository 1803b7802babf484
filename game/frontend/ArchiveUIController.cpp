/*
 * Fills the archive screen from RunRecords. InitSetup rewrites every row, icon and label from the
 * current records, and Show runs it before the screen appears, so what was gained since the last
 * opening is there. Tapping a treasure then only changes the title and description. The record
 * keys are the list positions, so rows and icons must stay in the order of the enemy, treasure and
 * weapon numbers.
 */
#include "game/frontend/ArchiveUIController.h"

#include <fmt/format.h>

#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"
#include "game/rules/MasterDataRepository.h"
#include "game/ui/battle/NextDayPreviewController.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace {
// DumpFields recognises a found treasure by this exact colour, so the two tints must stay
// different.
const engine::Vec4 kFound{1, 1, 1, 1};
const engine::Vec4 kShadow{0.04f, 0.04f, 0.07f, 0.85f};
}  // namespace

// The map is sorted by level, so walking it backwards gives the strongest first: levels 1, 2, 4
// and 7 show as Lv7, Lv4 and Lv2. A null or empty map hides the name as well.
std::string ArchiveUIController::EnemyRowMes(const std::string& name,
                                             const std::map<int, RunRecords::EnemyStats>* seen) {
  if (!seen || seen->empty()) return "？？？  (まだ出会っていない)";
  std::string out = name;
  // The highest levels seen, up to three, strongest first.
  int shown = 0;
  for (auto it = seen->rbegin(); it != seen->rend() && shown < 3; ++it, ++shown)
    out += fmt::format("   Lv{} HP{} 攻{} 防{}", it->first, it->second.hp, it->second.atk, it->second.def);
  return out;
}

// Kind and rank count from 0 but are shown from 1: kind 0 at rank 2 reads 剣1 ★3. A negative rank
// counts as not forged.
std::string ArchiveUIController::WeaponRowMes(int kind, const RunRecords::Weapon* best) {
  if (!best || best->rank < 0) return fmt::format("剣{}  まだ鍛えていない", kind + 1);
  return fmt::format("剣{}  ★{}  攻{}  防{}", kind + 1, best->rank + 1, best->atk, best->def);
}

void ArchiveUIController::InitSetup() {
  const RunRecords& records = RunRecords::Instance();
  // Loaded once; an empty first name marks the list as not loaded.
  if (enemyNames_[0].empty()) enemyNames_ = NextDayPreviewController::LoadEnemyNames();
  for (size_t i = 0; i < EnemyRows.size(); ++i) {
    const auto it = records.enemiesMet.find(static_cast<int>(i));
    // A row beyond the six names gets an empty name instead of reading past the array.
    if (auto* t = EnemyRows[i].get())
      t->text = EnemyRowMes(i < enemyNames_.size() ? enemyNames_[i] : "",
                            it == records.enemiesMet.end() ? nullptr : &it->second);
  }
  for (size_t i = 0; i < TreasureIcons.size(); ++i)
    if (auto* img = TreasureIcons[i].get())
      img->color = records.treasuresFound.count(static_cast<int>(i)) ? kFound : kShadow;
  for (size_t i = 0; i < WeaponRows.size(); ++i) {
    const auto it = records.weaponsForged.find(static_cast<int>(i));
    if (auto* t = WeaponRows[i].get())
      t->text = WeaponRowMes(static_cast<int>(i), it == records.weaponsForged.end() ? nullptr : &it->second);
  }
  if (auto* t = FoundLb.get())
    t->text = fmt::format("秘宝 {} / {}", records.treasuresFound.size(), TreasureIcons.size());
  // Clears the last tapped treasure, so each refresh starts with the hint, or with nothing while
  // no treasure is found.
  if (auto* t = TreasureTitle.get()) t->text = records.treasuresFound.empty() ? "" : "秘宝をタップすると説明が出ます";
  if (auto* t = TreasureDesc.get()) t->text = "";
}

// Master data is read just for a found treasure. A found number without an entry shows the same
// texts as one not found.
void ArchiveUIController::PushTreasureBtn(int no) {
  const bool found = RunRecords::Instance().treasuresFound.count(no) > 0;
  const MstHihouEntity* m = found ? MasterDataRepository::Load().GetMstHihou(no) : nullptr;
  if (auto* t = TreasureTitle.get()) t->text = m ? m->name : "？？？";
  if (auto* t = TreasureDesc.get()) t->text = m ? m->discript : "まだ見つけていない秘宝";
}

void ArchiveUIController::Show(bool show) {
  if (show) InitSetup();
  screens::Show(&gameObject(), show);
}

void ArchiveUIController::PushCloseBtn() { Show(false); }

bool ArchiveUIController::IsShown() const { return screens::IsShown(&gameObject()); }

void ArchiveUIController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  auto& enemies = out["enemyRows"] = nlohmann::ordered_json::array();
  for (const auto& r : EnemyRows) enemies.push_back(r ? r->text : "");
  auto& found = out["treasuresShown"] = nlohmann::ordered_json::array();
  // Lists the positions of the lit icons, which are also the treasure numbers.
  for (size_t i = 0; i < TreasureIcons.size(); ++i)
    if (TreasureIcons[i] && TreasureIcons[i]->color == kFound) found.push_back(i);
  out["treasureTitle"] = TreasureTitle ? TreasureTitle->text : "";
}

ENGINE_METHODS(ArchiveUIController, ENGINE_METHOD(ArchiveUIController, PushCloseBtn),
               ENGINE_METHOD(ArchiveUIController, PushTreasureBtn), ENGINE_METHOD(ArchiveUIController, InitSetup));
