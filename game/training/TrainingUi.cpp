/*
 * Shared steps for the training panels: guarded access to labels, buttons and canvases, sword
 * picture lookup, row creation, and small sound, text and data helpers. The functions that take a
 * Ref resolve it on each call and do nothing, or report empty or false, when it points to nothing.
 * Sprite ids are loaded once into a SwordSprites table, which the caller keeps and passes back to
 * look up a kind.
 */
#include "game/training/TrainingUi.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "game/audio/SFXManager.h"
#include "game/rules/DataError.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/SaveData.h"

namespace training {

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.get()) t->text = std::move(text);
}

std::string TextOf(const engine::Ref<engine::ui::Text>& label) {
  const engine::ui::Text* t = label.get();
  return t ? t->text : std::string();
}

void ShowCanvas(engine::GameObject* o, bool show) {
  if (!o) return;
  if (auto* c = o->GetComponent<engine::ui::Canvas>()) {
    // An inactive object is activated even when hiding, so that from here on the Canvas flag alone
    // decides what is seen.
    if (!o->activeSelf()) o->SetActive(true);
    c->SetEnabled(show);
  } else {
    o->SetActive(show);
  }
}

// Mirrors ShowCanvas: an active object without a Canvas counts as shown, one with a Canvas only
// while that Canvas is enabled.
bool CanvasShown(const engine::GameObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  const auto* c = o->GetComponent<engine::ui::Canvas>();
  return !c || c->enabled();
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (engine::ui::Button* b = button.get()) b->SetInteractable(on);
}

bool Interactable(const engine::Ref<engine::ui::Button>& button) {
  const engine::ui::Button* b = button.get();
  return b && b->interactable() && b->gameObject().activeInHierarchy();
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

SwordSprites LoadSwordSprites() {
  SwordSprites out{};
  for (int i = 0; i < kSwordKinds; ++i) out[i] = engine::ui::Sprites::Find("sword" + std::to_string(i));
  return out;
}

int SwordSprite(const SwordSprites& sprites, int sobiNo) { return IsKnownSwordKind(sobiNo) ? sprites[sobiNo] : 0; }

void ShowSprite(const engine::Ref<engine::ui::Image>& image, const std::vector<int>& sprites, int index) {
  if (engine::ui::Image* img = image.get(); img && index >= 0 && index < static_cast<int>(sprites.size()))
    img->sprite = sprites[index];
}

// `table` must not be null, as its world creates the row. The caller gets the row back to fill in.
engine::GameObject* AddRow(engine::GameObject* table, const std::string& rowTemplate, const std::string& name,
                           std::function<void()> onTap) {
  engine::GameObject* row = table->world().Instantiate(rowTemplate, &table->transform());
  row->name = name;
  if (onTap)
    if (auto* b = row->GetComponentInChildren<engine::ui::Button>(true)) b->onClick.AddListener(std::move(onTap));
  return row;
}

void PlayButton(const engine::Ref<SFXManager>& sfx) {
  if (SFXManager* s = sfx.get()) s->PlayButtonPush();
}

engine::Ref<SFXManager> FindSfx(engine::World& w) { return w.FindObjectOfType<SFXManager>(); }

std::string EffectPercentText(float value) {
  // A value that rounds to no whole percent still shows its digit, "+0%".
  const long long percent = std::llround(static_cast<double>(value) * 100.0);
  // The sign is fixed text: 0.05 gives 5 and "+5%", 0.004 gives 0 and "+0%".
  return fmt::format("+{}%", percent);
}

// Only DataError becomes nullptr; other exceptions pass through. The pointer refers to the
// repository's own object, so callers must not delete it.
const MasterDataRepository* LoadMasterData(const char* user) {
  try {
    return &MasterDataRepository::Load();
  } catch (const DataError& e) {
    engine::LogError("{}: {}", user, e.what());
    return nullptr;
  }
}

}  // namespace training
