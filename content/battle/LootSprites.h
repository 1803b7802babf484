// Pictures of the loot made in code: the six weapons ("sword0".."sword5"), the 22 treasures
// ("hihou0".."hihou21") on their background ("hihouBk0"), the three materials ("materialEnergy",
// "materialKyoka", "materialCrystal") and the heal ("effectHeal").
#pragma once

namespace battlecontent {

// Registers the pictures once.
void RegisterLootSprites();

}  // namespace battlecontent
