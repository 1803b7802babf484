// Pictures of the title, the menu and the level select, drawn in code: the six heroes' faces
// ("face0".."face5"), the material, crystal, egg and lock icons.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace frontcontent {

// The colour each hero wears (hero number 0..5); the faces use it.
engine::Vec4 HeroColour(int hero);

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
