// The pictures of the six enemy kinds ("enemy0".."enemy5"), drawn from the front as their models
// are built from the same looks; the archive shows them.
#pragma once

#include <string>
#include <vector>

namespace combatcontent {

// The picture name of enemy kind `kind`.
std::string EnemyPictureName(int kind);
// Registers the pictures once; returns their sprite ids, one per enemy kind 0..5.
std::vector<int> RegisterEnemyPictures();

}  // namespace combatcontent
