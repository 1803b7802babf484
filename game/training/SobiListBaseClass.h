// An equipment list: a grid of slots built from the save record's equipment, in list order (the
// order of acquisition, fused pieces keeping their place), with the "E" mark on the equipped piece.
// The fusion list derives from it; the training hub builds its own list with the same rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"
#include "game/training/TrainingUi.h"

class SobiElementContoller;

namespace training {

inline constexpr const char* kSobiRowTemplate = "Prefab/SobiElement";

// Removes every piece whose weapon kind has no model (above 5, or below 0) from the save record's
// equipment; the record reaches the file with the next save. With `reportRankless`, a piece of rank
// -1 is reported on the log and kept.
void DeleteErrorData(bool reportRankless);
// Switches off and destroys the rows under `table`.
void DestroyRows(engine::GameObject* table);
// The live rows under `table`, in order.
std::vector<SobiElementContoller*> Rows(const engine::GameObject* table);
// Replaces the rows under `table` by one per piece of the save record's equipment. A row whose piece passes
// `tappable` (every row when it is empty) is enabled and calls `onTap` with its index; the others
// are dimmed and do nothing.
void RebuildSobiRows(engine::GameObject* table, const std::string& rowTemplate, const SwordSprites& sprites,
                     std::function<void(int)> onTap, std::function<bool(const SobiData&)> tappable = {});
// "E" on the row of the equipped piece, the empty text on the others.
void UpdateEquipmentMarks(const engine::GameObject* table);
// The rows in a state dump: index, serial number, kind, rank, equipped, enabled.
nlohmann::ordered_json DumpRows(const engine::GameObject* table);

}  // namespace training

class SobiListBaseClass : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> SobiElementTable;
  std::string sobiBtnPrefab = training::kSobiRowTemplate;
  training::SwordSprites SwordSprite{};
  // The list shown: the save record's equipment itself.
  std::vector<SobiData>* sobiList = nullptr;

  void Awake() override;
  void DeleteErrorData();
  void CreateSobiList();
  // A row was tapped; the plain list only notes it.
  virtual void PushSobiBtn(int btnNo);

  void DumpFields(nlohmann::ordered_json& out) const override;

 protected:
  // Which rows can be tapped (all of them unless a derived list says otherwise).
  virtual bool Tappable(const SobiData&) const { return true; }
};
