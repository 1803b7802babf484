// Pictures of the training scene drawn in code: the nine enhancement icons, the treasure icons and
// their backgrounds (the weapon pictures are the battle screen's, content/battle/BattleSprites.h).
#pragma once

#include <vector>

namespace trainingcontent {

// Sprite ids of the enhancement icons, one per kind 0..8.
std::vector<int> KyokaIcons();
// Sprite ids of the treasure icons, one per treasure 0..21.
std::vector<int> HihouIcons();
// Sprite ids of the icon backgrounds (0: the round plate).
std::vector<int> IconBacks();
// The notice mark: a red disc with a white "!".
int NoticeMark();

}  // namespace trainingcontent
