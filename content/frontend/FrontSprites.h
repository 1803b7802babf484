// Pictures of the title, the menu and the level select, drawn in code: rounded button plates with
// a lit top and a shadowed lip, the six heroes' faces ("face0".."face5"), the material, crystal,
// egg and lock icons.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace frontcontent {

// The colour each hero wears (hero number 0..5); the faces use it.
engine::Vec4 HeroColour(int hero);

// A rounded plate of `width` x `height` pixels from `top` to `bottom` colour with a border, for
// buttons and panels (a pressable one has a lip and a shine); the same arguments give the same id.
int PlateSprite(int width, int height, float radius, engine::Vec4 top, engine::Vec4 bottom, engine::Vec4 border,
                bool pressable = true);
// Registers "face0".."face5" once.
void RegisterFaces();
// Ids of the icons.
int CrystalIcon();
int KyokaIcon();
int EggIcon();
int LockIcon();
int StarIcon();
int EnergyIcon();
// A check mark, a video screen with its play sign, a calendar page.
int CheckIcon();
int VideoIcon();
int CalendarIcon();
// A bold arrow turned clockwise from pointing up by `step` of `steps` equal turns.
int ArrowIcon(int step, int steps);

}  // namespace frontcontent
