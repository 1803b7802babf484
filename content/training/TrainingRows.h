// The training scene's repeated pieces: the equipment slot (the row template "Prefab/SobiElement"
// and the fusion slots), the hero and treasure row templates, the icons, and the detail layout of
// one piece of equipment.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class SobiElementContoller;
class WeaponInfoBaseClass;
class KyokaIconController;
class HihouIconController;
class HeroIconController;

namespace trainingcontent {

inline constexpr const char* kHeroRowTemplate = "Prefab/HeroBtn";
inline constexpr const char* kHihouRowTemplate = "Prefab/HihouBtn";
inline constexpr float kSobiCell = 160.0f;

// An equipment slot of `size` under `parent` (nullptr: a free object for a template): a plate with
// the picture, the rank at the bottom right, the "E" mark at the top left and the dimming cover.
SobiElementContoller* BuildSobiSlot(engine::World& w, const char* name, engine::Transform* parent, engine::Vec2 anchor,
                                    engine::Vec2 pos, float size);
KyokaIconController* BuildKyokaIcon(engine::World& w, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                                    float size);
HihouIconController* BuildHihouIcon(engine::World& w, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                                    float size);
HeroIconController* BuildHeroIcon(engine::World& w, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                                  float size);
// The detail layout at `pos` (top left) of `parent`, `width` wide, into `info`: the big slot with
// stars under it on the left, the label rows on the right.
void BuildWeaponInfo(engine::World& w, engine::Transform* parent, WeaponInfoBaseClass& info, engine::Vec2 pos,
                     float width);

}  // namespace trainingcontent
