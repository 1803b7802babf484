// Pictures of the loot made in code: the 22 treasures ("hihou0".."hihou21") on their background
// ("hihouBk0"), the three materials ("materialEnergy", "materialKyoka", "materialCrystal") and the
// heal ("effectHeal"). The weapons' pictures come with the battle screen.
#pragma once

namespace battlecontent {

// Registers the pictures once.
void RegisterLootSprites();

}  // namespace battlecontent
