/*
 * Turns a reward kind and amount into one of two displays that swap by alpha. Kinds 0 to 2 use the
 * material group, where the kind indexes the picture list; kind 3 uses the effect group with a
 * fixed text and ignores the amount. Another kind leaves the display as it was.
 */
#include "game/frontend/AdGetItemDispController.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"

namespace {
// A name that finds no sprite (id 0) keeps the picture already there.
void Picture(engine::ui::Image* img, const std::string& name) {
  if (img)
    if (int id = engine::ui::Sprites::Find(name)) img->sprite = id;
}
void Alpha(engine::ui::CanvasGroup* g, float a) {
  if (g) g->SetAlpha(a);
}
}  // namespace

void AdGetItemDispController::InitSetup(int mtKbn, int mtValue) {
  if (mtKbn >= 0 && mtKbn <= 2) {
    Alpha(GetItemObjsCG.get(), 1.0f);
    Alpha(GetEffectObjsCG.get(), 0.0f);
    Picture(GetItemImage.get(), ItemSpList[static_cast<size_t>(mtKbn)]);
    if (auto* t = GetItemValue.get()) t->text = "x " + std::to_string(mtValue);
  } else if (mtKbn == 3) {
    Alpha(GetItemObjsCG.get(), 0.0f);
    Alpha(GetEffectObjsCG.get(), 1.0f);
    Picture(GetEffectImage.get(), EffectSpList[0]);
    if (auto* t = GetEffectText.get()) t->text = "体力回復";
  }
}

void AdGetItemDispController::DumpFields(nlohmann::ordered_json& out) const {
  out["GetItemValue"] = GetItemValue ? GetItemValue->text : "";
  out["GetEffectText"] = GetEffectText ? GetEffectText->text : "";
  out["itemShown"] = GetItemObjsCG && GetItemObjsCG->alpha() > 0.5f;
  out["effectShown"] = GetEffectObjsCG && GetEffectObjsCG->alpha() > 0.5f;
}
