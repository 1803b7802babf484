/*
 * Builds a table of equipment slots from the save record and lets a tap report the piece's list
 * index. CreateSobiList drops pieces of unknown kind before it replaces the rows, because a row
 * keeps the index it was built with, and that index goes stale once the list loses or moves a
 * piece. Equipped marks go by serial number instead, so they can be refreshed without a rebuild.
 */
#include "game/training/SobiListBaseClass.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/rules/SaveData.h"
#include "game/training/SobiElementContoller.h"

namespace training {

// Rankless pieces are reported before the removal, so one that also has an unknown kind is still
// logged. Removal closes the gaps: with index 1 gone, the piece at 2 moves to 1, and rows built
// earlier no longer match.
void DeleteErrorData(bool reportRankless) {
  auto& list = SaveData::Instance().SwordSobiList;
  if (reportRankless)
    for (const SobiData& s : list)
      if (s.sobiRank == -1) engine::LogWarning("equipment {} has no rank", s.SNum);
  std::erase_if(list, [](const SobiData& s) { return !IsKnownSwordKind(s.sobiNo); });
}

void DestroyRows(engine::GameObject* table) {
  if (!table) return;
  // A copy of the child list, so that destroying rows cannot disturb the loop.
  const std::vector<engine::Transform*> children(table->transform().children().begin(),
                                                 table->transform().children().end());
  for (engine::Transform* c : children) {
    if (c->gameObject().IsDestroyed()) continue;
    // Switched off first so that the row disappears at once, whenever the world carries out the
    // destruction.
    c->gameObject().SetActive(false);
    table->world().Destroy(&c->gameObject());
  }
}

std::vector<SobiElementContoller*> Rows(const engine::GameObject* table) {
  std::vector<SobiElementContoller*> out;
  if (!table) return out;
  for (engine::Transform* c : table->transform().children())
    if (!c->gameObject().IsDestroyed())
      if (auto* row = c->gameObject().GetComponent<SobiElementContoller>()) out.push_back(row);
  return out;
}

void RebuildSobiRows(engine::GameObject* table, const std::string& rowTemplate, const SwordSprites& sprites,
                     std::function<void(int)> onTap, std::function<bool(const SobiData&)> tappable) {
  if (!table) return;
  DestroyRows(table);
  const SaveData& save = SaveData::Instance();
  for (int i = 0; i < static_cast<int>(save.SwordSobiList.size()); ++i) {
    const SobiData& piece = save.SwordSobiList[i];
    const bool canTap = !tappable || tappable(piece);
    std::function<void()> tap;
    // Only a tappable row gets a callback, which holds the index by value: the row named
    // "SobiElement2" calls onTap(2).
    if (canTap && onTap) tap = [onTap, i] { onTap(i); };
    auto* row = AddRow(table, rowTemplate, "SobiElement" + std::to_string(i), std::move(tap))
                    ->GetComponent<SobiElementContoller>();
    // All rows come from the same template, so the first one without the component ends the build.
    if (!row) {
      engine::LogError("equipment row template '{}' has no SobiElementContoller", rowTemplate);
      return;
    }
    row->ElementNo = i;
    row->ElementSNum = piece.SNum;
    row->SetWeaponImage(SwordSprite(sprites, piece.sobiNo));
    row->SetWeaponRank(piece.sobiRank);
    row->EnableBtn(canTap);
    row->SetEquipMark(piece.SNum == save.CrSobiSNum);
  }
}

void UpdateEquipmentMarks(const engine::GameObject* table) {
  const int equipped = SaveData::Instance().CrSobiSNum;
  for (SobiElementContoller* row : Rows(table)) row->SetEquipMark(row->ElementSNum == equipped);
}

nlohmann::ordered_json DumpRows(const engine::GameObject* table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  const auto& list = SaveData::Instance().SwordSobiList;
  for (const SobiElementContoller* row : Rows(table)) {
    nlohmann::ordered_json r;
    row->DumpFields(r);
    // A row may be older than the current list, so its index is checked before the piece is read.
    if (row->ElementNo >= 0 && row->ElementNo < static_cast<int>(list.size())) {
      r["sobiNo"] = list[row->ElementNo].sobiNo;
      r["Atk"] = list[row->ElementNo].Atk;
      r["Def"] = list[row->ElementNo].Def;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace training

void SobiListBaseClass::Awake() {
  SwordSprite = training::LoadSwordSprites();
  sobiList = &SaveData::Instance().SwordSobiList;
}

void SobiListBaseClass::DeleteErrorData() { training::DeleteErrorData(true); }

void SobiListBaseClass::CreateSobiList() {
  DeleteErrorData();
  sobiList = &SaveData::Instance().SwordSobiList;
  // The tap callback lives on in the row's button after this call, so it holds a reference it can
  // test instead of a bare pointer.
  engine::Ref<SobiListBaseClass> self = this;
  training::RebuildSobiRows(
      SobiElementTable.get(), sobiBtnPrefab, SwordSprite,
      [self](int i) {
        if (SobiListBaseClass* list = self.get()) list->PushSobiBtn(i);
      },
      [self](const SobiData& piece) { return !self || self->Tappable(piece); });
}

void SobiListBaseClass::PushSobiBtn(int btnNo) { engine::LogInfo("equipment row {} tapped", btnNo); }

void SobiListBaseClass::DumpFields(nlohmann::ordered_json& out) const {
  out["rows"] = training::DumpRows(SobiElementTable.get());
}

ENGINE_METHODS(SobiListBaseClass, ENGINE_METHOD(SobiListBaseClass, CreateSobiList),
               ENGINE_METHOD(SobiListBaseClass, PushSobiBtn));
