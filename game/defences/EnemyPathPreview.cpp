/*
 * Draws, while something is being placed, the way enemies would walk from the open gates to the
 * egg with the previewed shape counted as an obstacle. Update checks every frame whether placing
 * is going on and paces Refresh, which runs the path queries and fills both the lines and the
 * records that DumpFields reports. Leaving placing disables the lines but keeps the last records.
 */
#include "game/defences/EnemyPathPreview.h"

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/GameManager.h"
#include "game/defences/PutAjaster.h"

ENGINE_METHODS(EnemyPathPreview, ENGINE_METHOD(EnemyPathPreview, Refresh));

using engine::Vec3;

void EnemyPathPreview::Start() {
  if (!E_GM)
    if (engine::GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
  Hide();
}

void EnemyPathPreview::Hide() {
  for (auto& l : lines)
    if (auto* line = l.get()) line->SetEnabled(false);
}

void EnemyPathPreview::Update() {
  GameManager* gm = E_GM.get();
  // The tag lookup stands last, so the world is searched just when mode and state already allow
  // placing.
  const bool placing = gm && gm->crBattleMode == 1 && gm->crState != GameManager::STATE_IDLE &&
                       gm->crState != GameManager::STATE_ENSHUTU && world().FindWithTag("PreBuildObj");
  if (!placing) {
    Hide();
    delta = kInterval;  // the first frame of placing draws at once
    return;
  }
  delta += world().time().deltaTime();
  // Path queries are costly, so frames are summed up: at 0.016 s a frame, six give 0.096 and the
  // seventh triggers the query.
  if (delta < kInterval) return;
  delta = 0;
  Refresh();
}

void EnemyPathPreview::Refresh() {
  GameManager* gm = E_GM.get();
  engine::GameObject* egg = gm ? gm->LifeObj.get() : nullptr;
  if (!gm || !egg) return;
  // The shape the preview would add to the ground: a block's box, a step's ramp, nothing for a soldier.
  std::vector<const engine::Collider*> extra;
  if (engine::GameObject* preview = world().FindWithTag("PreBuildObj")) {
    const auto* put = preview->GetComponent<PutAjaster>();
    if (put && put->putKbn == 0) {
      const engine::Collider* shape = nullptr;
      // A step without a mesh collider falls back to its box.
      if (put->objType == 2) shape = preview->GetComponent<engine::MeshCollider>();
      if (!shape) shape = preview->GetComponent<engine::BoxCollider>();
      if (shape) extra.push_back(shape);
    }
  }
  auto& nav = world().GetOrAddSubsystem<engine::NavSystem>();
  const Vec3 goal = egg->transform().position();
  const int gates = static_cast<int>(gm->enemyGate.size());
  // Resizing keeps the results of known gates; just the added ones start as 0 and not closed.
  pathLength.resize(gates, 0.0f);
  pathClosed.resize(gates, false);
  for (int g = 0; g < gates && g < static_cast<int>(lines.size()); ++g) {
    engine::render::LineRenderer* line = lines[g].get();
    engine::GameObject* gate = gm->enemyGate[g].get();
    if (!line) continue;
    // Gates open in list order: with openGateNo 2, gates 0 and 1 are drawn and the rest hidden.
    if (!gate || g >= gm->openGateNo) {
      line->SetEnabled(false);
      continue;
    }
    const engine::NavMeshPath path = nav.CalculatePathWith(extra, gate->transform().position(), goal);
    ++queries;
    pathLength[g] = path.length();
    // A partial path counts as closed too, and its corners are still drawn, in the closed colour.
    pathClosed[g] = path.status != engine::NavMeshPathStatus::PathComplete;
    line->positions.clear();
    for (const Vec3& c : path.corners) line->positions.push_back(c + Vec3(0, kLift, 0));
    line->SetColor(pathClosed[g] ? kClosedColour : kOpenColour);
    // Fewer than two points make no line.
    line->SetEnabled(line->positions.size() >= 2);
  }
}

void EnemyPathPreview::DumpFields(nlohmann::ordered_json& out) const {
  // What the lines stand for: the preview now shown and whether it can be placed.
  const engine::GameObject* preview = world().FindWithTag("PreBuildObj");
  const auto* put = preview ? preview->GetComponent<PutAjaster>() : nullptr;
  out["preview"] = preview ? preview->name : "";
  out["previewAble"] = put && put->putAble;
  bool shown = false;
  for (const auto& l : lines) shown = shown || (l && l->isActiveAndEnabled());
  out["shown"] = shown;
  out["pathLength"] = pathLength;
  out["pathClosed"] = pathClosed;
  out["queries"] = queries;
}
