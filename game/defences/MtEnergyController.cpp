/*
 * Gives its content to the run when the hero touches it, then destroys itself.
 */
#include "game/defences/MtEnergyController.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/defences/PickupTouch.h"

void MtEnergyController::Start() { playerObj = world().FindWithTag("Player"); }

void MtEnergyController::OnTriggerEnter(engine::Collider& other) {
  if (pickups::IsHero(other)) GetProc();
}

void MtEnergyController::GetProc() {
  // Destruction may come after further trigger entries, for instance by a second collider of the
  // hero, so this flag keeps the content from being paid out twice.
  if (taken_) return;
  GameManager* gm = pickups::RunController(world());
  if (mtKbn == 2) {
    if (!gm || !gm->GetSobiBox(M_sobiData)) return;  // refused: the box stays for a later try
  } else if (mtKbn == 1 && gm) {
    gm->updateMtEnergy(haveMt);
  }
  // Set after the refusal above, so a refused box can be tried again.
  taken_ = true;
  world().Destroy(&gameObject());
}

void MtEnergyController::DumpFields(nlohmann::ordered_json& out) const {
  out["mtKbn"] = mtKbn;
  out["haveMt"] = haveMt;
  out["sobiNo"] = M_sobiData.sobiNo;
  out["sobiRank"] = M_sobiData.sobiRank;
}

ENGINE_METHODS(MtEnergyController, ENGINE_METHOD(MtEnergyController, GetProc));
