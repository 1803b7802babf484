// The pictures of the six swords ("sword0".."sword5"), drawn as their models are built from the same
// looks; every screen that shows a weapon uses them.
#pragma once

namespace combatcontent {

// Registers the six weapon pictures once.
void RegisterSwordSprites();

}  // namespace combatcontent
