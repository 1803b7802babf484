// Small steps the training scene's panels share: labels, switching canvases and buttons, the
// weapon pictures by kind, the button sound, and the text of an effect value.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rules/SobiData.h"

namespace engine::ui {
class Text;
class Button;
class Image;
}  // namespace engine::ui
class SFXManager;
class MasterDataRepository;

namespace training {

inline constexpr int kSwordKinds = 6;
using SwordSprites = std::array<int, kSwordKinds>;

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text);
std::string TextOf(const engine::Ref<engine::ui::Text>& label);
// A canvas is switched by its Canvas behaviour, any other object by its active flag.
void ShowCanvas(engine::GameObject* o, bool show);
bool CanvasShown(const engine::GameObject* o);
void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on);
bool Interactable(const engine::Ref<engine::ui::Button>& button);
void SetActive(const engine::Ref<engine::GameObject>& o, bool on);

// The pictures "sword0".."sword5" (0 where one is missing).
SwordSprites LoadSwordSprites();
// The picture of weapon kind `sobiNo`, 0 for a kind that does not exist.
int SwordSprite(const SwordSprites& sprites, int sobiNo);
// True for a kind that has a model and a picture.
inline bool IsKnownSwordKind(int sobiNo) { return sobiNo >= 0 && sobiNo < kSwordKinds; }

// Shows picture `index` of `sprites` on `image`; nothing for an index out of the list.
void ShowSprite(const engine::Ref<engine::ui::Image>& image, const std::vector<int>& sprites, int index);

// A new row from `rowTemplate` under `table`, named `name` (scripts tap rows by it); a tap on its
// button calls `onTap` (when given).
engine::GameObject* AddRow(engine::GameObject* table, const std::string& rowTemplate, const std::string& name,
                           std::function<void()> onTap);

void PlayButton(const engine::Ref<SFXManager>& sfx);
// The scene's sound-effect player.
engine::Ref<SFXManager> FindSfx(engine::World& w);

// "+5%" for 0.05: the value in whole percent, rounded half away from zero.
std::string EffectPercentText(float value);

// The master data, or nullptr (logged, naming `user`) when it cannot be read.
const MasterDataRepository* LoadMasterData(const char* user);

}  // namespace training
