// The treasures' pictures drawn in code, one per treasure number ("hihou0".."hihou21"), each as
// what its name says: the same picture on the battle's treasure dialogs, the training grounds' lists
// and the archive.
#pragma once

#include <string>
#include <vector>

namespace uicontent {

// The picture name of treasure `n`.
std::string TreasurePictureName(int n);
// Registers the pictures once; returns their sprite ids, one per treasure 0..21.
std::vector<int> RegisterTreasurePictures();

}  // namespace uicontent
