// Pictures of the training scene drawn in code: the nine enhancement icons and the icons'
// backgrounds (the treasures' pictures are content/ui/TreasurePictures.h, the weapons' the battle
// screen's, content/battle/BattleSprites.h).
#pragma once

#include <vector>

namespace trainingcontent {

// Sprite ids of the enhancement icons, one per kind 0..8.
std::vector<int> KyokaIcons();
// Sprite ids of the icon backgrounds (0: the round plate).
std::vector<int> IconBacks();
// The notice mark: a red disc with a white "!".
int NoticeMark();

}  // namespace trainingcontent
