/*
 * Announces a finished day in the battle UI. The dayCleared handler connected in Start just stores
 * the day number; the next Update hands it to Show, which sets the texts, plays the clip and
 * starts the timer that Update then runs down. The pending day is a single slot where 0 means
 * none, so a second event before that update replaces the first.
 */
#include "game/ui/battle/DayClearBanner.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundClips.h"
#include "game/battle/GameManager.h"

void DayClearBanner::Start() {
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  if (!BannerCG) BannerCG = gameObject().GetComponent<engine::ui::CanvasGroup>();
  sound::FindSource(*this, Source);
  sound::LoadIfEmpty(DayClearClip, "DayClear");
  if (auto* cg = BannerCG.get()) cg->SetAlpha(0.0f);
  // Only the fall of a day's last enemy clears a day; a resumed run starts between days unannounced.
  if (GameManager* gm = E_GM.get()) gm->events.dayCleared.Connect(*this, [this](int day) { pendingDay_ = day; });
}

std::string DayClearBanner::BannerMes(int day) { return fmt::format("Day {} クリア!", day); }

void DayClearBanner::Update() {
  if (pendingDay_ > 0) {
    Show(pendingDay_);
    pendingDay_ = 0;
  }
  if (left_ <= 0.0f) return;
  left_ = std::max(0.0f, left_ - world().time().deltaTime());
  // left_ starts at 2.2 + 0.5 = 2.7 s, so the ratio is capped at full alpha until the last half
  // second; with 0.25 s left the alpha is 0.5.
  if (auto* cg = BannerCG.get()) cg->SetAlpha(std::min(1.0f, left_ / kFadeSeconds));
}

void DayClearBanner::Show(int day) {
  ++shownCount_;
  lastDay_ = day;
  const std::string mes = BannerMes(day);
  if (auto* t = BannerText.get()) t->text = mes;
  for (auto& o : Outlines)
    if (auto* t = o.get()) t->text = mes;
  left_ = kShowSeconds + kFadeSeconds;
  if (auto* cg = BannerCG.get()) cg->SetAlpha(1.0f);
  sound::OneShot(Source, DayClearClip);
}

void DayClearBanner::DumpFields(nlohmann::ordered_json& out) const {
  out["shownCount"] = shownCount_;
  out["lastDay"] = lastDay_;
  out["showing"] = left_ > 0.0f;
}

ENGINE_METHODS(DayClearBanner, ENGINE_METHOD(DayClearBanner, Show));
